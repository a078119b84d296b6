#pragma once
// The program's version, build and revision texts, as the patches and the usage
// statistics compare and report them. They live in one 160-byte block of the executable's
// initialised data, framed by two marker texts, so that tools find them in the file:
// five zero-padded 32-byte fields (begin marker, version, build, revision, end marker).

namespace kolta::fw {

struct VersionBlock {
    static constexpr int kFieldSize = 32;
    char fields[5][kFieldSize];
};
static_assert(sizeof(VersionBlock) == 160);

enum VersionField { version_begin_marker = 0, version_text = 1, build_text = 2, revision_text = 3, version_end_marker = 4 };

// The executable's own block.
const VersionBlock& version_block();
// A field of a block as a text (at most 31 characters; an all-zero field is "").
const char* version_field(const VersionBlock& block, VersionField field);

// "2.036"
const char* app_version();
// "4330"
const char* app_build();
// "24730"; "" when the block holds no revision.
const char* app_revision();

}  // namespace kolta::fw

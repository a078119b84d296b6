#include "resources/app_version.h"

namespace kolta::fw {

namespace {

// Kept whole in the executable even where nothing reads the markers.
[[gnu::used, gnu::retain]] const VersionBlock g_version_block = {{
    "koltrane93_version_marker_begin",
    "2.036",
    "4330",
    "24730",
    "koltrane93_version_marker_end__",
}};

}  // namespace

const VersionBlock& version_block() { return g_version_block; }

const char* version_field(const VersionBlock& block, VersionField field) {
    const char* text = block.fields[field];
    // A field filled to the brim has no terminator of its own: it reads as empty rather
    // than running into the next field.
    for (int i = 0; i < VersionBlock::kFieldSize; ++i)
        if (text[i] == '\0') return text;
    return "";
}

const char* app_version() { return version_field(g_version_block, version_text); }
const char* app_build() { return version_field(g_version_block, build_text); }
const char* app_revision() { return version_field(g_version_block, revision_text); }

}  // namespace kolta::fw

#pragma once
// File operations on installed patch paks that must wait for the next start, because a
// mounted pak stays mapped while the program runs: "delayed_actions.bin" in the user's
// patches folder lists them, and start-up carries them out before any pak is mounted.
#include <cstdint>
#include <string>
#include <vector>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw::patches {

struct DelayedAction {
    // A file name in the patches folder.
    std::string file;
    // Kind 1: the new name in the patches folder; kind 0: empty.
    std::string target;
    // 0 delete file, 1 move file to target, anything else nothing.
    std::uint32_t kind = 0;
};

inline constexpr const char* delayed_actions_file_name = "delayed_actions.bin";

// Clears actions and reads the count (0xFFFFFFFE: the count follows) and the records.
// Stream failures throw as the stream's exception mask says; a count that cannot fit in
// the bytes left fails the stream.
void read_delayed_actions(io::IStream& stream, std::vector<DelayedAction>& actions);
// The count, then every record (version 0, file, target, kind) until the stream fails.
void write_delayed_actions(io::OStream& stream, const std::vector<DelayedAction>& actions);
void write_delayed_action(io::OStream& stream, const DelayedAction& action);

// Carries out the records of folder + "delayed_actions.bin" (folder ends in "/") and
// deletes the file. A file that does not read completely runs nothing. Names that are
// not plain file names are skipped. Throws nothing.
void apply_delayed_actions(const std::string& folder);
// The same for the user's patches folder; called once at start-up.
void apply_delayed_actions();

// Appends actions to folder's file (a file that does not read is replaced); the new
// file is written beside it and renamed over it. Write failures throw.
void record_delayed_actions(const std::string& folder, const std::vector<DelayedAction>& actions);

// A name the actions may touch: no separator, no "..", not empty.
bool is_plain_file_name(const std::string& name);

// The user's patches folder, ending in "/".
std::string user_patches_folder();

}  // namespace kolta::fw::patches

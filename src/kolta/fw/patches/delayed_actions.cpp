#include "kolta/fw/patches/delayed_actions.h"

#include "kolta/file_helpers.h"
#include "kolta/io/array_io.h"
#include "kolta/io/fstream.h"
#include "kolta/player_files.h"
#include "resources/app_paths.h"

namespace kolta::fw::patches {

namespace {

constexpr std::uint32_t kStreamFailures = io::Stream::failbit | io::Stream::badbit;
// Version, two empty strings and the kind.
constexpr std::uint64_t kMinimumRecordBytes = 16;

std::string actions_path(const std::string& folder) {
    return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + delayed_actions_file_name;
}

// Everything the file holds, or nothing when it does not read completely (the file is
// then kept as "delayed_actions.bin.bad").
std::vector<DelayedAction> read_all(const std::string& folder) {
    std::vector<DelayedAction> actions;
    const auto read = read_player_file(actions_path(folder), [&] {
        if (!file_exists(actions_path(folder))) return false;
        io::IFStream in(actions_path(folder), 0, kStreamFailures);
        read_delayed_actions(in, actions);
        if (!in.ok()) throw io::Failure("the records end early");
        in.close();
        return true;
    }, "no patch file actions are carried out");
    if (read != PlayerFileRead::read) actions.clear();
    return actions;
}

}  // namespace

void read_delayed_actions(io::IStream& stream, std::vector<DelayedAction>& actions) {
    actions.clear();
    std::uint32_t count = 0;
    if (!io::read_array_count(stream, count, kMinimumRecordBytes)) return;
    for (std::uint32_t i = 0; i < count && stream.ok(); ++i) {
        std::int32_t version = 0;
        DelayedAction action;
        stream >> version;
        io::read_string(stream, action.file);
        io::read_string(stream, action.target);
        stream >> action.kind;
        if (stream.ok()) actions.push_back(std::move(action));
    }
}

void write_delayed_action(io::OStream& stream, const DelayedAction& action) {
    stream << std::int32_t(0);
    io::write_string(stream, action.file);
    io::write_string(stream, action.target);
    stream << action.kind;
}

void write_delayed_actions(io::OStream& stream, const std::vector<DelayedAction>& actions) {
    stream << std::uint32_t(actions.size());
    for (const DelayedAction& action : actions) {
        if (!stream.ok()) break;
        write_delayed_action(stream, action);
    }
}

bool is_plain_file_name(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

void apply_delayed_actions(const std::string& folder) {
    const std::string path = actions_path(folder);
    // The player's patches stay as they are where a replay keeps his files.
    if (player_files_kept(path)) return;
    const std::vector<DelayedAction> actions = read_all(folder);
    for (const DelayedAction& action : actions) {
        // The records are outside input: a name with a folder part could reach any file.
        if (action.kind == 0 && is_plain_file_name(action.file)) {
            delete_file(folder + action.file);
        } else if (action.kind == 1 && is_plain_file_name(action.file) && is_plain_file_name(action.target)) {
            move_file(folder + action.file, folder + action.target);
        }
    }
    delete_file(path);
}

std::string user_patches_folder() { return user_file_path("patches/"); }

void apply_delayed_actions() { apply_delayed_actions(user_patches_folder()); }

void record_delayed_actions(const std::string& folder, const std::vector<DelayedAction>& added) {
    std::vector<DelayedAction> actions = read_all(folder);
    actions.insert(actions.end(), added.begin(), added.end());
    // The file is replaced in one step, so a failed write leaves the earlier records.
    if (!write_player_file(actions_path(folder), [&](io::OStream& out) { write_delayed_actions(out, actions); }))
        throw io::Failure("delayed_actions.bin not written");
}

}  // namespace kolta::fw::patches

#pragma once
// File-system paths at the platform boundary.
//
// Data names may use "\" or "/" and any letter case; on this system the disk is
// case-sensitive, so a look-up that fails falls back to a case-insensitive match.
#include <optional>
#include <string>
#include <string_view>
#include <functional>

namespace platform {

// "\" becomes "/"; nothing else changes.
std::string to_slashes(std::string_view path);

// The path as it exists on disk: the path itself when it exists, else the first entry
// whose components match it ignoring ASCII case. Empty when nothing matches.
std::optional<std::string> resolve_case_insensitive(std::string_view path);

bool path_exists(const std::string& path);
bool is_directory(const std::string& path);

// Full path of the running executable; empty when it cannot be queried.
std::string executable_path();

// The folder of the program's data (paks, configuration, publisher files): the folder the
// installation puts them in, named relative to the program's folder at build time
// (KOLTA_INSTALLED_DATA), when it exists; else the program's own folder, as in a build tree
// or a copied folder. Empty when the program's path cannot be queried.
std::string data_directory();
// The same for a program's folder and the data folder relative to it ("" for none).
std::string data_directory_for(const std::string& program_folder, const std::string& installed_data);

// $XDG_DATA_HOME, or ~/.local/share; the per-user data root.
std::string user_data_home();
// $XDG_CONFIG_HOME, or ~/.config; the root of the settings store.
std::string user_config_home();

// While a demo plays back, the run has homes of its own: from set_replay_homes(folder)
// on, user_data_home() and user_config_home() name folder + "/data" and folder +
// "/config", so that the replay reads none of the player's files, writes none, and reads
// back what it wrote. An empty folder gives the player's homes back. Any thread.
void set_replay_homes(const std::string& folder);
// The folder set, empty when the homes are the player's.
std::string replay_homes();
// Whether path (slashes, absolute) lies in the replay's homes.
bool in_replay_homes(const std::string& path);
// The player's own data home whatever a replay does: where his demos lie.
std::string player_data_home();

// Hands use the folders of this user's alone for what lives only while a program runs
// (lock files, a replay's homes), in this order, until use takes one (returns true):
// $XDG_RUNTIME_DIR, /run/user/<id>, his state folder's "kolta" (made for him when it is
// reached). Only a folder that is the user's and that no one else can write to is handed,
// and never one of the shared temporary folder, so that nothing another user does there
// moves the place between two starts. False when none was taken.
bool use_private_runtime_folder(const std::function<bool(const std::string&)>& use);
// $XDG_STATE_HOME, or ~/.local/state; the root of the logs.
std::string user_state_home();
// $TMPDIR, or /tmp.
std::string temp_directory();
// The process's current folder.
std::string current_directory();

}  // namespace platform

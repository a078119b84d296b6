#pragma once
// File-system paths at the platform boundary.
//
// Data names may use "\" or "/" and any letter case; on this system the disk is
// case-sensitive, so a look-up that fails falls back to a case-insensitive match.
#include <optional>
#include <string>
#include <string_view>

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
// $XDG_STATE_HOME, or ~/.local/state; the root of the logs.
std::string user_state_home();
// $TMPDIR, or /tmp.
std::string temp_directory();
// The process's current folder.
std::string current_directory();

}  // namespace platform

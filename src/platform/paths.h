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

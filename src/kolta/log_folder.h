#pragma once
// Where the logs go.
#include <string>

namespace kolta {

// The folder of the logs and the leak report, set by the program before its first entry
// (the game's is the player's state folder, so that an installation stays read-only).
// Unset, the default log goes to the current folder and the subsystems' logs beside the
// executable.
void set_log_folder(const std::string& folder);
std::string log_folder();
// No log file is written from now on, anywhere: for a logs' folder that cannot be made
// (a file is written elsewhere when its folder is missing, beside the program among others).
void turn_log_files_off();
bool log_files_off();
// name in the logs' folder; name alone while no folder is set; empty with the files off.
std::string log_file_path(const std::string& name);

}  // namespace kolta

#pragma once
// Opening a web page or a mail address in the user's program: "xdg-open" started with the
// address as its one argument, never through a shell. Only http, https and mailto
// addresses are opened; anything else (file:, javascript:, a bare path) is refused.
#include <functional>
#include <string>
#include <vector>

namespace platform {

bool is_openable_url(const std::string& url);
// False when the address is refused or the program cannot be started.
bool open_url(const std::string& url);

// Starts the program of argv[0] (looked up on the PATH) with the other arguments as they
// are, through posix_spawnp: no shell sees them. False when it cannot be started.
bool start_program(const std::vector<std::string>& argv);

// Starts a program from its argument list (argv[0] is looked up on the PATH); true when
// it started. Tests replace it; an empty function restores the real one.
using ProgramStarter = std::function<bool(const std::vector<std::string>& argv)>;
void set_program_starter(ProgramStarter starter);

}  // namespace platform

#pragma once
// Crash dumps: a text report, named after the executable, the program's version,
// "-dump-" and a four-digit serial, written into the folder given at start-up (the game's
// per-user folder) when the process dies of a fault or an unhandled exception, plus the
// failing thread's call stack in the log. The name is chosen at start-up and the file is
// made only when a report is written: a run that ends without a crash, however it ends,
// leaves no file, and a reservation still removes the empty reports older builds left.
#include <string>

namespace kolta {

// Called by the start-up once the folder is known: reserves the first free serial (0000
// to 0999) in folder for the executable's name.
void prepare_crash_dump(const char* version, const std::string& folder);
// The same for a given executable name (tests). The empty reports of that name in folder,
// left by older builds' runs that were killed, go first.
void prepare_crash_dump(const char* version, const std::string& folder, const std::string& module);
// The reserved report path; empty when none was prepared.
std::string dump_file_path();
// The version text, followed by "-dump-" and the serial once a name was reserved.
std::string dump_suffix();
// Installs the fault and terminate handlers that write the report (once per process).
void install_dump_filter();
// Writes the calling thread's call stack into the default log and a report into the dump
// file now; true when the report was written.
bool write_crash_dump();

}  // namespace kolta

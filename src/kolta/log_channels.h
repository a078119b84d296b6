#pragma once
// The core library's log channels. Each is made by register_log_channels at start-up (or
// on its first use) and lives as long as the process.
#include <string>

#include "kolta/log.h"

namespace kolta::channels {

// The unnamed channels of the default log stream (default table, no "[name]" part).
LogChannel& error();
LogChannel& warning();
LogChannel& information();

// The start's summary (the version, the publisher and language, the sound device, the
// patches, the main menu reached): unnamed information entries at summary_level, below every
// other entry's level, so that a log limited to what a player's bug report needs keeps them.
inline constexpr int summary_level = -1;
LogChannel& summary();
// Lets errors, warnings and the start's summary through, and no other information: a
// shipped game's log until its debug switch ("debug/@need_log") opens it all.
void limit_log_to_summary();

// Failure reports before a throw.
LogChannel& exception();

// File, stream and registry failures; read failures; "file opened." at level 5.
LogChannel& io_error();
LogChannel& io_warning();
LogChannel& io_information();

LogChannel& assertion_error();
LogChannel& assertion_information();

// The screen stack and the framework's path manager.
LogChannel& screen_system();
LogChannel& path_manager();

// Writes the line (without its newline) to the warning channel the first time the process
// asks for it; the same line again is not written. Thread-safe.
void warn_once(const std::string& line);
// Writes the line (without its newline) to the channel the first time the process asks for
// key: a line that carries a changing figure is still told once for its subject.
void tell_once(LogChannel& channel, const std::string& key, const std::string& line);

// Makes every channel of the core library, those of the subsystem log files included.
void register_log_channels();

}  // namespace kolta::channels

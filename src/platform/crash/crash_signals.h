#pragma once
// The process's last words: handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT and
// a terminate handler, which write a text crash report (signal, fault address, program
// version, frames with the names of the executable's own functions) into the file named
// beforehand, created only then, and let the signal's default action end the process. The
// crash path neither allocates nor locks; a fault inside it takes the default action at once.
// The file writes still queued for the writer thread (platform/later_replacements.h) are not
// waited for: the report names how many were left.
#include <string>

namespace platform {

// Remembers the report's path and the version text; the file is not created until a report
// is written, so that no run that ends without a crash leaves an empty one behind. The
// executable's symbols are read now, so the crash path can name functions. False when the
// path is empty or too long.
bool arm_crash_report(const std::string& path, const std::string& version);
// Installs the signal and terminate handlers (once).
void install_crash_handlers();
// At a clean end: forgets the path (a report file left empty is removed).
void disarm_crash_report();
bool crash_report_armed();

// The text the report begins with (the application's product, version, time loaded and
// screen mode). Copied now into fixed storage, so that the crash path only reads it;
// the application refreshes it as those change. Longer texts are cut at 1023 bytes.
void set_crash_report_head(const std::string& text);

// Writes a report into the armed file now, creating it (async-signal-safe): reason is the
// signal's name or "terminate", address the faulting address, pc the faulting
// instruction (0 when unknown). Returns false when no report is armed.
bool write_crash_report(const char* reason, int signal_number, const void* address, const void* pc);
// The same report into any descriptor (async-signal-safe).
void write_dump_to(int fd, const char* reason, int signal_number, const void* address, const void* pc);

}  // namespace platform

#pragma once
// The crash report that the next start offers to send: when a fault or an uncaught
// exception ends the process, the crash handlers write into an armed folder "crash.txt"
// (the exception with its code, address and thread, the module and logical address, the
// frames named from the program's own symbols, the registers, the system line and the
// application's lines: product, version, time loaded, full screen, primary thread) and
// "crash.dmp" (a copy of the dump report), then call the last-words hook.
#include <string>

namespace platform {

inline constexpr const char* kCrashTextName = "crash.txt";
inline constexpr const char* kCrashDumpCopyName = "crash.dmp";

// Remembers the folder and the application's lines, and takes the primary thread and the
// moment the time loaded counts from. False when the folder's paths are too long.
bool arm_crash_text(const std::string& folder, const std::string& product, const std::string& version);
void disarm_crash_text();
// Kept for the "Fullscreen:" line.
void set_crash_fullscreen(bool full_screen);
// Called by a handler after both files are on disk. It may allocate and lock (it runs
// outside the async-signal-safe part), so an alarm ends the process should it hang.
using CrashHook = void (*)();
void set_crash_hook(CrashHook hook);

// The exception line's code and name for a signal and its si_code (the Windows exception
// codes the report speaks); the name is null for codes the table does not name.
struct CrashException {
    unsigned code;
    const char* name;
};
CrashException crash_exception(int signal_number, int signal_code);

// The crash path's part (crash_signals.cpp calls it): writes both files and runs the hook.
void write_next_start_report(const char* reason, int signal_number, int signal_code, const void* address,
                             const void* pc, const void* context);

}  // namespace platform

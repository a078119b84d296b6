#pragma once
// The memory-leak report: a process-wide table of tracked allocations, written to
// "mem_leaks.txt" in the logs' folder (kolta/log_folder.h) at process exit. Nothing in this system adds
// entries, so the report shows an empty table and a total of 0 bytes.
#include <cstddef>
#include <string>

namespace Fw {

// Sets the tracking flag and has the report written at process exit; a second call
// does nothing. Part of the core library's start-up registrations.
void StartLeakTracking();
bool IsTrackingLeaks();
// Clears the flag and the table: no report is written at exit unless tracking starts again
// (a shipped game writes it only with its debug switch on).
void StopLeakTracking();

// Table entries by address; ignored while the tracking flag is clear.
void AddTrack(const void* address, std::size_t size, const char* file, int line);
void RemoveTrack(const void* address);

// When the tracking flag is set: writes the report to path (also to an attached
// debugger), then clears the flag and the table. Nothing is reported when the file
// cannot be created.
void DumpUnfreed(const std::string& path = "mem_leaks.txt");

}  // namespace Fw

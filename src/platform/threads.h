#pragma once
// Thread scheduling stand-ins.
namespace platform {

// Background workers (resource loaders) run below the normal priority of the process.
void lower_thread_priority();
// The system's number of the calling thread (as reports and logs name threads).
unsigned long current_thread_id();

}  // namespace platform

namespace platform {

// Holds SIGTERM and SIGINT back until the window system can turn them into a close of the
// main window; a signal that arrives during start-up is delivered when they are let through.
void hold_termination_signals();
void release_termination_signals();
// Whether SIGTERM or SIGINT arrived while held back and waits for the release.
bool termination_signal_held();
// Whether they are held back now (between the hold and the release).
bool termination_signals_on_hold();

}  // namespace platform

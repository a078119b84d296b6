#pragma once
// Thread scheduling stand-ins, and the rule that keeps threads idle while the window system
// starts.
#include <functional>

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

namespace platform {

// The window system's start may fork a helper process (the desktop bus's launcher), and a
// child forked while another thread of this process works may hang before it runs its
// program (a lock that thread held stays taken in the child). The rule: no thread works
// before the window system has started. A program whose window system may fork says so
// first thing (expect_window_system); from then until window_system_started (called once
// the start is over, whether it worked or not) threads may not work.
void expect_window_system();
void window_system_started();
bool threads_may_work();
// Runs start now when threads may work, else at window_system_started, on its thread: the
// way to start a thread that has work to do.
void when_threads_may_work(std::function<void()> start);
// Called by a thread that only waits until threads may work (it looks at signals and
// clocks, nothing that takes a lock another thread needs), at its start and at its end: the
// check below leaves it out.
void begin_waiting_thread();
void end_waiting_thread();
// The check, just before the window system starts: how many threads of the process beside
// the caller and the waiting ones run or wait for the disk at this moment (0 keeps the
// rule; 0 as well when no window system is expected or it has started).
int threads_at_work();

}  // namespace platform

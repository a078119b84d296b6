#pragma once
// The processor's time-stamp counter and running work on one processor.
#include <cstdint>
#include <functional>

namespace platform {

// Reads the time-stamp counter; false when this processor or process cannot read it
// (another architecture, or reading switched off for the process).
bool try_read_time_stamp(std::uint64_t& value);

// A monotonic counter in nanoseconds (the performance counter of the profiler's probe).
std::int64_t monotonic_ns();

// The processor time the calling thread has run, in nanoseconds (a system call: about a
// microsecond).
std::int64_t thread_cpu_ns();

// Runs work on a new thread bound to the processor (index mod the number the mask can
// name) and waits for it. false, with work not run, when the binding fails.
bool run_on_processor(int processor, const std::function<void()>& work);

}  // namespace platform

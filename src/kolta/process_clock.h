#pragma once
// The framework's process clock: ticks of the processor's time-stamp counter when the
// probe found it readable, else of the performance counter. The profiler reads it
// through profiler_time, which the video images can pause.
#include <cstdint>

namespace Fw {

class ProcessClock {
public:
    static std::int64_t now();
    // Ticks per second of now; computed once.
    static std::int64_t frequency();
    // ticks * 1000 / frequency in integers (without overflow for large tick counts).
    static std::int64_t ticks_to_ms(std::int64_t ticks);
    static std::int64_t ticks_to_ms(std::int64_t ticks, std::int64_t frequency);
    static std::uint64_t read_time_stamp();
    // Whether now counts the time-stamp counter.
    static bool uses_time_stamp();

    // Process-wide base and pause: the profiler's time is now - base, or the frozen
    // value while paused.
    static void set_base(std::int64_t base);
    static std::int64_t base();
    static void pause(std::int64_t frozen);
    static void resume();
    static bool paused();
    static std::int64_t profiler_time();
};

}  // namespace Fw

#pragma once
// The loop's time source: millisecond ticks that wrap like the original system's
// timer, and a sleep. The application takes one by pointer so that tests can drive
// time by script.
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps at 2^32.
    virtual std::uint32_t ticks() = 0;
    virtual void sleep(int milliseconds) = 0;
};

// The steady clock of the process and a real sleep; one shared object.
Clock& system_clock();

}  // namespace platform

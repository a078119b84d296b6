#pragma once
// The processor clock probe: whether the time-stamp counter can be read, and its
// frequency measured against the performance counter.
#include <cstdint>
#include <functional>

namespace kolta {

class ProcessorClock {
public:
    enum Flags { probe = 1, measure_frequency = 2 };
    // The frequency reported when the counter cannot be measured.
    static constexpr std::int64_t fallback_frequency = 100000000;

    // Reads the time-stamp counter; false when it cannot be read.
    using CounterReader = std::function<bool(std::uint64_t&)>;

    // processor < 0 probes on the calling thread; otherwise on a thread bound to that
    // processor, and when the binding fails the counter counts as unreadable with
    // frequency 0. flags with measure_frequency also measure the frequency.
    ProcessorClock(int processor, int flags);
    // The same with a reader of our own (tests stand in a processor without the counter).
    ProcessorClock(int processor, int flags, CounterReader reader);

    bool readable() const { return readable_; }
    std::int64_t frequency() const { return frequency_; }

private:
    void run(int flags);

    CounterReader reader_;
    bool readable_ = false;
    std::int64_t frequency_ = 0;
};

}  // namespace kolta

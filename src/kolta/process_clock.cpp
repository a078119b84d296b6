#include "kolta/process_clock.h"

#include <atomic>

#include "kolta/processor_clock.h"
#include "platform/cpu_clock.h"

namespace Fw {
namespace {

// Which counter now reads is known at once; its frequency is measured on processor 0 (20
// passes, a millisecond with the thread's move there) when first asked for, by a report:
// the first profiler block opens at the start of the game, whose window system may fork a
// helper process, and a child forked while another thread works may hang.
bool uses_counter() {
    static const bool chosen = kolta::ProcessorClock(-1, kolta::ProcessorClock::probe).readable();
    return chosen;
}

std::int64_t measured_frequency() {
    static const std::int64_t measured = [] {
        if (!uses_counter()) return std::int64_t(1000000000);  // the nanosecond performance counter
        const kolta::ProcessorClock probe(0, kolta::ProcessorClock::probe | kolta::ProcessorClock::measure_frequency);
        if (probe.readable() && probe.frequency() > 0) return probe.frequency();
        // No thread could be bound there: measured where it runs.
        return kolta::ProcessorClock(-1, kolta::ProcessorClock::probe | kolta::ProcessorClock::measure_frequency)
            .frequency();
    }();
    return measured;
}

std::atomic<std::int64_t> g_base{0};
std::atomic<bool> g_paused{false};
std::atomic<std::int64_t> g_frozen{0};

}  // namespace

std::uint64_t ProcessClock::read_time_stamp() {
    std::uint64_t value = 0;
    platform::try_read_time_stamp(value);
    return value;
}

std::int64_t ProcessClock::now() {
    if (uses_counter()) return static_cast<std::int64_t>(read_time_stamp());
    return platform::monotonic_ns();
}

std::int64_t ProcessClock::frequency() { return measured_frequency(); }

bool ProcessClock::uses_time_stamp() { return uses_counter(); }

std::int64_t ProcessClock::ticks_to_ms(std::int64_t ticks) { return ticks_to_ms(ticks, frequency()); }

std::int64_t ProcessClock::ticks_to_ms(std::int64_t ticks, std::int64_t frequency) {
    if (frequency <= 0) return 0;
    return static_cast<std::int64_t>(static_cast<__int128>(ticks) * 1000 / frequency);
}

void ProcessClock::set_base(std::int64_t base) { g_base.store(base); }
std::int64_t ProcessClock::base() { return g_base.load(); }

void ProcessClock::pause(std::int64_t frozen) {
    g_frozen.store(frozen);
    g_paused.store(true);
}

void ProcessClock::resume() { g_paused.store(false); }
bool ProcessClock::paused() { return g_paused.load(); }

std::int64_t ProcessClock::profiler_time() {
    if (g_paused.load(std::memory_order_relaxed)) return g_frozen.load(std::memory_order_relaxed);
    return now() - g_base.load(std::memory_order_relaxed);
}

}  // namespace Fw

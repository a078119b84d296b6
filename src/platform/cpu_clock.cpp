#include "platform/cpu_clock.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

#include <chrono>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define PLATFORM_HAS_TSC 1
#else
#define PLATFORM_HAS_TSC 0
#endif

namespace platform {

bool try_read_time_stamp(std::uint64_t& value) {
#if PLATFORM_HAS_TSC
    // A process may have the instruction switched off (it would then fault); asked once.
    static const bool enabled = [] {
        int state = 0;
        return !(::prctl(PR_GET_TSC, &state, 0, 0, 0) == 0 && state == PR_TSC_SIGSEGV);
    }();
    if (!enabled) return false;
    value = __rdtsc();
    return true;
#else
    (void)value;
    return false;
#endif
}

std::int64_t monotonic_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t thread_cpu_ns() {
    timespec now{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool run_on_processor(int processor, const std::function<void()>& work) {
    bool bound = false;
    std::thread probe([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(static_cast<unsigned>(processor) % 32u, &set);
        if (::pthread_setaffinity_np(::pthread_self(), sizeof set, &set) != 0) return;
        bound = true;
        work();
    });
    probe.join();
    return bound;
}

}  // namespace platform

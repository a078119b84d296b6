#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {

class SteadyClock final : public Clock {
public:
    std::uint32_t ticks() override {
        auto since = std::chrono::steady_clock::now() - start_;
        // Start at 1: the loop reads 0 as "not started".
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count() + 1);
    }
    void sleep(int milliseconds) override {
        if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

Clock& system_clock() {
    static SteadyClock clock;
    return clock;
}

}  // namespace platform

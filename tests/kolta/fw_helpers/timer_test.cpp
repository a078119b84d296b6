#include "kolta/fw_helpers/timer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "kolta/fw_helpers/lock.h"

namespace {

TEST(FwHighResTimer, StoppedTimerKeepsItsDuration) {
    Fw::HighResTimer timer;
    EXPECT_EQ(timer.GetDuration(), 0.0);
    timer.Stop();  // not running: nothing changes
    EXPECT_EQ(timer.GetDuration(), 0.0);

    timer.Start();
    EXPECT_TRUE(timer.IsRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const double running = timer.GetDuration();
    EXPECT_GE(running, 1.0);
    timer.Stop();
    const double stopped = timer.GetDuration();
    EXPECT_GE(stopped, running);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(timer.GetDuration(), stopped);
    EXPECT_FALSE(timer.IsRunning());
}

TEST(FwHighResTimer, CounterAdvancesInItsFrequency) {
    EXPECT_EQ(Fw::PerformanceFrequency(), 1000000);
    const auto first = Fw::PerformanceCounter();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(Fw::PerformanceCounter() - first, 1000);
}

TEST(FwCriticalLock, IsReentrantAndExcludesOtherThreads) {
    Fw::CriticalLock lock;
    std::lock_guard<Fw::CriticalLock> outer(lock);
    std::lock_guard<Fw::CriticalLock> inner(lock);
    bool other_got_it = true;
    std::thread([&] { other_got_it = lock.try_lock(); }).join();
    EXPECT_FALSE(other_got_it);
}

}  // namespace

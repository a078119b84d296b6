#include "verdane/game/app/shutdown_callbacks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using kolta::verdane::ShutdownCallbacks;

TEST(ShutdownCallbacks, RunInAscendingIdOrderFromACopy) {
    ShutdownCallbacks callbacks;
    std::vector<int> ran;
    int second = -1;
    const int first = callbacks.add([&] {
        ran.push_back(0);
        // Removing a later one and adding a new one touch the map, not this run.
        callbacks.remove(second);
        callbacks.add([&] { ran.push_back(99); });
    });
    second = callbacks.add([&] { ran.push_back(1); });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    callbacks.run();
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    EXPECT_EQ(callbacks.size(), 2u);  // the first and the one it added
}

TEST(ShutdownCallbacks, IdsAreNeverReused) {
    ShutdownCallbacks callbacks;
    const int a = callbacks.add([] {});
    callbacks.remove(a);
    callbacks.remove(a);
    callbacks.remove(42);
    EXPECT_EQ(callbacks.add([] {}), a + 1);
}

TEST(ShutdownCallbacks, AnEmptyCallbackIsRefusedWhenAdded) {
    ShutdownCallbacks callbacks;
    EXPECT_THROW(callbacks.add(ShutdownCallbacks::Callback()), std::invalid_argument);
    EXPECT_EQ(callbacks.size(), 0u);
    EXPECT_NO_THROW(callbacks.run());
    EXPECT_EQ(callbacks.add([] {}), 0);
}

}  // namespace

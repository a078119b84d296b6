#include "kolta/upward_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(UpwardHooks, AHookIsEmptyUntilItsTestSaysItIsSet) {
    // The hook outlives the test (later tests list the hooks again): what it reads must too.
    static bool set;
    set = false;
    EXPECT_TRUE(kolta::note_upward_hook("test hook", [] { return set; }));
    EXPECT_TRUE(listed(kolta::upward_hooks(), "test hook"));
    EXPECT_TRUE(listed(kolta::empty_upward_hooks(), "test hook"));
    set = true;
    EXPECT_FALSE(listed(kolta::empty_upward_hooks(), "test hook"));
    EXPECT_TRUE(listed(kolta::upward_hooks(), "test hook"));
}

TEST(UpwardHooks, ANameNotedAgainKeepsOneEntryWithTheLastTest) {
    kolta::note_upward_hook("twice", [] { return false; });
    kolta::note_upward_hook("twice", [] { return true; });
    const auto names = kolta::upward_hooks();
    EXPECT_EQ(std::count(names.begin(), names.end(), "twice"), 1);
    EXPECT_FALSE(listed(kolta::empty_upward_hooks(), "twice"));
}

TEST(UpwardHooks, AHookWithoutATestCountsAsEmpty) {
    kolta::note_upward_hook("no test", nullptr);
    EXPECT_TRUE(listed(kolta::empty_upward_hooks(), "no test"));
}

}  // namespace

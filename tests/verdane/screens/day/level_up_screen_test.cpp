// The level-up screen: it covers the window, closes on the panel's OK or level-up only
// while on top, takes the keys only with its keys-close flag, and starts its close once.
#include "verdane/screens/day/level_up_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "verdane/hud/level_up_control.h"
#include "verdane/screens/fakes.h"

namespace {

using namespace kolta::verdane;

class LevelUpScreenTest : public screens_test::FarmScreenTest {
protected:
    std::shared_ptr<LevelUpScreen> open(bool keys_close) {
        game();
        auto screen = std::make_shared<LevelUpScreen>(host(), false, true, keys_close);
        system().push_over(screen);
        run(0.3f);
        return screen;
    }
    bool on_stack(const std::shared_ptr<LevelUpScreen>& screen) {
        const auto& all = system().screens();
        return std::find(all.begin(), all.end(), screen) != all.end();
    }
};

TEST_F(LevelUpScreenTest, CoversTheWindowAndClosesOnTheKeysOnlyWithTheFlag) {
    auto screen = open(false);
    EXPECT_EQ(top_name(), kLevelUpScreenName);
    EXPECT_EQ(screen->control_dimensions(), (kolta::math::Dimensions2<int>{1024, 768}));
    key(27);
    key(13);
    run(0.5f);
    EXPECT_EQ(top_name(), kLevelUpScreenName) << "no keys-close flag";
    EXPECT_FALSE(screen->closing());

    auto keyed = open(true);
    key(27);
    EXPECT_TRUE(keyed->closing());
    run(0.5f);
    EXPECT_FALSE(on_stack(keyed));
    EXPECT_EQ(top_name(), kLevelUpScreenName) << "the first one stays";
}

TEST_F(LevelUpScreenTest, ThePanelsOkClosesItOnlyOnTopAndOnce) {
    auto base = std::make_shared<kolta::screens::Screen>();
    base->set_name("base");
    system().push(base);
    run(0.1f);
    auto screen = open(true);
    auto above = std::make_shared<kolta::screens::Screen>();
    above->set_name("message");
    system().push_over(above);
    run(0.1f);
    screen->panel().on_ok();
    run(0.5f);
    EXPECT_TRUE(on_stack(screen)) << "a screen above it holds the close";
    EXPECT_FALSE(screen->closing());
    screen->on_escape();
    EXPECT_FALSE(screen->closing()) << "nor do the keys close it under another screen";

    system().pop();
    run(0.05f);
    EXPECT_TRUE(screen->closing());
    run(0.5f);
    EXPECT_FALSE(on_stack(screen));
    run(0.5f);
    EXPECT_EQ(top_name(), "base") << "popped once: the screen below stays";
}

}  // namespace

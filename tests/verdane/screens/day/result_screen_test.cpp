// The result screen: the window takes the result control's size, and OK, Enter and
// Escape all close it through the one fading close.
#include "verdane/screens/day/result_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "verdane/dialogs/quest_result_control.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace {

using namespace kolta::verdane;

class ResultScreenTest : public screens_test::FarmScreenTest {
protected:
    std::shared_ptr<ResultScreen> open() {
        game();
        auto screen = std::make_shared<ResultScreen>(host(), "ring", 2, "data/game/towns/hidden_items/loc/big_items");
        system().push_over(screen);
        run(0.3f);
        return screen;
    }
    bool on_stack(const std::shared_ptr<ResultScreen>& screen) {
        const auto& all = system().screens();
        return std::find(all.begin(), all.end(), screen) != all.end();
    }
};

TEST_F(ResultScreenTest, TheWindowTakesTheResultsSize) {
    auto screen = open();
    EXPECT_EQ(top_name(), kResultScreenName);
    EXPECT_EQ(screen->window().get_dimensions(), screen->result().get_dimensions());
    ASSERT_EQ(screen->result().items().size(), 1u);
}

TEST_F(ResultScreenTest, OkEnterAndEscapeCloseThroughTheSameFade) {
    for (int how = 0; how < 3; ++how) {
        auto screen = open();
        if (how == 0) screen->ok_button().on_click();
        if (how == 1) key(13);
        if (how == 2) key(27);
        EXPECT_EQ(screen->closes_started(), 1) << how;
        run(0.05f);
        EXPECT_TRUE(on_stack(screen)) << "fading out: " << how;
        key(27);
        screen->on_enter();
        EXPECT_EQ(screen->closes_started(), 1) << "one close: " << how;
        run(0.4f);
        EXPECT_FALSE(on_stack(screen)) << how;
    }
}

}  // namespace

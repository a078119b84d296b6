#include "kolta/fw/mini_games/base_mini_game_control.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/mini_games/fakes.h"

namespace {

using kolta::fw::mini_games::BaseMiniGameControl;

class CountingControl : public BaseMiniGameControl {
public:
    void build() override {
        builds.push_back(callback().get());
    }
    std::vector<const void*> builds;
};

TEST(BaseMiniGameControlTest, CatchesEveryEventAndAnswersWithTheCallbacksVerdict) {
    kolta::fw::Input input;
    kolta::fw::SelectPressEvent press(input);
    kolta::fw::PositionEvent move(input, 1, 0);
    CountingControl control;
    EXPECT_TRUE(control.catch_event(press));
    EXPECT_FALSE(control.process_event(press)) << "no callback, no verdict";
    EXPECT_TRUE(control.builds.empty()) << "only set_callback builds";

    auto callback = std::make_shared<mini_games_fakes::RecordingCallback>();
    control.set_callback(callback);
    EXPECT_TRUE(control.process_event(move));
    callback->answer = false;
    EXPECT_FALSE(control.process_event(press));
    EXPECT_EQ(callback->events, 2);

    auto second = std::make_shared<mini_games_fakes::RecordingCallback>();
    control.set_callback(second);
    ASSERT_EQ(control.builds.size(), 2u) << "every set_callback builds again";
    EXPECT_EQ(control.builds[0], callback.get());
    EXPECT_EQ(control.builds[1], second.get());
    EXPECT_EQ(callback.use_count(), 1) << "the previous callback is released";
}

}  // namespace

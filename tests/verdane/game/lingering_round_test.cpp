// The road to the first farm day by a hand that looks before it clicks, in this process on
// the game's own data: a new game with the tutorial, 15 s in the town before its farm-shop
// button, and 10 s in the farm shop after the seedling and the baker's greeting before the
// start-day button. What comes up while the player looks (the town's reminder) must not
// take the clicks that follow.
#include "verdane/game/app/verdane_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/drawing/utils.h"
#include "verdane/game/fakes.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/game/road_walk.h"
#include "verdane/screens/day/game_screen.h"
#include "verdane/screens/between_days/shop_screen_farm.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/screens/help/tutorial_screen.h"

namespace {

namespace vd = kolta::verdane;

using verdane_game_fakes::answer_new_user;
using verdane_game_fakes::settled;
using verdane_game_fakes::TestApp;

class LingeringRoundTest : public verdane_game_fakes::GameFolderTest {};

TEST_F(LingeringRoundTest, TheTownAndTheFarmShopTakeClicksAfterThePlayerHasLookedAround) {
    auto owned = std::make_unique<TestApp>(game_folder_);
    TestApp* app = owned.get();
    // About a minute of the game's time: the road with its lingering takes less.
    app->max_frames = 9000;
    write_configuration(app->app_config_path(), {{"debug/@show_load_progress", "0"}});
    bool typed = false;
    std::vector<std::string> seedlings = {"daisy"};
    std::vector<std::string> tops;
    std::string last_top;
    // The game time the current top screen has been looked at.
    float looked = 0.0f;
    bool reached_the_day = false;
    app->on_frame = [&] {
        if (reached_the_day || answer_new_user(*app, L"Anna", typed)) return;
        const std::string top = app->top_name();
        if (top != last_top) {
            tops.push_back(top);
            last_top = top;
            looked = 0.0f;
        }
        looked += kolta::fw::app_frame_seconds();
        // The day's first tutorial step comes over the field of a game with the tutorial.
        if (top == vd::kGameScreenName || top == vd::kTutorialScreenName) {
            reached_the_day = true;
            app->post(platform::WM_CLOSE);
            return;
        }
        if (!settled(*app)) return;
        if (verdane_game_fakes::step_from_the_main_menu(*app, true, false)) return;
        // A person looks around first: past the town's reminder, and in the farm shop with
        // its seedling bought.
        const bool shop_ready = dynamic_cast<vd::ShopScreenFarm*>(app->screens()->top().get()) && seedlings.empty();
        if (top == vd::kTownScreenName && looked < 15.0f) return;
        if (shop_ready && looked < 10.0f) return;
        if (verdane_game_fakes::step_towards_the_field(*app, seedlings)) looked = 0.0f;
    };
    EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
    std::string seen;
    for (const auto& name : tops) seen += name + " ";
    EXPECT_TRUE(reached_the_day) << "tops: " << seen;
}

}  // namespace

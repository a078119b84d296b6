// The farm day as the player meets it in the built game, in this process on the game's own
// data: the day's screen carries the HUD over the field (the stat panel with the money, the
// day, the clock and the experience bars); Escape opens the game menu with its buttons and
// the day stands still under it; the space bar pauses and a click goes on; bugs are clicked
// until they die, thirsty plants watered and ripe products gathered, which earns
// experience, and a skill that grows shows the HUD's sheet; each day's end shows the
// continue-day panel, and the town and the farm shop lead to the next day, the water
// bought there when the shop warns of too little. A day left by closing the window is
// taken up again where it was at the next start, over its town and the map; a game left in
// the farm shop comes back in its town, which sends the player on to the farm shop. A
// window closed over a quest dialog, the bouquets screen, the farm shop or the game menu
// ends the game cleanly.
#include "verdane/game/app/verdane_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw_game/named_properties.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/shop/water_storage.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/fakes.h"
#include "verdane/game/state/game.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"
#include "verdane/game/road_walk.h"
#include "verdane/hud/buy_water_screen.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/hud/stat_panels.h"
#include "verdane/screens/between_days/bouquets_screen.h"
#include "verdane/screens/day/continue_day_screen.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/screens/day/game_screen.h"
#include "verdane/screens/between_days/global_map_screen.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/day/pause_screen.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/screens/menus/select_difficult_screen.h"
#include "verdane/screens/between_days/shop_screen_farm.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

namespace vd = kolta::verdane;

using verdane_game_fakes::answer_new_user;
using verdane_game_fakes::click_at;
using verdane_game_fakes::click_on;
using verdane_game_fakes::settled;
using verdane_game_fakes::step_towards_the_field;
using verdane_game_fakes::TestApp;

template <class Screen>
Screen* top_as(TestApp& app) {
    return dynamic_cast<Screen*>(app.screens()->top().get());
}

vd::Game* running_game(TestApp& app) {
    auto* session = dynamic_cast<vd::GameSession*>(app.screens_session());
    return session ? session->game() : nullptr;
}

void press_key(TestApp& app, int key) {
    app.post(platform::WM_KEYDOWN, std::uint64_t(key));
    app.post(platform::WM_KEYUP, std::uint64_t(key));
}

int bugs_killed(vd::Game& game) {
    float count = 0.0f;
    kolta::fw_game::NamedProperties* counters = game.user_properties();
    return counters && counters->get_float("bug_killed", count) ? int(count) : 0;
}

// The player's hand on the road from the main menu to the first farm day: Adventure, the
// difficulty with the tutorial box cleared, the town, the farm shop with a seedling bought
// and its start-day button. With `continuing`, Adventure's Continue. True once the game
// screen is on top and settled.
class RoadToTheField {
public:
    RoadToTheField(TestApp& app, bool continuing) : app_(app), continuing_(continuing) {}

    bool step() {
        if (answer_new_user(app_, L"Anna", typed_)) return false;
        if (app_.frames < frame_ + 5 || !settled(app_)) return false;
        const std::string top = app_.top_name();
        if (top == vd::kGameScreenName) return running_game(app_) != nullptr;
        if (top_as<vd::NewOrContinueGameScreen>(app_)) {
            EXPECT_TRUE(continuing_) << "a first game offers no continue";
        }
        if (!verdane_game_fakes::step_from_the_main_menu(app_, false, continuing_) && !step_towards_the_field(app_, buy_))
            return false;
        frame_ = app_.frames;
        return false;
    }

private:
    TestApp& app_;
    bool continuing_;
    bool typed_ = false;
    bool buy_ = true;
    int frame_ = 0;
};

// One round of the player's clicks on the field: a bug first, then a ripe product, then a
// thirsty plant. Counts what it clicked.
struct FieldHand {
    int bug_clicks = 0, gathered = 0, watered = 0;

    void click_something(TestApp& app, vd::Farm& farm) {
        for (const auto& bug : farm.bugs())
            if (bug && bug->attackable()) {
                const auto at = bug->position();
                click_at(app, int(at.x), int(at.y));
                ++bug_clicks;
                return;
            }
        for (const auto& ridge : farm.ridges()) {
            const auto plant = ridge ? ridge->vegetation() : nullptr;
            if (!ridge || !ridge->is_installed() || !plant) continue;
            if (auto* products = plant->products(); products && products->has_product()) {
                const auto at = products->product_position(*products->products().front());
                click_at(app, int(at.x), int(at.y));
                ++gathered;
                return;
            }
            // The watering can's cursor over a thirsty plant.
            if (farm.cursor_kind(ridge->center_position()) == vd::kCursorPour) {
                click_at(app, ridge->center_position().x, ridge->center_position().y);
                ++watered;
                return;
            }
        }
    }
};

class FarmDayRoundTest : public verdane_game_fakes::GameFolderTest {
protected:
    std::unique_ptr<TestApp> make_app() {
        auto app = std::make_unique<TestApp>(game_folder_);
        write_configuration(app->app_config_path(), {{"debug/@show_load_progress", "0"}});
        return app;
    }
};

TEST_F(FarmDayRoundTest, TwoDaysArePlayedUnderTheHudWithTheMenuThePauseAndWaterBoughtBetween) {
    auto owned = make_app();
    TestApp* app = owned.get();
    app->max_frames = 40000;
    RoadToTheField road(*app, false);
    enum class Step { road, hud, menu, menu_held, pause, paused, play, between, done };
    Step step = Step::road;
    int step_frame = 0;
    // What the HUD showed as the day began.
    bool panel_shown = false, counter_hidden = false, clock_shown = false;
    int panel_mode = -1, money_shown = -1, money = -2;
    float clock_left = -1.0f, farm_left = -1.0f;
    // The menu's buttons, and the day's clock under it.
    bool menu_buttons = false, paused = false, pause_gone = false;
    float left_at_menu = -1.0f, left_under_menu = -2.0f;
    // The play.
    FieldHand hand;
    int exp_before = -1, exp_after = -1, killed_before = -1, killed_after = -1;
    std::size_t most_notes = 0;
    std::wstring sheet_text;
    bool sheet_inside = false;
    int days_ended = 0, nav_frame = 0;
    bool buy = false;
    std::string last_top;
    // The water bought between the days.
    int warnings = 0, water_before = -1, water_after = -1, money_before_water = -1, money_after_water = -1;
    app->on_frame = [&] {
        if (step == Step::done) return;
        last_top = app->top_name();
        vd::Game* game = running_game(*app);
        const auto next = [&](Step to) {
            step = to;
            step_frame = app->frames;
        };
        if (step == Step::road) {
            if (road.step()) next(Step::hud);
            return;
        }
        if (app->frames < step_frame + 10 || !game) return;
        vd::Farm* farm = game->current_farm();
        const std::string top = app->top_name();
        if (step == Step::hud) {
            vd::ItemStatControl* stats = game->item_stat_control();
            ASSERT_NE(stats, nullptr);
            panel_shown = stats->shown() && stats->is_visible();
            panel_mode = stats->mode();
            counter_hidden = !stats->days_holder().is_visible();
            clock_shown = stats->time_control().is_visible();
            clock_left = stats->time_control().time_left();
            money_shown = stats->money_holder().shown_money();
            money = game->money();
            farm_left = farm ? farm->time_left() : -1.0f;
            press_key(*app, 27);
            next(Step::menu);
        } else if (step == Step::menu) {
            auto* menu = top_as<vd::GameMenuScreen>(*app);
            if (!menu || !settled(*app)) return;
            menu_buttons = menu->save_button().is_visible() && menu->load_button().is_visible() &&
                           menu->options_button().is_visible() && menu->how_to_play_button().is_visible() &&
                           menu->exit_button().is_visible();
            left_at_menu = farm->time_left();
            next(Step::menu_held);
        } else if (step == Step::menu_held) {
            if (app->frames < step_frame + 100) return;
            left_under_menu = farm->time_left();
            press_key(*app, 27);
            next(Step::pause);
        } else if (step == Step::pause) {
            if (top != vd::kGameScreenName || !settled(*app)) return;
            app->post(platform::WM_KEYDOWN, 32);
            next(Step::paused);
        } else if (step == Step::paused) {
            if (!paused) {
                if (top != vd::kPauseScreenName || !settled(*app)) return;
                paused = true;
                // A click on the notice goes on with the day.
                click_at(*app, 512, 384);
                step_frame = app->frames;
                return;
            }
            if (top != vd::kGameScreenName || !settled(*app)) return;
            pause_gone = true;
            exp_before = game->hero_exp();
            killed_before = bugs_killed(*game);
            next(Step::play);
        } else if (step == Step::play) {
            if (top == vd::kContinueDayScreenName) {
                if (!settled(*app)) return;
                ++days_ended;
                exp_after = game->hero_exp();
                killed_after = bugs_killed(*game);
                click_on(*app, top_as<vd::ContinueDayScreen>(*app)->cancel_button());
                if (days_ended == 2) {
                    app->post(platform::WM_CLOSE);
                    next(Step::done);
                } else {
                    next(Step::between);
                }
                return;
            }
            if (auto* screen = top_as<vd::GameScreen>(*app)) {
                const auto& notes = screen->skill_up_notes();
                most_notes = std::max(most_notes, notes.size());
                // The sheet on show, once it has faded in.
                if (!notes.empty() && notes.front()->get_parent() && notes.front()->visibility() >= 1.0f &&
                    sheet_text.empty()) {
                    sheet_text = notes.front()->text().get_text();
                    const auto at = notes.front()->get_absolute_position();
                    const auto size = notes.front()->get_dimensions();
                    sheet_inside = size.width > 0 && size.height > 0 && at.x >= 0 && at.y >= 0 &&
                                   at.x + size.width <= 1024 && at.y + size.height <= 768;
                }
            }
            if (top != vd::kGameScreenName || !settled(*app) || !farm) return;
            step_frame = app->frames;
            hand.click_something(*app, *farm);
        } else if (step == Step::between) {
            // Back through the town and the farm shop to the next day.
            if (app->frames < nav_frame + 10) return;
            if (top == vd::kGameScreenName && settled(*app)) {
                next(Step::play);
            } else if (auto* warning = top_as<vd::MessageScreen>(*app)) {
                // The farm shop warns before a day with little water: the first time the
                // player answers no and buys water, then starts the day.
                if (!settled(*app)) return;
                ++warnings;
                click_on(*app, warnings == 1 ? warning->no_button() : warning->yes_button());
                nav_frame = app->frames;
            } else if (auto* water = top_as<vd::BuyWaterScreen>(*app)) {
                if (!settled(*app) || water->needs_refresh()) return;
                if (water_before < 0) {
                    water_before = farm->water_storage().water_count();
                    money_before_water = game->money();
                    click_on(*app, water->buy_all_button());
                }
                nav_frame = app->frames;
            } else if (step_towards_the_field(*app, buy)) {
                if (water_before >= 0 && water_after < 0) {
                    water_after = farm->water_storage().water_count();
                    money_after_water = game->money();
                }
                nav_frame = app->frames;
            }
        }
    };
    EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
    EXPECT_EQ(step, Step::done) << "the round stopped on " << last_top;
    // The HUD over the field.
    EXPECT_TRUE(panel_shown) << "the stat panel shows over the day";
    EXPECT_EQ(panel_mode, vd::GameScreen::kStatPanelMode);
    EXPECT_TRUE(counter_hidden) << "the day's clock stands where the day counter shows between days";
    EXPECT_TRUE(clock_shown);
    EXPECT_GT(farm_left, 0.0f);
    EXPECT_NEAR(clock_left, farm_left, 0.1f) << "the clock follows the day";
    EXPECT_EQ(money_shown, money) << "the panel shows the player's money";
    // The menu and the pause.
    EXPECT_TRUE(menu_buttons) << "save, load, options, help and exit";
    EXPECT_GT(left_at_menu, 0.0f);
    EXPECT_FLOAT_EQ(left_under_menu, left_at_menu) << "the day stands still under the menu";
    EXPECT_TRUE(paused) << "the space bar pauses";
    EXPECT_TRUE(pause_gone) << "a click goes on";
    // The play.
    EXPECT_GT(hand.bug_clicks, 0) << "bugs came to the field";
    EXPECT_GT(killed_after, killed_before) << "clicked bugs die";
    EXPECT_GT(hand.watered, 0) << "the bought plant grew thirsty and took water";
    EXPECT_GT(exp_after, exp_before) << "the day's work earns experience";
    EXPECT_EQ(days_ended, 2) << "each day's end shows its panel";
    // The water bought between the days, when the shop warned of too little.
    if (warnings > 0) {
        EXPECT_GT(water_after, water_before) << "the water bought is in the tank";
        EXPECT_LT(money_after_water, money_before_water) << "and paid";
    }
    // Five beetles killed grow the attack on beetles: the HUD's sheet tells the player.
    EXPECT_GE(most_notes, 1u) << "a skill grew over the two days";
    EXPECT_FALSE(sheet_text.empty()) << "the sheet's sentence";
    EXPECT_EQ(sheet_text.find(L"root/"), std::wstring::npos) << "a sentence, not its path";
    EXPECT_TRUE(sheet_inside) << "the sheet stands in the window";
    std::string sheet;
    for (wchar_t c : sheet_text) sheet += c < 128 ? char(c) : '?';
    std::cout << "skill-up sheet: " << sheet << '\n';
    std::cout << "bug clicks " << hand.bug_clicks << ", bugs killed " << killed_after - killed_before
              << ", products gathered " << hand.gathered << ", waterings " << hand.watered << ", experience "
              << exp_before << " -> " << exp_after << ", skill-up sheets at once " << most_notes << ", warnings "
              << warnings << ", water " << water_before << " -> " << water_after << '\n';
}

// A day left by closing the window: the game is saved on the way out, and Continue takes
// it up again on the field, on the same day with the time it had left and the plant the
// player bought, rather than beginning a new day.
TEST_F(FarmDayRoundTest, ADayLeftByClosingTheWindowIsTakenUpWhereItWas) {
    int day_left = -1, day_taken_up = -1;
    float time_left = -1.0f, time_taken_up = -1.0f;
    std::string plant_left, plant_taken_up;
    const auto round = [&](bool continuing) {
        auto owned = make_app();
        TestApp* app = owned.get();
        RoadToTheField road(*app, continuing);
        int on_field = -1;
        bool closed = false;
        app->on_frame = [&] {
            if (closed) return;
            if (on_field < 0) {
                if (road.step()) on_field = app->frames;
                return;
            }
            vd::Game* game = running_game(*app);
            vd::Farm* farm = game ? game->current_farm() : nullptr;
            ASSERT_TRUE(farm);
            // The first round plays two seconds of the day before it leaves.
            if (!continuing && app->frames < on_field + 200) return;
            std::string plants;
            for (const auto& ridge : farm->ridges())
                if (ridge && ridge->vegetation()) plants += ridge->vegetation_name() + " ";
            (continuing ? day_taken_up : day_left) = game->day();
            (continuing ? time_taken_up : time_left) = farm->time_left();
            (continuing ? plant_taken_up : plant_left) = plants;
            app->post(platform::WM_CLOSE);
            closed = true;
        };
        EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
        EXPECT_TRUE(closed) << "the round reached the field";
    };
    round(false);
    round(true);
    EXPECT_FALSE(plant_left.empty()) << "the seedling bought before the day";
    EXPECT_EQ(plant_taken_up, plant_left);
    EXPECT_EQ(day_taken_up, day_left) << "no new day begins";
    EXPECT_GT(time_left, 0.0f);
    EXPECT_NEAR(time_taken_up, time_left, 0.5f) << "the day goes on with the time it had left";
}

}  // namespace

namespace {

// The screens of the stack from the bottom, the main menu's left out.
std::vector<std::string> play_stack(TestApp& app) {
    std::vector<std::string> names;
    for (const auto& screen : app.screens()->screens())
        if (screen && screen->name() != vd::kMainMenuScreenName) names.push_back(screen->name());
    return names;
}

// A game left by closing the window in the farm shop comes back in its town, which decides
// what follows (nothing stored: the farm shop again); one left during a day comes back on
// the day's screen over its town, over the map.
TEST_F(FarmDayRoundTest, AGameLeftInTheFarmShopOrInADayIsTakenUpThereOverItsTown) {
    enum class Leave { in_shop, in_day };
    std::vector<std::vector<std::string>> taken_up;
    const auto round = [&](bool continuing, std::optional<Leave> leave) {
        auto owned = make_app();
        TestApp* app = owned.get();
        RoadToTheField road(*app, continuing);
        bool closed = false, noted = !continuing;
        int settled_at = -1;
        app->on_frame = [&] {
            if (closed) return;
            const std::string top = app->top_name();
            // The place the save brought back, once the stack has settled after Continue; the
            // hand waits meanwhile.
            const bool place = top == vd::kShopScreenFarmName || top == vd::kGameScreenName;
            if (!noted && running_game(*app)) {
                if (settled_at < 0 && settled(*app) && place) settled_at = app->frames;
                if (settled_at >= 0) {
                    if (app->frames < settled_at + 30) return;
                    taken_up.push_back(play_stack(*app));
                    noted = true;
                }
            }
            const bool in_shop = top == vd::kShopScreenFarmName && settled(*app);
            if (leave == Leave::in_shop && in_shop && noted) {
                app->post(platform::WM_CLOSE);
                closed = true;
                return;
            }
            if (road.step() && leave == Leave::in_day) {
                app->post(platform::WM_CLOSE);
                closed = true;
            }
            if (!leave && noted) {
                app->post(platform::WM_CLOSE);
                closed = true;
            }
        };
        EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
        EXPECT_TRUE(closed) << "the round reached its place";
    };
    round(false, Leave::in_shop);
    round(true, Leave::in_day);
    round(true, std::nullopt);
    const std::vector<std::vector<std::string>> expected = {
        {vd::kGlobalMapScreenName, vd::kTownScreenName, vd::kShopScreenFarmName},
        {vd::kGlobalMapScreenName, vd::kTownScreenName, vd::kGameScreenName},
    };
    EXPECT_EQ(taken_up, expected);
}

// A window closed over a screen that shows the game: the quest dialog the daisy bought
// opens over the farm shop, the bouquets screen, the farm shop and the game menu over the
// day. The screens go before the game and its farm, and the game ends cleanly (before, a
// dialog's end reached into the game already gone, and the game's tutorials kept the last
// top screen alive past the farm, whose bouquets screen's end read the farm already freed). The bouquets screen is reached
// as a player does with something to sell, by the storage's button in the farm shop; the
// product that a day would have gathered is put into the storage first, which spares the
// round two farm days.
TEST_F(FarmDayRoundTest, AWindowClosedOverAFarmScreenEndsTheGameCleanly) {
    for (const std::string place : {vd::kQuestDialogScreenName, vd::kBouquetsScreenName, vd::kShopScreenFarmName,
                                    vd::kGameMenuScreenName}) {
        SCOPED_TRACE(place);
        auto owned = make_app();
        TestApp* app = owned.get();
        app->max_frames = 3000;
        bool typed = false, stocked = false, closed = false;
        int acted = 0;
        std::vector<std::string> seedlings = {"daisy"};
        app->on_frame = [&] {
            if (closed || answer_new_user(*app, L"Anna", typed) || app->frames < acted + 10 || !settled(*app)) return;
            const std::string top = app->top_name();
            auto* dialog = top_as<vd::QuestDialogScreen>(*app);
            if (top == place && (!dialog || dialog->dialog_started())) {
                app->post(platform::WM_CLOSE);
                closed = true;
                return;
            }
            vd::Game* game = running_game(*app);
            vd::Farm* farm = game ? game->current_farm() : nullptr;
            if (place == vd::kBouquetsScreenName && top == vd::kShopScreenFarmName && farm) {
                if (!stocked) farm->inventory_manager().add(std::make_shared<vd::Product>("daisy", farm->location()));
                stocked = true;
                const auto at = farm->product_storage().center();
                verdane_game_fakes::press_count_button(*app, farm->product_storage().count_control(), at.x, at.y);
            } else if (place == vd::kGameMenuScreenName && top == vd::kGameScreenName) {
                press_key(*app, 27);
            } else if (!verdane_game_fakes::step_from_the_main_menu(*app, false, false) &&
                       !step_towards_the_field(*app, seedlings)) {
                return;
            }
            acted = app->frames;
        };
        EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
        EXPECT_TRUE(closed) << "the round reached " << place;
    }
}

}  // namespace

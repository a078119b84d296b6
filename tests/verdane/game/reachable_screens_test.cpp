// The screens a player reaches off the atlas round's road, opened as the game opens them
// from a fresh game on the sample data and looked at once they have settled: the frame
// kept as "screen_atlas/<name>.png" in the build folder, and a fault for each log line that
// names something of the screen missing and each shown control its layout never placed.
// The screen's own way back is then taken, and must lead to where the player came from.
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/logo_screens.h"
#include "platform/virtual_keys.h"
#include "platform/window_system.h"
#include "kolta/log.h"
#include "verdane/game/fakes.h"
#include "verdane/game/frame_references.h"
#include "verdane/game/road_walk.h"
#include "verdane/game/screen_checks.h"
#include "resources/app_paths.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/farm/farm.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/hud/levels_exp_control.h"
#include "verdane/screens/base/loading_screen.h"
#include "verdane/farm/ridge.h"
#include "verdane/screens/between_days/quest_holder_control.h"
#include "verdane/screens/between_days/buy_vegetation_screen.h"
#include "verdane/screens/between_days/global_map_screen.h"
#include "verdane/screens/between_days/global_shop_screens.h"
#include "verdane/screens/between_days/select_quest_screen.h"
#include "verdane/screens/between_days/sell_vegetation_screen.h"
#include "verdane/screens/between_days/shop_screen_farm.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/screens/between_days/upgrade_vegetation_screen.h"
#include "verdane/hud/buy_water_screen.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/menus/select_user_screen.h"
#include "verdane/screens/menus/new_user_screen.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/shop/water_storage.h"
#include "verdane/widgets/global_shop_items_buttons.h"
#include "verdane/screens/day/game_screen.h"
#include "verdane/screens/day/level_up_screen.h"
#include "verdane/screens/day/result_screen.h"
#include "verdane/widgets/string_button.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/universal_spot_button.h"

namespace reachable_screens_round {

namespace fs = std::filesystem;
namespace vd = kolta::verdane;
using verdane_game_fakes::Frame;
using verdane_game_fakes::TestApp;
using verdane_game_fakes::kMostFrameDifference;

// What a screen showed the player, and what was wrong with it.
struct ReachedScreen {
    bool seen = false;
    bool left = false;
    Frame frame;
    std::vector<std::string> faults;
    // The screen on top when the walk ended.
    std::string last_top;
};

// How a screen is reached from the town and left again: `open` takes one step towards it
// each settled frame while it is not on top; `leave` takes its way back once it was looked
// at; `back` names the screen the way back must lead to.
struct ScreenRoad {
    std::string name;
    std::string top;
    std::function<void(TestApp&)> open;
    std::function<void(TestApp&)> leave;
    std::string back;
    // What is done on the screen before it is looked at, a step each settled frame until
    // it answers true (none: looked at as it opens).
    std::function<bool(TestApp&)> prepare;
    // The name the first start is answered with.
    std::wstring player = L"Anna";
};

std::string joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "  " + fault + '\n';
    return text;
}

class ReachableScreensTest : public verdane_game_fakes::GameFolderTest {
protected:
    // The process keeps the user's folder of its first game (in that test's home, which is
    // gone): what an earlier road of the process saved there (profiles, the last player)
    // would make this game no first start.
    void forget_earlier_games() const {
        const fs::path product = kolta::fw::product_folder();
        const std::string homes = (fs::temp_directory_path() / "vd_game_").string();
        if (product.empty() || product.string().rfind(homes, 0) != 0 ||
            product.string().rfind(home_.string(), 0) == 0)
            return;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(product, error)) fs::remove_all(entry.path(), error);
    }

    ReachedScreen walk(const ScreenRoad& road) {
        ReachedScreen reached;
        forget_earlier_games();
        const fs::path log = verdane_game_fakes::open_log_file();
        EXPECT_FALSE(log.empty()) << "the process logs to " << kolta::log_file_name();
        if (log.empty()) return reached;
        std::uintmax_t log_at = fs::file_size(log);
        auto owned = std::make_unique<verdane_game_fakes::SettledApp>(game_folder_);
        write_configuration(owned->app_config_path(), {{"debug/@show_load_progress", "0"}});
        TestApp* app = owned.get();
        app->max_frames = 20000;
        bool typed = false, closing = false;
        int top_since = 0, acted = 0;
        std::string last_top;
        app->on_frame = [&] {
            if (closing) return;
            // The name screen is answered at once, unless it is the screen to look at.
            const bool name_to_look_at = road.top == vd::kNewUserScreenName && !reached.seen;
            if (!name_to_look_at && verdane_game_fakes::answer_new_user(*app, road.player, typed)) return;
            const std::string top = app->top_name();
            if (top != last_top) top_since = app->frames;
            last_top = top;
            if (!verdane_game_fakes::settled(*app) || app->frames < top_since + 30 || app->frames < acted + 15) return;
            acted = app->frames;
            if (reached.seen) {
                if (top == road.back) {
                    reached.left = true;
                    app->post(platform::WM_CLOSE);
                    closing = true;
                } else if (top == road.top) {
                    road.leave(*app);
                }
                return;
            }
            if (top == road.top) {
                if (verdane_game_fakes::top_still_fades(*app)) return;
                if (road.prepare && !road.prepare(*app)) return;
                reached.seen = true;
                reached.frame = {app->windows.shown_frame, app->windows.shown_width, app->windows.shown_height};
                reached.faults = verdane_game_fakes::screen_faults(*app, log, log_at);
                return;
            }
            if (verdane_game_fakes::step_from_the_main_menu(*app, false, false)) return;
            if (verdane_game_fakes::click_through_quest_dialog(*app)) return;
            road.open(*app);
        };
        vd::RunHooks hooks;
        hooks.run = [&](vd::App&) { app->Start(); };
        EXPECT_EQ(vd::run_game(std::move(owned), hooks), 0);
        reached.last_top = last_top;

        // The frame is kept beside the atlas round's and compared with its reference as theirs.
        if (reached.seen) {
            const double difference = verdane_game_fakes::compare_with_reference(
                reached.frame, "atlas_" + road.name, fs::path(KOLTA_BUILD_DIR) / "screen_atlas");
            EXPECT_GE(difference, 0.0) << "no reference atlas_" << road.name << ".png in "
                                       << verdane_game_fakes::reference_folder();
            EXPECT_LT(difference, kMostFrameDifference) << road.name << " differs from its reference";
        }
        return reached;
    }

    // The road walked, and the screen seen, free of faults and left by its own way back;
    // `unseen` and `not_left` say what went wrong in the player's words.
    void walk_and_check(const ScreenRoad& road, const std::string& unseen, const std::string& not_left) {
        const ReachedScreen reached = walk(road);
        ASSERT_TRUE(reached.seen) << unseen << "; on top: " << reached.last_top;
        EXPECT_TRUE(reached.faults.empty()) << road.name << ":\n" << joined(reached.faults);
        EXPECT_TRUE(reached.left) << not_left;
    }
};

// A click on the lost ring the town hides at (212, 540) finds it: the result screen shows
// the ring under its title, and its OK leads back to the town.
TEST_F(ReachableScreensTest, AFoundHiddenItemShowsTheResultScreenWhoseOkLeadsBackToTheTown) {
    ScreenRoad road;
    road.name = "result_screen";
    road.top = vd::kResultScreenName;
    road.back = vd::kTownScreenName;
    road.open = [](TestApp& app) {
        if (app.top_name() == vd::kTownScreenName) verdane_game_fakes::click_at(app, 214, 542);
    };
    road.leave = [](TestApp& app) {
        if (auto* result = dynamic_cast<vd::ResultScreen*>(app.screens()->top().get()))
            verdane_game_fakes::click_on(app, result->ok_button());
    };
    walk_and_check(road, "the found ring opened no result screen", "the result screen's OK did not lead back to the town");
}

void press_escape(TestApp& app) {
    app.post(platform::WM_KEYDOWN, uint64_t(platform::VK_ESCAPE));
    app.post(platform::WM_KEYUP, uint64_t(platform::VK_ESCAPE));
}

// On the farm day a click on the hero's level beside the experience bar, with no level to
// take, shows what the hero's level gives; Escape leads back to the day.
TEST_F(ReachableScreensTest, TheHerosLevelOnTheFarmDayShowsTheLevelScreenWhoseEscapeLeadsBackToTheDay) {
    ScreenRoad road;
    road.name = "level_up_screen";
    road.top = vd::kLevelUpScreenName;
    road.back = vd::kGameScreenName;
    auto buy = std::make_shared<bool>(true);
    road.open = [buy](TestApp& app) {
        if (app.top_name() != vd::kGameScreenName) {
            verdane_game_fakes::step_towards_the_field(app, *buy);
            return;
        }
        auto* session = dynamic_cast<vd::GameSession*>(app.screens_session());
        vd::Game* game = session ? session->game() : nullptr;
        vd::ItemStatControl* stats = game ? game->item_stat_control() : nullptr;
        if (stats && stats->levels_exp().hero_level_button().is_visible())
            verdane_game_fakes::click_on(app, stats->levels_exp().hero_level_button());
    };
    road.leave = press_escape;
    walk_and_check(road, "the hero's level opened no level screen", "Escape on the level screen did not lead back to the day");
}

// As a player's game starts, with the load progress shown: the logos fade in over the first
// screen and go by themselves to the main menu, and each farm screen on the way to the field
// loads under the farm's loading screen, which goes once the screen's pictures are in. The
// sample game's loads are short (a few pictures each), so each shows the changing-screen
// animation over the framework's progress bars, with a tip. Each is looked at as it shows
// (a load lasts a frame or two), with the same checks as the screens above.
TEST_F(ReachableScreensTest, TheLogosAndTheLoadsOnTheWayToTheFieldShowTheirPictures) {
    const fs::path log = verdane_game_fakes::open_log_file();
    ASSERT_FALSE(log.empty()) << "the process logs to " << kolta::log_file_name();
    std::uintmax_t log_at = fs::file_size(log);
    auto owned = std::make_unique<verdane_game_fakes::SettledApp>(game_folder_);
    write_configuration(owned->app_config_path(), {{"debug/@show_load_progress", "1"}});
    TestApp* app = owned.get();
    app->max_frames = 12000;
    std::vector<std::string> looked;
    std::map<std::string, ReachedScreen> reached;
    bool typed = false, closing = false, field = false, buy = true;
    int top_since = 0, acted = 0;
    std::string last_top;
    // The load on top, looked at once the next screen comes: the frame shown then is the last
    // one drawn with the load on top (the loop draws after this hook), which a load that ends
    // at its first update has as well. A load under the screen change's effect shows the
    // player nothing of its own: only a frame of the loading screen's black field (its lower
    // corners) is looked at.
    std::string loading_name;
    auto shows_the_load = [](const Frame& frame) {
        if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() < std::size_t(frame.width) * std::size_t(frame.height))
            return false;
        const std::size_t last_row = std::size_t(frame.height - 1) * std::size_t(frame.width);
        return (frame.pixels[last_row] & 0xFFFFFFu) == 0 && (frame.pixels[last_row + std::size_t(frame.width) - 1] & 0xFFFFFFu) == 0;
    };
    auto look = [&](const std::string& name, const Frame* frame = nullptr) {
        ReachedScreen& screen = reached[name];
        if (screen.seen) return;
        screen.seen = true;
        looked.push_back(name);
        screen.frame = frame ? *frame : Frame{app->windows.shown_frame, app->windows.shown_width, app->windows.shown_height};
        screen.faults = verdane_game_fakes::screen_faults(*app, log, log_at);
    };
    auto look_at_load = [&] {
        const Frame shown{app->windows.shown_frame, app->windows.shown_width, app->windows.shown_height};
        if (shows_the_load(shown)) look(loading_name, &shown);
        loading_name.clear();
    };
    app->on_frame = [&] {
        if (closing) return;
        const std::string top = app->top_name();
        if (top != last_top) top_since = app->frames;
        last_top = top;
        auto* screen = app->screens()->top().get();
        // The logos once the first has faded in; each load at its last frame, when the
        // screen change's effect over it is over.
        if (auto* logos = dynamic_cast<kolta::fw::LogoFaderScreen*>(screen)) {
            if (logos->phase() == 2) look("logos");
            return;
        }
        if (auto* loading = dynamic_cast<vd::LoadingScreen*>(screen)) {
            if (loading->draw_control() && !loading->groups().empty()) {
                const std::string name = "loading_" + *loading->groups().begin();
                // One load may follow another at once.
                if (!loading_name.empty() && loading_name != name) look_at_load();
                loading_name = name;
            }
            return;
        }
        if (!loading_name.empty()) look_at_load();
        if (verdane_game_fakes::answer_new_user(*app, L"Anna", typed)) return;
        if (top == vd::kGameScreenName && verdane_game_fakes::settled(*app)) {
            field = true;
            app->post(platform::WM_CLOSE);
            closing = true;
            return;
        }
        if (!verdane_game_fakes::settled(*app) || app->frames < top_since + 30 || app->frames < acted + 15) return;
        acted = app->frames;
        if (verdane_game_fakes::step_from_the_main_menu(*app, false, false)) return;
        verdane_game_fakes::step_towards_the_field(*app, buy);
    };
    vd::RunHooks hooks;
    hooks.run = [&](vd::App&) { app->Start(); };
    EXPECT_EQ(vd::run_game(std::move(owned), hooks), 0);
    EXPECT_TRUE(field) << "the round did not reach the field; on top: " << last_top;
    // The map's load shows only when its frames come slowly; the town's always does.
    const std::vector<std::string> always = {"logos", "loading_town_location_1"};
    for (const std::string& name : always)
        EXPECT_TRUE(reached[name].seen) << name << " was not seen; looked at: " << joined(looked);
    for (const std::string& name : looked) {
        const ReachedScreen& screen = reached[name];
        EXPECT_TRUE(screen.faults.empty()) << name << ":\n" << joined(screen.faults);
        if (std::find(always.begin(), always.end(), name) == always.end()) continue;
        const double difference = verdane_game_fakes::compare_with_reference(
            screen.frame, "atlas_" + name, fs::path(KOLTA_BUILD_DIR) / "screen_atlas");
        EXPECT_GE(difference, 0.0) << "no reference atlas_" << name << ".png in "
                                   << verdane_game_fakes::reference_folder();
        EXPECT_LT(difference, kMostFrameDifference) << name << " differs from its reference";
    }
}

// A click on the shown control that reads the layout node `path`. True when it clicked.
bool click_path(TestApp& app, const std::string& path) {
    if (app.hand_busy()) return false;
    kolta::fw::Control* control = verdane_game_fakes::control_at(app, path);
    if (!control) return false;
    verdane_game_fakes::click_on(app, *control);
    return true;
}

// From the town over the map to the balloonist's market: the town's way to the map, the
// balloonist, who opens the market's sign, and the sign.
void step_towards_the_market(TestApp& app) {
    const std::string top = app.top_name();
    if (top == vd::kTownScreenName) {
        click_path(app, "root/town_screen/to_global_map");
    } else if (top == vd::kGlobalMapScreenName) {
        if (!click_path(app, "root/global_map/global_shop_button"))
            click_path(app, "root/gloabl_map_screen/action_buttons/balloonist");
    }
}

// In the balloonist's market a click on an item opens its card, the price beside what the
// player holds, and Buy and Cancel under it; Cancel leads back to the market.
TEST_F(ReachableScreensTest, AnItemOfTheMarketShowsItsBuyDialogWhoseCancelLeadsBackToTheMarket) {
    ScreenRoad road;
    road.name = "global_shop_buy_item_screen";
    road.top = vd::kGlobalShopBuyItemScreenName;
    road.back = vd::kGlobalShopScreenName;
    road.open = [](TestApp& app) {
        if (auto* shop = dynamic_cast<vd::GlobalShopScreen*>(app.screens()->top().get())) {
            const auto& buttons = shop->items_control().buttons();
            if (!buttons.empty() && buttons.front() && !app.hand_busy()) verdane_game_fakes::click_on(app, *buttons.front());
            return;
        }
        step_towards_the_market(app);
    };
    road.leave = [](TestApp& app) {
        if (auto* card = dynamic_cast<vd::GlobalShopBuyItemScreen*>(app.screens()->top().get()); card && !app.hand_busy())
            verdane_game_fakes::click_on(app, card->cancel_button());
    };
    walk_and_check(road, "the market's item opened no buy dialog", "the buy dialog's Cancel did not lead back to the market");
}

// In the farm shop the water tank's button opens the water purchase: what the tank holds,
// the price of a unit, Buy and Fill up; Close leads back to the farm shop.
TEST_F(ReachableScreensTest, TheTanksButtonInTheFarmShopShowsTheWaterPurchaseWhoseCloseLeadsBackToTheShop) {
    ScreenRoad road;
    road.name = "buy_water_screen";
    road.top = vd::kBuyWaterScreenName;
    road.back = vd::kShopScreenFarmName;
    road.open = [](TestApp& app) {
        const std::string top = app.top_name();
        if (top == vd::kTownScreenName) {
            click_path(app, "root/town_screen/shop_screen_farm");
            return;
        }
        if (top != vd::kShopScreenFarmName) return;
        auto* session = dynamic_cast<vd::GameSession*>(app.screens_session());
        vd::Game* game = session ? session->game() : nullptr;
        vd::Farm* farm = game ? game->current_farm() : nullptr;
        if (!farm) return;
        auto& tank = farm->water_storage();
        verdane_game_fakes::press_count_button(app, tank.count_control(), tank.center().x, tank.center().y);
    };
    road.leave = [](TestApp& app) { click_path(app, "root/controls/buy_water/exit"); };
    walk_and_check(road, "the tank's button opened no water purchase", "the water purchase's Close did not lead back to the farm shop");
}

// In the farm shop a click on a planted ridge offers its plant for sale: the plant's
// picture and name, what it brings, Sell and Cancel; Cancel leads back to the farm shop.
// The ridge is planted on the way: a seedling bought for the first empty one.
TEST_F(ReachableScreensTest, APlantedRidgeInTheFarmShopShowsItsSaleWhoseCancelLeadsBackToTheShop) {
    ScreenRoad road;
    road.name = "sell_vegetation_screen";
    road.top = vd::kSellVegetationScreenName;
    road.back = vd::kShopScreenFarmName;
    road.open = [](TestApp& app) {
        if (app.hand_busy()) return;
        const std::string top = app.top_name();
        if (top == vd::kTownScreenName) {
            click_path(app, "root/town_screen/shop_screen_farm");
            return;
        }
        if (auto* seedlings = dynamic_cast<vd::BuyVegetationScreen*>(app.screens()->top().get())) {
            if (seedlings->entry_count() > 0) verdane_game_fakes::click_on(app, seedlings->buy_button());
            return;
        }
        if (top != vd::kShopScreenFarmName) return;
        auto* session = dynamic_cast<vd::GameSession*>(app.screens_session());
        vd::Farm* farm = session && session->game() ? session->game()->current_farm() : nullptr;
        if (!farm) return;
        for (const auto& ridge : farm->ridges())
            if (ridge && ridge->is_installed() && ridge->vegetation()) {
                const auto at = ridge->center_position();
                verdane_game_fakes::click_at(app, at.x, at.y);
                return;
            }
        verdane_game_fakes::buy_for_an_empty_ridge(app);
    };
    road.leave = [](TestApp& app) {
        if (auto* sale = dynamic_cast<vd::SellVegetationScreen*>(app.screens()->top().get()); sale && !app.hand_busy())
            verdane_game_fakes::click_on(app, sale->cancel_button());
    };
    walk_and_check(road, "the planted ridge offered no sale", "the sale's Cancel did not lead back to the farm shop");
}

// A click on the baker where he stands in the town (his small figure: with nothing ready
// to say he does not step to the front). True when it clicked.
bool talk_to_the_baker(TestApp& app) {
    auto* town = dynamic_cast<vd::TownScreen*>(app.screens()->top().get());
    if (!town || app.hand_busy()) return false;
    for (const auto& holder : town->quest_holders()) {
        if (!holder || holder->name() != "Baker" || !holder->is_visible()) continue;
        if (const auto at = verdane_game_fakes::point_on(*holder)) {
            verdane_game_fakes::click_at(app, at->x, at->y);
            return true;
        }
    }
    return false;
}

// With a daisy planted the baker waits for a pear and for the wings at once: talked to in
// the town he asks which errand the player means, one button for each; Cancel leads back
// to the town. The daisy is bought in the farm shop on the way, which then leads back.
TEST_F(ReachableScreensTest, TheBakerWithTwoErrandsShowsTheQuestChoiceWhoseCancelLeadsBackToTheTown) {
    ScreenRoad road;
    road.name = "select_quest_screen";
    road.top = vd::kSelectQuestScreenName;
    road.back = vd::kTownScreenName;
    auto planted = std::make_shared<bool>(false);
    road.open = [planted](TestApp& app) {
        if (app.hand_busy()) return;
        auto* session = dynamic_cast<vd::GameSession*>(app.screens_session());
        vd::Game* game = session ? session->game() : nullptr;
        vd::Farm* farm = game ? game->current_farm() : nullptr;
        if (farm)
            for (const auto& ridge : farm->ridges()) *planted = *planted || (ridge && ridge->vegetation());
        const std::string top = app.top_name();
        if (top == vd::kTownScreenName) {
            if (!*planted) click_path(app, "root/town_screen/shop_screen_farm");
            else
                talk_to_the_baker(app);
            return;
        }
        if (auto* seedlings = dynamic_cast<vd::BuyVegetationScreen*>(app.screens()->top().get())) {
            if (seedlings->entry_count() > 0) verdane_game_fakes::click_on(app, seedlings->buy_button());
            return;
        }
        if (top != vd::kShopScreenFarmName) return;
        if (*planted)
            verdane_game_fakes::back_to_the_town(app);
        else
            verdane_game_fakes::buy_for_an_empty_ridge(app);
    };
    road.leave = [](TestApp& app) {
        if (auto* choice = dynamic_cast<vd::SelectQuestScreen*>(app.screens()->top().get()); choice && !app.hand_busy())
            click_path(app, "root/select_quest_screen/cancel_button");
    };
    walk_and_check(road, "the baker offered no choice of quests", "the quest choice's Cancel did not lead back to the town");
}

// A bud bought in the farm shop opens on the field within half a minute of the day, the
// beetles kept off it meanwhile: a click on it, once it waits, offers the daisy and the
// tulip it can grow into, each its picture over its name, the first chosen; OK takes the
// choice and leads back to the day.
TEST_F(ReachableScreensTest, AWaitingBudOnTheFieldShowsTheUpgradeChoiceWhoseOkLeadsBackToTheDay) {
    ScreenRoad road;
    road.name = "upgrade_vegetation_screen";
    road.top = vd::kUpgradeVegetationScreenName;
    road.back = vd::kGameScreenName;
    auto seedlings = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"bud"});
    auto work = std::make_shared<verdane_game_fakes::FieldWork>();
    road.open = [seedlings, work](TestApp& app) {
        if (app.top_name() != vd::kGameScreenName) {
            verdane_game_fakes::step_towards_the_field(app, *seedlings);
            return;
        }
        auto* session = dynamic_cast<vd::GameSession*>(app.screens_session());
        vd::Farm* farm = session && session->game() ? session->game()->current_farm() : nullptr;
        if (!farm || app.hand_busy()) return;
        for (const auto& ridge : farm->ridges())
            if (ridge && ridge->vegetation() && ridge->vegetation()->upgrade_choice()) {
                const auto at = ridge->center_position();
                verdane_game_fakes::click_at(app, at.x, at.y);
                return;
            }
        verdane_game_fakes::tend_the_field(app, *farm, *work);
    };
    road.leave = [](TestApp& app) {
        if (auto* choice = dynamic_cast<vd::UpgradeVegetationScreen*>(app.screens()->top().get()); choice && !app.hand_busy())
            verdane_game_fakes::click_on(app, choice->ok_button());
    };
    walk_and_check(road, "the waiting bud offered no choice of its kinds", "the choice's OK did not lead back to the day");
}

// The first start asks the new player's name before anything else: the screen is looked at
// with the name typed, which shows in its box over the box's picture (no ground of the
// field's own); Enter leads on to the main menu.
TEST_F(ReachableScreensTest, TheFirstStartShowsTheNameScreenWithTheTypedNameWhoseEnterLeadsToTheMainMenu) {
    ScreenRoad road;
    road.name = "new_user_screen";
    road.top = vd::kNewUserScreenName;
    road.back = vd::kMainMenuScreenName;
    road.open = [](TestApp&) {};
    auto box = std::make_shared<std::array<int, 4>>();
    road.prepare = [box](TestApp& app) {
        auto* screen = dynamic_cast<vd::NewUserScreen*>(app.screens()->top().get());
        if (!screen) return false;
        if (!screen->name_box().get_text().empty()) return true;
        for (wchar_t c : std::wstring(L"Anna")) app.post(platform::WM_CHAR, uint64_t(c));
        const auto at = screen->box_frame().get_absolute_position();
        const auto size = screen->box_frame().get_dimensions();
        *box = std::array<int, 4>{at.x, at.y, size.width, size.height};
        return false;
    };
    road.leave = [](TestApp& app) {
        app.post(platform::WM_KEYDOWN, 13);
        app.post(platform::WM_KEYUP, 13);
    };
    const ReachedScreen reached = walk(road);
    ASSERT_TRUE(reached.seen) << "the first start showed no name screen; on top: " << reached.last_top;
    EXPECT_TRUE(reached.faults.empty()) << road.name << ":\n" << joined(reached.faults);
    EXPECT_TRUE(reached.left) << "Enter after the name did not lead to the main menu";
    // Inside the picture's rim: the letters' dark ink, and no white ground.
    const auto [left, top, width, height] = *box;
    ASSERT_GT(width, 20);
    ASSERT_GT(height, 20);
    int ink = 0, white = 0;
    for (int y = top + 8; y < top + height - 8; ++y)
        for (int x = left + 8; x < left + width - 8; ++x) {
            const std::uint32_t p = reached.frame.pixels[static_cast<std::size_t>(y * reached.frame.width + x)];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r < 120 && g < 100 && b < 80) ++ink;
            if ((p & 0xFFFFFF) == 0xFFFFFF) ++white;
        }
    EXPECT_GT(ink, 40) << "the typed name does not show in its box";
    EXPECT_EQ(white, 0) << "the name box draws a white ground over its picture";
}

// The widest name the name screen takes (it stops typing at the box's width): the main
// menu's change-the-player plank holds it with its words; the plank leads to the players.
TEST_F(ReachableScreensTest, TheMainMenuKeepsTheWidestNameOnItsChangeThePlayerPlankWhichLeadsToThePlayers) {
    ScreenRoad road;
    road.name = "main_menu_widest_name";
    road.top = vd::kMainMenuScreenName;
    road.back = vd::kSelectUserScreenName;
    road.player = std::wstring(40, L'W');
    road.open = [](TestApp&) {};
    road.leave = [](TestApp& app) {
        if (!app.hand_busy()) click_path(app, "root/main_menu/logoff");
    };
    walk_and_check(road, "the first start did not lead to the main menu", "the change-the-player plank did not lead to the players");
}

}  // namespace reachable_screens_round

// The road a new player takes, played by the player's hand in this process on the game's
// own data, with the log read afterwards: a first start in a fresh home folder, a new
// profile, Adventure, the difficulty, the starting town over the map, the farm shop with a
// seedling bought, the first farm day with its tutorial, the plants watered, bugs clicked
// and products gathered, the day's end, the town and the farm shop again and the next day. Nothing
// on the way may be missing: no picture, no text shown as its path, no 3-D animation and
// no sound that fails to load; and the places the player passes look as they did (frames
// beside small references kept with the tests).
#include "verdane/game/app/verdane_app.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/fakes.h"
#include "verdane/game/frame_references.h"
#include "verdane/game/road_walk.h"
#include "verdane/game/state/game.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/game/state/game_session.h"
#include "verdane/mini_games/fly_catcher_control.h"
#include "verdane/mini_games/hidden_mini_game_screens.h"
#include "verdane/mini_games/mini_game_screen.h"
#include "verdane/screens/between_days/bouquets_screen.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/screens/between_days/quest_screen.h"
#include "verdane/screens/trophies/trophy_screen.h"
#include "verdane/screens/day/choice_buttons.h"
#include "verdane/screens/day/continue_day_screen.h"
#include "verdane/screens/day/game_screen.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/menus/select_difficult_screen.h"
#include "verdane/screens/between_days/shop_screen_farm.h"
#include "verdane/shop/water_storage.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/screens/help/tutorial_screen.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

namespace fs = std::filesystem;

using verdane_game_fakes::answer_new_user;
using verdane_game_fakes::click_on;
using verdane_game_fakes::settled;
using verdane_game_fakes::step_towards_the_field;
using verdane_game_fakes::TestApp;

// What the log says when something the road shows is missing from the game's data.
const std::vector<std::string> kMissingMarks = {
    "Image resource not found", "Sound resource not found", "Font resource not found",
    "Failed to load image",     "Failed to load sound",     "Failed to load font",
    "Skin text not found",      "can't load sound",         "can't load animation",
    " not found!",
};

// The file the process's log is written to: an entry is written first, so that the log
// has opened its file, which is then found among the process's open files.
// The lines of the log that name something missing.
std::vector<std::string> missing_lines(const std::string& log) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        for (const auto& mark : kMissingMarks)
            if (line.find(mark) != std::string::npos) {
                found.push_back(line);
                break;
            }
    return found;
}

// Each named frame the round kept, beside its reference; the frames are written into
// `work`/frames for a look.
void expect_like_references(const std::map<std::string, verdane_game_fakes::Frame>& frames,
                            const std::vector<std::string>& names, const fs::path& work) {
    for (const std::string& name : names) {
        const auto kept = frames.find(name);
        if (kept == frames.end()) {
            ADD_FAILURE() << "the road showed no " << name;
            continue;
        }
        const double difference = verdane_game_fakes::compare_with_reference(kept->second, name, work / "frames");
        std::cout << name << " lies " << difference << " from its reference\n";
        EXPECT_GE(difference, 0.0) << "no reference " << name << ".png in " << verdane_game_fakes::reference_folder();
        EXPECT_LT(difference, verdane_game_fakes::kMostFrameDifference)
            << name << " differs from its reference: see " << (work / "frames" / (name + ".png"));
    }
}

// The log lines that name something missing, one a line; empty when none does.
std::string listed(const std::vector<std::string>& missing) {
    std::string text;
    for (const auto& line : missing) text += line + '\n';
    return text;
}

class RoadLogTest : public verdane_game_fakes::GameFolderTest {};

void click_at(TestApp& app, kolta::verdane::PointI at) { verdane_game_fakes::click_at(app, at.x, at.y); }

TEST_F(RoadLogTest, TheFirstTwoFarmDaysOfANewGameLogNothingMissing) {
    const fs::path work = fs::current_path();
    const fs::path log = verdane_game_fakes::open_log_file();
    ASSERT_FALSE(log.empty()) << "the process logs to " << kolta::log_file_name();
    const std::uintmax_t start = fs::file_size(log);

    auto owned = std::make_unique<TestApp>(game_folder_);
    write_configuration(owned->app_config_path(), {{"debug/@show_load_progress", "0"}});
    TestApp* app = owned.get();
    app->max_frames = 40000;
    enum class Step { menu, difficulty, first_day, day_over, second_day, done };
    Step step = Step::menu;
    bool typed = false, buy = true;
    int step_frame = 0, nav_frame = 0, tutorial_clicks = 0, watered = 0, bug_clicks = 0,
        gathered = 0, ends = 0;
    int first_day = -1, second_day = -1;
    // The first day's tank as the player first sees it: its capacity and its water.
    int tank_capacity = -1, tank_water = -1;
    std::string last_top;
    int top_since = 0;
    // The frames the player saw on the way, by the place: each the first once it settled.
    std::map<std::string, verdane_game_fakes::Frame> frames;
    const auto keep_frame = [&](const std::string& name) {
        if (frames.count(name) || app->windows.shown_frame.empty()) return;
        frames[name] = {app->windows.shown_frame, app->windows.shown_width, app->windows.shown_height};
    };
    // The way from the town to a farm day, with a seedling bought on the first visit to the
    // farm shop.
    const auto walk_to_the_field = [&] {
        if (app->frames >= nav_frame + 10 && step_towards_the_field(*app, buy)) nav_frame = app->frames;
    };
    app->on_frame = [&] {
        if (step == Step::done || answer_new_user(*app, L"Anna", typed)) return;
        auto* session = dynamic_cast<kolta::verdane::GameSession*>(app->screens_session());
        kolta::verdane::Game* game = session ? session->game() : nullptr;
        const std::string top = app->top_name();
        // A screen is drawn in the frames after the one that brought it, once its pictures
        // have come: the player looks at it a moment before clicking, and its frame is kept.
        if (top != last_top) top_since = app->frames;
        last_top = top;
        const bool seen = app->frames > top_since + 10;
        if (step == Step::menu) {
            auto* menu = dynamic_cast<kolta::verdane::MainMenuScreen*>(app->screens()->top().get());
            // The menu is kept once the first start's name dialog has faded out over it.
            if (!menu || !settled(*app) || app->frames < top_since + 10) return;
            keep_frame(kolta::verdane::kMainMenuScreenName);
            click_on(*app, *menu->button("adventure"));
            step = Step::difficulty;
        } else if (step == Step::difficulty) {
            if (top != kolta::verdane::kSelectDifficultScreenName || !settled(*app) || !seen) return;
            keep_frame(top);
            auto* screen = dynamic_cast<kolta::verdane::SelectDifficultScreen*>(app->screens()->top().get());
            EXPECT_TRUE(screen->tutorial_box().is_checked()) << "a newcomer gets the tutorial";
            click_on(*app, screen->casual_button());
            step = Step::first_day;
        } else if (step == Step::first_day || step == Step::second_day) {
            kolta::verdane::Farm* farm = game ? game->current_farm() : nullptr;
            if (top == kolta::verdane::kContinueDayScreenName) {
                if (!settled(*app)) return;
                ++ends;
                if (step == Step::first_day) {
                    first_day = game ? game->day() : -1;
                    auto* panel = dynamic_cast<kolta::verdane::ContinueDayScreen*>(app->screens()->top().get());
                    click_on(*app, panel->cancel_button());
                    step = Step::day_over;
                } else {
                    app->post(platform::WM_CLOSE);
                    step = Step::done;
                }
            } else if (top == kolta::verdane::kTutorialScreenName) {
                // The tutorial's step over the first ridge, once it has faded in: its
                // balloon's close button lets the farm be played.
                auto* tutorial = dynamic_cast<kolta::verdane::TutorialScreen*>(app->screens()->top().get());
                if (!settled(*app) || app->frames < step_frame + 10 || !tutorial || !tutorial->close_button())
                    return;
                step_frame = app->frames;
                click_on(*app, *tutorial->close_button());
                ++tutorial_clicks;
            } else if (top == kolta::verdane::kGameScreenName && farm && settled(*app)) {
                if (app->frames < step_frame + 10) return;
                step_frame = app->frames;
                keep_frame("farm_day");
                if (tank_capacity < 0) {
                    tank_capacity = farm->water_storage().capacity();
                    tank_water = farm->water_storage().water_count();
                }
                // Each round of clicks: the bugs first, then the plants (a thirsty plant takes
                // water, a ripe product is gathered).
                for (const auto& bug : farm->bugs())
                    if (bug && bug->attackable()) {
                        const auto at = bug->position();
                        click_at(*app, {int(at.x), int(at.y)});
                        ++bug_clicks;
                        return;
                    }
                for (const auto& ridge : farm->ridges()) {
                    const auto plant = ridge ? ridge->vegetation() : nullptr;
                    if (!ridge->is_installed() || !plant) continue;
                    if (auto* products = plant->products(); products && products->has_product()) {
                        const auto at = products->product_position(*products->products().front());
                        click_at(*app, {int(at.x), int(at.y)});
                        ++gathered;
                        return;
                    }
                    if (farm->cursor_kind(ridge->center_position()) == kolta::verdane::kCursorPour) {
                        click_at(*app, ridge->center_position());
                        ++watered;
                        return;
                    }
                }
            } else if (top != kolta::verdane::kGameScreenName) {
                if (!seen) return;
                if (settled(*app) && (top == kolta::verdane::kTownScreenName || top == kolta::verdane::kShopScreenFarmName))
                    keep_frame(top);
                walk_to_the_field();
            }
        } else if (step == Step::day_over) {
            // The day's end leads back to the town; the farm shop's start-day button begins
            // the next day.
            if (top == kolta::verdane::kGameScreenName && game && game->day() > first_day) {
                second_day = game->day();
                step = Step::second_day;
            } else if (top != kolta::verdane::kGameScreenName && top != kolta::verdane::kContinueDayScreenName) {
                walk_to_the_field();
            }
        }
    };
    kolta::verdane::RunHooks hooks;
    hooks.run = [&](kolta::verdane::App&) { app->Start(); };
    EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);

    EXPECT_EQ(step, Step::done) << "the round ends at the second day's end, not on " << last_top;
    EXPECT_GT(tutorial_clicks, 0) << "the first day's tutorial runs";
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(second_day, first_day + 1);
    // The farm's keys reach the running game: the tank's first level holds ten units, a new
    // game brings eight.
    EXPECT_EQ(tank_capacity, 10);
    EXPECT_EQ(tank_water, 8);
    // Written for the log's reader: how much of the farm the round touched.
    std::cout << "tutorial clicks " << tutorial_clicks << ", waterings " << watered << ", bug clicks "
              << bug_clicks << ", products gathered " << gathered << '\n';

    const std::string text = verdane_game_fakes::read_log_from(log, start);
    EXPECT_NE(text.find("Global map: day"), std::string::npos) << "the round's log is read";
    const auto missing = missing_lines(text);
    EXPECT_FALSE(buy) << "the first visit to the farm shop buys a seedling";
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing on the road:\n" << listed(missing);

    // The places look as they did: each frame beside its small reference.
    expect_like_references(frames,
                           {kolta::verdane::kMainMenuScreenName, kolta::verdane::kSelectDifficultScreenName,
                            kolta::verdane::kTownScreenName, kolta::verdane::kShopScreenFarmName, "farm_day"},
                           work);
}

namespace vd = kolta::verdane;
using verdane_game_fakes::SettledApp;

// What the first start left in the saved game and what the second found again.
struct Standing {
    int day = -1, money = -1, exp = -1, bouquets_sold = -1;
    bool garden_saved = false;
    std::string top;
    bool operator==(const Standing&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Standing& s) {
    return out << "day " << s.day << ", money " << s.money << ", experience " << s.exp << ", bouquets sold "
               << s.bouquets_sold << (s.garden_saved ? ", the garden saved" : "") << ", on " << s.top;
}

// The rest of the road, from a new game by the player's hand alone: two tulips and a daisy
// bought, a day played and its pears gathered; in the town a bouquet is sold in the bouquet
// shop, the baker takes a pear and asks for help, and is put off ("Not now."); back in the
// town from the farm shop he keeps quiet until he is talked to, then asks again; the
// fly-catcher is won by clicks on the bugs it wants and the hidden-object game
// "hidden_object_1" by clicks on its things, and the baker thanks and pays at once; a second
// day is played. The game is saved from the game menu into the first slot and the window
// closed; the next start's Adventure and Continue find the game where it was. Both mini
// games look as they did, and the log names nothing missing.
TEST_F(RoadLogTest, TheBakersQuestWithBothMiniGamesABouquetSoldAndTheSavedGameTakenUpAgain) {
    const fs::path work = fs::current_path();
    const fs::path log = verdane_game_fakes::open_log_file();
    ASSERT_FALSE(log.empty()) << "the process logs to " << kolta::log_file_name();
    const std::uintmax_t start = fs::file_size(log);

    std::map<std::string, verdane_game_fakes::Frame> frames;
    std::vector<std::string> tops;
    Standing saved, found;
    int days_ended = 0, fly_clicks = 0, bouquets_sold = 0;
    std::vector<std::string> things_found;
    std::string after_win;
    bool saving_done = false, put_off = false;
    // Put off, the baker keeps quiet until he is talked to again.
    bool talked_since_put_off = false, asked_unbidden = false;
    const auto round = [&](bool continuing) {
        auto owned = std::make_unique<SettledApp>(game_folder_);
        ASSERT_NO_FATAL_FAILURE(write_configuration(owned->app_config_path(), {{"debug/@show_load_progress", "0"}}));
        SettledApp* app = owned.get();
        app->max_frames = continuing ? 6000 : 30000;
        bool typed = false, closed = false;
        int acted = 0, top_since = 0;
        std::string last_top;
        std::vector<std::string> seedlings = {"tulip", "tulip", "daisy"};
        verdane_game_fakes::FieldWork work_done;
        verdane_game_fakes::BouquetHand bouquet_hand;
        const auto keep_frame = [&](const std::string& name) {
            if (frames.count(name) || app->windows.shown_frame.empty()) return;
            frames[name] = {app->windows.shown_frame, app->windows.shown_width, app->windows.shown_height};
        };
        const auto standing = [&](vd::Game& game) {
            Standing s;
            s.day = game.day();
            s.money = game.money();
            s.exp = game.hero_exp();
            s.bouquets_sold = game.current_farm() ? game.current_farm()->bouquets_sold() : -1;
            s.garden_saved = game.have_mark("garden_saved");
            s.top = app->top_name();
            return s;
        };
        app->on_frame = [&] {
            if (closed || answer_new_user(*app, L"Anna", typed)) return;
            const std::string top = app->top_name();
            if (top != last_top) {
                auto* played = app->session() ? app->session()->game() : nullptr;
                // The baker's request left with "Not now.": he asks again when talked to.
                if (played && last_top == vd::kQuestDialogScreenName && played->have_mark("pear_delivered") &&
                    !played->have_mark("flies_promised"))
                    put_off = true;
                if (played && put_off && top == vd::kQuestDialogScreenName && !played->have_mark("flies_promised") &&
                    !talked_since_put_off)
                    asked_unbidden = true;
                // The baker thanks the player as soon as the second mini game is won (a
                // level its reward earns may show its screens first).
                if (played && played->have_mark("garden_saved") && after_win.empty() &&
                    top != vd::kHiddenMiniGameScreenName && top != vd::kTownScreenName && top != "perks_screen" &&
                    top != "level_up_screen" && top != "skill_up_screen")
                    after_win = top;
                tops.push_back(top);
                top_since = app->frames;
                last_top = top;
            }
            if (app->frames < acted + 30 || app->frames < top_since + 10 || !settled(*app)) return;
            auto* session = app->session();
            vd::Game* game = session ? session->game() : nullptr;
            const auto screen = app->screens()->top().get();
            const auto act = [&] { acted = app->frames; };
            if (continuing && game && top == vd::kTownScreenName) {
                found = standing(*game);
                app->post(platform::WM_CLOSE);
                closed = true;
                return;
            }
            if (verdane_game_fakes::step_from_the_main_menu(*app, false, continuing)) return act();
            if (dynamic_cast<vd::QuestDialogScreen*>(screen)) {
                // The first time the baker asks for help, the player puts him off.
                const bool decline = game && game->have_mark("pear_delivered") && !put_off;
                if (verdane_game_fakes::click_through_quest_dialog(*app, decline)) act();
                return;
            }
            if (auto* mini = dynamic_cast<vd::MiniGameScreen*>(screen)) {
                auto* fly = dynamic_cast<vd::FlyCathcerMiniGameControl*>(&mini->mini_game());
                ASSERT_TRUE(fly) << "the baker's first task is the fly-catcher, not " << mini->name();
                if (const auto at = verdane_game_fakes::wanted_bug(*fly)) {
                    // The meadow once its first bugs have been caught.
                    if (fly_clicks >= 2) keep_frame("fly_catcher");
                    verdane_game_fakes::click_at(*app, at->x, at->y);
                    ++fly_clicks;
                    act();
                }
                return;
            }
            if (top == vd::kHiddenMiniGameScreenName) {
                if (auto* scene = app->scene()) {
                    int x = 0, y = 0;
                    if (verdane_game_fakes::shown_at(*scene, "carrot", x, y)) keep_frame("hidden_object_1");
                    if (verdane_game_fakes::find_a_hidden_thing(*app, *scene, {"carrot", "watering_can"}, things_found))
                        act();
                }
                return;
            }
            if (auto* shop = dynamic_cast<vd::BouquetsScreen*>(screen)) {
                keep_frame(vd::kBouquetsScreenName);
                if (shop->farm().bouquets_sold() > bouquets_sold) bouquets_sold = shop->farm().bouquets_sold();
                if (bouquets_sold == 0 && verdane_game_fakes::serve_a_bouquet(*app, *shop, bouquet_hand)) return act();
                click_on(*app, shop->exit_button());
                return act();
            }
            // A level reached is spent on the skill in focus.
            if (auto* level_up = dynamic_cast<vd::LevelUpChoiceScreen*>(screen)) {
                click_on(*app, level_up->ok_button());
                return act();
            }
            if (auto* trophy = dynamic_cast<vd::TrophyScreen*>(screen)) {
                click_on(*app, trophy->ok_button());
                return act();
            }
            // The quest list a click of the field's quest notice opened is read and closed.
            if (auto* quests = dynamic_cast<vd::QuestScreen*>(screen)) {
                click_on(*app, quests->ok_button());
                return act();
            }
            if (auto* panel = dynamic_cast<vd::ContinueDayScreen*>(screen)) {
                ++days_ended;
                click_on(*app, panel->cancel_button());
                return act();
            }
            if (top == vd::kGameScreenName && game && game->current_farm()) {
                if (verdane_game_fakes::tend_the_field(*app, *game->current_farm(), work_done)) act();
                return;
            }
            if (!game) return;
            // The road's end: the quest paid, a bouquet sold and two days played, the game is
            // saved from the town into the first slot and the window closed.
            const bool road_done = game->have_mark("garden_saved") && bouquets_sold > 0 && days_ended >= 2;
            if (road_done && !saving_done) {
                if (top == vd::kTownScreenName) saved = standing(*game);
                if (verdane_game_fakes::step_towards_a_saved_slot(*app, 0, saving_done)) act();
                return;
            }
            if (road_done && top == vd::kTownScreenName) {
                app->post(platform::WM_CLOSE);
                closed = true;
                return;
            }
            // Put off, the baker is looked for in the town: the farm shop leads back there.
            if (put_off && !game->have_mark("flies_promised") && verdane_game_fakes::back_to_the_town(*app))
                return act();
            if (verdane_game_fakes::talk_to_the_quest_holder(*app)) {
                talked_since_put_off = put_off;
                return act();
            }
            if (verdane_game_fakes::step_towards_the_field(*app, seedlings)) act();
        };
        kolta::verdane::RunHooks hooks;
        hooks.run = [&](kolta::verdane::App&) { app->Start(); };
        EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
        std::string seen;
        for (const auto& name : tops) seen += name + " ";
        EXPECT_TRUE(closed) << "the round " << (continuing ? "after the restart" : "of the road")
                            << " did not reach its end; tops: " << seen;
        std::cout << "bug clicks " << work_done.bug_clicks << ", gathered "
                  << work_done.gathered << ", watered " << work_done.watered << "\n";
        tops.clear();
    };
    ASSERT_NO_FATAL_FAILURE(round(false));
    EXPECT_TRUE(saving_done) << "the game was saved into the first slot";
    EXPECT_GT(fly_clicks, 0);
    EXPECT_EQ(things_found, (std::vector<std::string>{"carrot", "watering_can"}));
    EXPECT_GT(bouquets_sold, 0);
    EXPECT_TRUE(put_off) << "the baker's request was put off once";
    EXPECT_FALSE(asked_unbidden) << "the baker, put off, asked again before he was talked to";
    EXPECT_EQ(after_win, vd::kQuestDialogScreenName) << "the baker's thanks follow the won game";
    ASSERT_NO_FATAL_FAILURE(round(true));
    std::cout << "saved: " << saved << "\nfound: " << found << "\n";
    EXPECT_TRUE(saved.garden_saved);
    EXPECT_EQ(found, saved) << "the continued game stands where it was saved";

    const auto missing = missing_lines(verdane_game_fakes::read_log_from(log, start));
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing on the road:\n" << listed(missing);

    expect_like_references(frames, {"fly_catcher", "hidden_object_1", vd::kBouquetsScreenName}, work);
}

}  // namespace

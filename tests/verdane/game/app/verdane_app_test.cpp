// The farm game's application as the player meets it, in this process: the game's data
// paks, the scripted window system and clock, a fresh home folder. A plain start reaches
// the main menu with the skin's title, the icon and the drawn cursor; survey mode, the
// end of the loop and an error in it behave as the start-up promises; a new game takes
// the road from the map through the town and the farm shop into a farm day and back.
#include "verdane/game/app/verdane_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fw_game/gui/game_screen_system.h"
#include "kolta/screens/screen_system.h"
#include "platform/win_messages.h"
#include "kolta/fw/gui/controls/control.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/fakes.h"
#include "verdane/game/road_walk.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/profiles/user_options.h"
#include "verdane/game/profiles/users.h"
#include "kolta/failures/crash_dump.h"
#include "resources/app_paths.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/web_statistics.h"
#include "verdane/game/state/game_starters.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/state/tutorial_starter.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/screens/grm_loading_screen.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "verdane/samples/pictures/sample_main_menu.h"
#include "verdane/samples/pictures/sample_town.h"
#include "verdane/screens/between_days/buy_vegetation_screen.h"
#include "verdane/screens/day/continue_day_screen.h"
#include "verdane/screens/day/game_screen.h"
#include "verdane/screens/between_days/global_map_screen.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/trophies/trophy_room_screen.h"
#include "verdane/screens/menus/options_screen.h"
#include "verdane/screens/help/how_to_play_screen.h"
#include "verdane/screens/menus/credits_screen.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/between_days/shop_screen_farm.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/screens/help/tutorial_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/menus/new_user_screen.h"
#include "verdane/screens/menus/select_difficult_screen.h"
#include "verdane/widgets/universal_spot_button.h"
#include "verdane/widgets/string_button.h"

namespace {

namespace fs = std::filesystem;

using verdane_game_fakes::answer_new_user;
using verdane_game_fakes::click_on;
using verdane_game_fakes::read_quest_dialog;
using verdane_game_fakes::settled;
using verdane_game_fakes::step_towards_the_field;
using verdane_game_fakes::TestApp;

class VerdaneAppTest : public verdane_game_fakes::GameFolderTest {
protected:
    // A profile that logs in at the start, so that the main menu comes up alone.
    static void make_profile(const std::wstring& name) {
        kolta::verdane::Users users(kolta::verdane::profiles_folder());
        auto user = users.create_user(name);
        users.save_user(user);
        users.set_last_user(name);
    }
    std::unique_ptr<TestApp> make_app(const std::vector<std::pair<std::string, std::string>>& values = {}) {
        auto app = std::make_unique<TestApp>(game_folder_);
        write_configuration(app->app_config_path(), values);
        return app;
    }
};

// The plain field at the bottom of the main menu's background picture.
constexpr uint32_t kMenuField = kolta::verdane::kMainMenuFieldColor;

uint32_t pixel(const platform_test::FakeWindowSystem& windows, int x, int y) {
    return windows.shown_frame[std::size_t(y) * std::size_t(windows.shown_width) + std::size_t(x)];
}

int red(uint32_t argb) { return int((argb >> 16) & 0xFF); }

constexpr const char* kMenu = kolta::verdane::kMainMenuScreenName;

template <class Screen>
Screen* top_as(TestApp& app) {
    return dynamic_cast<Screen*>(app.screens()->top().get());
}

std::vector<std::string> stack_names(TestApp& app) {
    std::vector<std::string> names;
    for (const auto& screen : app.screens()->screens()) names.push_back(screen->name());
    return names;
}

bool in_stack(TestApp& app, const std::string& name) {
    const auto names = stack_names(app);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether two colours differ by at most a few steps in each channel, as drawing a picture
// through the animation renderer may round them.
bool close_colours(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 4) return false;
    return true;
}

// Pixels of the box whose colour is not the colour given (by default the menu's field).
int marked_pixels(const platform_test::FakeWindowSystem& windows, int x0, int y0, int x1, int y1,
                  uint32_t colour = kMenuField) {
    int marked = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) marked += !close_colours(pixel(windows, x, y), colour);
    return marked;
}

// Pixels of the box in the given colour.
int pixels_of(const platform_test::FakeWindowSystem& windows, int x0, int y0, int x1, int y1, uint32_t colour) {
    return (x1 - x0) * (y1 - y0) - marked_pixels(windows, x0, y0, x1, y1, colour);
}

// The main menu's options, guide, trophy room and version each open their screen in the
// built game, which the menu comes back from.
TEST_F(VerdaneAppTest, TheMenusOptionsGuideTrophyRoomAndVersionOpenTheirScreens) {
    make_profile(L"Anna");
    auto owned = make_app({{"debug/@show_load_progress", "0"}});
    TestApp* app = owned.get();
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"options", kolta::verdane::kOptionsScreenName},
        {"how_to_play", kolta::verdane::kHowToPlayScreenName},
        {"trophy_room", kolta::verdane::kTrophyRoomScreenName},
        {"version", kolta::verdane::kCreditsScreenName}};
    std::vector<std::string> opened;
    std::size_t next = 0;
    int step_frame = 0;
    bool quit_asked = false;
    app->on_frame = [&] {
        if (quit_asked || app->frames < step_frame + 5 || !settled(*app)) return;
        // The loading screen stays until the screen below it has its resources.
        if (top_as<kolta::fw::GrmLoadingScreen>(*app)) return;
        if (auto* menu = top_as<kolta::verdane::MainMenuScreen>(*app)) {
            if (menu->control().has_running_visibility_effect()) return;
            if (next == buttons.size()) {
                app->post(platform::WM_CLOSE);
                quit_asked = true;
                return;
            }
            click_on(*app, *menu->button(buttons[next++].first));
        } else {
            // The screen the button opened is noted and put away by hand.
            opened.push_back(app->top_name());
            app->screens()->pop(app->screens()->top().get());
        }
        step_frame = app->frames;
    };
    kolta::verdane::RunHooks hooks;
    hooks.run = [&](kolta::verdane::App&) { app->Start(); };
    EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
    std::vector<std::string> expected;
    for (const auto& [button, screen] : buttons) expected.push_back(screen);
    EXPECT_EQ(opened, expected);
}

TEST_F(VerdaneAppTest, APlainStartShowsTheMainMenuWithTheTitleAndTheDrawnCursorAndACloseEndsIt) {
    make_profile(L"Anna");
    auto owned = make_app();
    TestApp* app = owned.get();
    int menu_frame = -1, moved_frame = -1, faded_frame = -1;
    bool difficulty_current = false, shut_down = false, typed = false;
    int title_pixels = 0, cursor_pixels = 0, cursor_red = 0, empty_pixels = -1;
    std::string disabled_buttons;
    app->on_frame = [&] {
        difficulty_current = difficulty_current || kolta::verdane::has_current_difficult();
        if (menu_frame < 0) {
            if (answer_new_user(*app, L"Anna", typed)) return;
            // The logos and the profile screens leave the main menu alone on the stack.
            if (app->top_name() != kMenu || app->screens()->screens().size() != 1) return;
            menu_frame = app->frames;
            app->post(platform::WM_MOUSEMOVE, 0, platform::make_lparam(100, 600));
            return;
        }
        if (moved_frame < 0 && app->cursor_ctrl().position().x == 100) moved_frame = app->frames;
        if (moved_frame < 0 || app->frames < moved_frame + 5) return;
        // The menu fades in when it is shown: the picture is read once the fade is over.
        auto* menu = dynamic_cast<kolta::verdane::MainMenuScreen*>(app->screens()->top().get());
        if (menu && menu->control().has_running_visibility_effect()) return;
        if (faded_frame < 0) faded_frame = app->frames;
        if (app->frames < faded_frame + 2) return;
        if (empty_pixels < 0 && !app->windows.shown_frame.empty()) {
            title_pixels = pixels_of(app->windows, 312, 200, 712, 260, kolta::verdane::kMainMenuTitleGold);
            cursor_pixels = marked_pixels(app->windows, 100, 600, 124, 624);
            for (int y = 600; y < 624; ++y)
                for (int x = 100; x < 124; ++x) cursor_red = std::max(cursor_red, red(pixel(app->windows, x, y)));
            empty_pixels = marked_pixels(app->windows, 700, 600, 724, 624);
            // Every button of the menu leads somewhere in the built game.
            if (menu)
                for (const char* name : {"adventure", "champing", "options", "highscores", "how_to_play", "trophy_room",
                                         "version", "exit"})
                    if (!menu->button(name)->is_enabled()) disabled_buttons += std::string(name) + " ";
            app->post(platform::WM_CLOSE);
        }
    };
    kolta::verdane::RunHooks hooks;
    hooks.run = [&](kolta::verdane::App&) {
        EXPECT_EQ(app->windows.title, "Verdane 2") << "the window takes the skin's title";
        ASSERT_EQ(app->windows.icons.size(), 1u) << "icon 102 is set on the main window";
        EXPECT_EQ(app->windows.icons[0].width, 64);
        EXPECT_TRUE(app->cursor_ctrl().enabled()) << "custom cursors are on by default";
        EXPECT_EQ(app->cursor_ctrl().table().size(), 1u) << "the other kinds load at their first use";
        for (int kind = 1; kind < kolta::verdane::kCursorKindCount; ++kind) app->cursor_ctrl().set_cursor(kind);
        app->cursor_ctrl().set_cursor(kolta::verdane::kCursorNormal);
        EXPECT_EQ(app->cursor_ctrl().table().size(), std::size_t(kolta::verdane::kCursorKindCount - 1));
        for (const auto& [name, data] : app->cursor_ctrl().table()) {
            EXPECT_TRUE(data->animation) << "the data set has the animation of " << name;
            // The still picture is loaded with the animation (it stands in only for a cursor
            // without one).
            EXPECT_TRUE(data->image) << "the data set has the picture of " << name;
        }
        app->Start();
        shut_down = app->IsShutDown();
    };
    EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
    EXPECT_GE(menu_frame, 0) << "the main menu came on top";
    EXPECT_GE(moved_frame, 0) << "the mouse reaches the cursor manager";
    EXPECT_TRUE(difficulty_current) << "the difficulty settings are current while the loop runs";
    EXPECT_FALSE(kolta::verdane::has_current_difficult()) << "and only then";
    EXPECT_GT(title_pixels, 200) << "the title plate's gold is drawn";
    EXPECT_GT(cursor_pixels, 100) << "the cursor is drawn at the mouse";
    EXPECT_GT(cursor_red, 150) << "the normal cursor's body is light red";
    EXPECT_EQ(empty_pixels, 0) << "the background's plain field shows away from the mouse and the buttons";
    EXPECT_EQ(disabled_buttons, "") << "menu buttons without their screens";
    EXPECT_TRUE(shut_down) << "a window close ends the game";
}

// Survey mode: the first close shows the survey alone and keeps the window; the second
// empties the stack, after which the game ends.
TEST_F(VerdaneAppTest, InSurveyModeTheFirstCloseShowsTheSurveyAloneAndTheSecondQuits) {
    make_profile(L"Anna");
    auto owned = make_app({{"survey_mode/@survey_mode_enabled", "1"}, {"debug/@show_load_progress", "0"}});
    TestApp* app = owned.get();
    int closes = 0;
    std::vector<std::string> after_first;
    bool open_after_first = false, shut_down = false;
    app->on_frame = [&] {
        if (closes == 0 && app->top_name() == kMenu) {
            app->post(platform::WM_CLOSE);
            closes = 1;
        } else if (closes == 1 && app->top_name() == "survey_screen" && app->screens()->is_idle()) {
            for (const auto& screen : app->screens()->screens()) after_first.push_back(screen->name());
            open_after_first = app->windows.destroyed == 0 && !app->IsShutDown();
            app->post(platform::WM_CLOSE);
            closes = 2;
        }
    };
    kolta::verdane::RunHooks hooks;
    hooks.run = [&](kolta::verdane::App&) {
        app->Start();
        shut_down = app->IsShutDown();
    };
    EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(after_first, std::vector<std::string>{"survey_screen"});
    EXPECT_TRUE(open_after_first) << "the first close keeps the window";
    EXPECT_TRUE(shut_down);
}

// The game ends once no screen is left and no screen command waits: the main menu's Quit
// queues the pop, and only its run ends the loop.
TEST_F(VerdaneAppTest, TheGameEndsOnceNoScreenIsLeftAndNoCommandWaits) {
    make_profile(L"Anna");
    auto owned = make_app({{"debug/@show_load_progress", "0"}});
    TestApp* app = owned.get();
    bool quit_asked = false, finished_while_queued = true, shut_down = false, typed = false;
    app->on_frame = [&] {
        if (answer_new_user(*app, L"Anna", typed)) return;
        if (quit_asked || app->top_name() != kMenu || !app->screens()->is_idle()) return;
        auto* menu = dynamic_cast<kolta::verdane::MainMenuScreen*>(app->screens()->top().get());
        ASSERT_TRUE(menu);
        EXPECT_FALSE(app->is_finished());
        menu->exit();
        quit_asked = true;
        finished_while_queued = app->is_finished();
    };
    kolta::verdane::RunHooks hooks;
    hooks.run = [&](kolta::verdane::App&) {
        app->Start();
        shut_down = app->IsShutDown();
    };
    EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
    EXPECT_TRUE(quit_asked);
    EXPECT_FALSE(finished_while_queued) << "a queued pop keeps the game running";
    EXPECT_TRUE(shut_down) << "the empty stack ends the game";
}

// A player's round, as the player's hand gives it: at the first start the name "Anna" is
// typed and OK pressed; the menu greets Anna; Adventure asks for the difficulty, whose
// choice opens the map with the starting town over it; closing the window there writes the
// autosave on the way out; after a restart Anna is logged in at once, and Adventure asks
// whether to continue, which takes the game up again in the town on the day it was left.
TEST_F(VerdaneAppTest, APlayerMakesAProfileStartsQuitsRestartsAndContinues) {
    int first_day = -1, continued_day = -1;
    std::string first_id;
    const auto round = [&](bool continuing) {
        auto owned = make_app({{"debug/@show_load_progress", "0"}});
        TestApp* app = owned.get();
        bool typed = false, quit_asked = false, greeted = false;
        int step = 0, step_frame = 0;
        app->on_frame = [&] {
            if (answer_new_user(*app, L"Anna", typed)) return;
            if (quit_asked || !app->screens()->is_idle() || app->frames < step_frame + 3) return;
            // A screen takes clicks once its opening fade is over, as a player sees it.
            if (auto* opening = dynamic_cast<kolta::fw::BasicScreen*>(app->screens()->top().get()))
                if (opening->is_effect_shown()) return;
            auto* session = dynamic_cast<kolta::verdane::GameSession*>(app->screens_session());
            ASSERT_TRUE(session);
            const std::string top = app->top_name();
            auto* menu = dynamic_cast<kolta::verdane::MainMenuScreen*>(app->screens()->top().get());
            if (step == 0 && menu) {
                ASSERT_TRUE(session->has_user());
                EXPECT_EQ(session->user()->display_name(), L"Anna");
                greeted = menu->button("logoff")->is_visible() &&
                          menu->logoff_label().find(L"Anna") != std::wstring::npos;
                click_on(*app, *menu->button("adventure"));
                step = 1;
            } else if (step == 1 && !continuing && top == kolta::verdane::kSelectDifficultScreenName) {
                auto* screen = dynamic_cast<kolta::verdane::SelectDifficultScreen*>(app->screens()->top().get());
                click_on(*app, screen->casual_button());
                step = 2;
            } else if (step == 1 && continuing && top == kolta::verdane::kNewOrContinueGameScreenName) {
                auto* screen = dynamic_cast<kolta::verdane::NewOrContinueGameScreen*>(app->screens()->top().get());
                click_on(*app, screen->continue_button());
                step = 2;
            } else if (step == 2 && read_quest_dialog(*app)) {
                // The town's quests may greet the player first.
            } else if (step == 2 && top == kolta::verdane::kTownScreenName && session->game()) {
                // The map covers the menu and the starting town stands over the map.
                EXPECT_TRUE(in_stack(*app, kolta::verdane::kGlobalMapScreenName)) << top;
                EXPECT_TRUE(session->game()->state().place.in_town);
                EXPECT_EQ(session->game()->current_location(), "location_1");
                (continuing ? continued_day : first_day) = session->game()->day();
                if (!continuing) first_id = session->user()->id();
                app->post(platform::WM_CLOSE);
                quit_asked = true;
            }
            step_frame = app->frames;
        };
        kolta::verdane::RunHooks hooks;
        hooks.run = [&](kolta::verdane::App&) { app->Start(); };
        EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
        EXPECT_EQ(typed, !continuing) << "the name is asked at the first start only";
        EXPECT_TRUE(greeted) << "the menu shows Anna";
        EXPECT_TRUE(quit_asked) << "the round reached the game (step " << step << ")";
    };
    round(false);
    ASSERT_FALSE(first_id.empty());
    const fs::path autosave =
        fs::path(kolta::verdane::profiles_folder()) / first_id / "saved_games" / "adventure" / "autosave.game";
    EXPECT_TRUE(fs::exists(autosave)) << autosave;
    // The crash report's file is reserved in the player's folder, not beside the program.
    const fs::path user_folder = fs::path(kolta::fw::user_file_path("x")).parent_path();
    const std::string reserved = kolta::dump_file_path();
    EXPECT_EQ(fs::path(reserved).parent_path(), user_folder) << reserved;
    ASSERT_GT(reserved.size(), 8u);
    // A run killed while it saved a slot leaves its temporary file (an older build's run also
    // its empty report); a run that crashed leaves a report with its text.
    const fs::path cut = autosave.parent_path() / "slot_0.game.tmp";
    std::ofstream(cut, std::ios::binary) << "cut";
    const std::string numbered = reserved.substr(0, reserved.size() - 8);
    const fs::path empty_report = numbered + "0005.dmp", written_report = numbered + "0006.dmp";
    std::ofstream(empty_report, std::ios::binary).flush();
    std::ofstream(written_report, std::ios::binary) << "Crash report";
    round(true);
    EXPECT_FALSE(fs::exists(empty_report)) << "the next start removes an empty report";
    EXPECT_TRUE(fs::exists(written_report)) << "a written report stays for the offer";
    EXPECT_FALSE(fs::exists(cut)) << "the next start removes what the killed save left";
    // The autosave keeps the day that was left; no day begins before the farm shop asks.
    EXPECT_EQ(continued_day, first_day);
}

// A first adventure, through the starting town and its farm shop, shows the first farm
// day's tutorial step on the tutorial screen over the game screen, its veil's hole on the
// centre of the farm's first ridge, which the game's data place on the field; clicks on
// the darkened part and into the hole are caught and change nothing, the balloon's close
// button leaves the field to the player.
TEST_F(VerdaneAppTest, AFirstNewGameShowsTheRidgeTutorialScreenAndItsCloseButtonMovesOn) {
    auto owned = make_app({{"debug/@show_load_progress", "0"}});
    TestApp* app = owned.get();
    int clicked_frame = -1, dark_frame = -1, close_frame = -1, menu_frame = -1, nav_frame = -1;
    bool shown = false, over_field = false, no_dialog = false, stayed = false, moved_on = false, let_go = false;
    bool quit_asked = false, typed = false, mark = false, buy = false;
    int hole_alpha = -1, dark_alpha = -1;
    kolta::verdane::PointI ridge_centre{-2, -2}, ridge_corner{0, 0}, balloon_at{-1, -1};
    kolta::verdane::SizeI ridge_size{0, 0}, balloon_size{0, 0};
    app->on_frame = [&] {
        if (quit_asked) return;
        auto* session = dynamic_cast<kolta::verdane::GameSession*>(app->screens_session());
        if (clicked_frame < 0) {
            if (answer_new_user(*app, L"Anna", typed)) return;
            // Adventure, then Casual with the tutorial box as a first-time player finds it.
            if (!app->screens()->is_idle()) return;
            if (auto* opening = dynamic_cast<kolta::fw::BasicScreen*>(app->screens()->top().get()))
                if (opening->is_effect_shown()) return;
            if (menu_frame < 0) {
                auto* menu = dynamic_cast<kolta::verdane::MainMenuScreen*>(app->screens()->top().get());
                if (!menu) return;
                ASSERT_TRUE(session);
                click_on(*app, *menu->button("adventure"));
                menu_frame = app->frames;
                return;
            }
            if (app->top_name() != kolta::verdane::kSelectDifficultScreenName) return;
            auto* screen = dynamic_cast<kolta::verdane::SelectDifficultScreen*>(app->screens()->top().get());
            ASSERT_TRUE(screen->tutorial_box().is_checked());
            click_on(*app, screen->casual_button());
            clicked_frame = app->frames;
            return;
        }
        kolta::verdane::Game* game = session ? session->game() : nullptr;
        kolta::verdane::VDTutorialManager* tutorials = game ? game->tutorial_manager() : nullptr;
        if (app->frames > clicked_frame + 3000) {
            std::string stack;
            for (const auto& name : stack_names(*app)) stack += name + " ";
            ADD_FAILURE() << "the first day did not come: stack " << stack << "farm open "
                          << (game && game->farm_enabled("location_1"));
            app->post(platform::WM_CLOSE);
            quit_asked = true;
            return;
        }
        if (!tutorials) return;
        auto* step = top_as<kolta::verdane::TutorialScreen>(*app);
        // The road to the first day: the starting town's farm shop, then its start-day button.
        if (dark_frame < 0 && !step && app->frames > nav_frame + 10 && step_towards_the_field(*app, buy)) {
            nav_frame = app->frames;
            return;
        }
        if (dark_frame < 0) {
            // The step fades in over the field before it takes clicks.
            if (!step || !settled(*app)) return;
            shown = step->tutorial_name() == kolta::verdane::kFirstDayTutorial;
            const auto names = stack_names(*app);
            over_field = names.size() >= 2 && names[names.size() - 2] == kolta::verdane::kGameScreenName;
            no_dialog = !tutorials->dialog_running();
            mark = session->user() && session->user()->has_mark(kolta::verdane::kFirstDayTutorial);
            if (kolta::verdane::Farm* farm = game->current_farm(); farm && !farm->ridges().empty()) {
                kolta::verdane::Ridge& first = *farm->ridges().front();
                ridge_centre = first.center_position();
                ridge_corner = first.position();
                ridge_size = first.dimensions();
            }
            hole_alpha = step->veil_alpha(ridge_centre.x, ridge_centre.y);
            dark_alpha = step->veil_alpha(1000, 740);
            if (step->balloon()) {
                balloon_at = step->balloon()->get_absolute_position();
                balloon_size = step->balloon()->get_dimensions();
            }
            // A click on the darkened part, and one into the hole, reach nothing below.
            for (const auto at : {kolta::verdane::PointI{1000, 740}, ridge_centre}) {
                const auto lparam = platform::make_lparam(at.x, at.y);
                app->post(platform::WM_MOUSEMOVE, 0, lparam);
                app->post(platform::WM_LBUTTONDOWN, 1, lparam);
                app->post(platform::WM_LBUTTONUP, 0, lparam);
            }
            dark_frame = app->frames;
            return;
        }
        if (close_frame < 0) {
            if (app->frames < dark_frame + 5) return;
            stayed = step && step->tutorial_name() == kolta::verdane::kFirstDayTutorial;
            if (!step || !step->close_button()) {
                app->post(platform::WM_CLOSE);
                quit_asked = true;
                return;
            }
            click_on(*app, *step->close_button());
            close_frame = app->frames;
            return;
        }
        if (app->frames < close_frame + 10) return;
        moved_on = app->top_name() == kolta::verdane::kGameScreenName;
        let_go = session->tutorial_starter().current() == nullptr;
        app->post(platform::WM_CLOSE);
        quit_asked = true;
    };
    kolta::verdane::RunHooks hooks;
    hooks.run = [&](kolta::verdane::App&) { app->Start(); };
    EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
    EXPECT_TRUE(shown) << "the ridge's step shows on the tutorial screen";
    EXPECT_TRUE(over_field) << "over the game screen";
    EXPECT_TRUE(no_dialog) << "no tutorial dialog draws a veil of its own";
    EXPECT_TRUE(mark) << "the player has seen the step";
    EXPECT_TRUE(stayed) << "clicks outside the close button are caught";
    EXPECT_TRUE(moved_on) << "the close button leaves the field to the player";
    EXPECT_TRUE(let_go);
    // The hole is on the centre of the first ridge, which stands on the field; the rest is veiled.
    EXPECT_EQ(hole_alpha, 0);
    EXPECT_EQ(dark_alpha, 128);
    EXPECT_GT(ridge_size.width, 0);
    EXPECT_GT(ridge_size.height, 0);
    EXPECT_GT(ridge_corner.x, 0);
    EXPECT_GT(ridge_corner.y, 0);
    EXPECT_GT(ridge_centre.x, ridge_corner.x);
    EXPECT_LT(ridge_centre.x, ridge_corner.x + ridge_size.width);
    EXPECT_GT(ridge_centre.y, ridge_corner.y);
    EXPECT_LT(ridge_centre.y, ridge_corner.y + ridge_size.height);
    // The balloon stands in the window.
    EXPECT_GE(balloon_at.x, 0);
    EXPECT_GE(balloon_at.y, 0);
    EXPECT_GT(balloon_size.width, 0);
    EXPECT_LE(balloon_at.x + balloon_size.width, 1024);
    EXPECT_LE(balloon_at.y + balloon_size.height, 768);
}

// The new game's road as a player walks it with the game's own data: after the name and the difficulty
// (the tutorial box cleared) the starting town stands over the map, its flag hanging from
// its point; the town's way back
// leads to the map and the map's town button into the town again; the farm-shop button
// opens the farm shop, a click on an empty ridge there the seedling shop, whose buy button
// plants the selected kind for its price; the start-day button opens the farm day over the
// town; at the day's end its panel takes the player back to the town, which sends them on
// to the farm shop (or, when a quest task waits to be completed, keeps them there until
// the farm-shop button is clicked). The usage events come in that order and the
// game's place flags follow each step.
TEST_F(VerdaneAppTest, ANewGameLeadsFromTheMapThroughTheTownAndTheShopIntoADayAndBack) {
    namespace vd = kolta::verdane;
    auto owned = make_app({{"debug/@show_load_progress", "0"}});
    TestApp* app = owned.get();
    kolta::fw::WebStatistics statistics;
    statistics.set_enabled(true);
    vd::set_screen_statistics(&statistics);
    struct Flags {
        std::string top;
        bool in_town, in_shop, on_farm;
    };
    std::vector<Flags> places;
    std::vector<std::string> below_town;
    int step = 0, step_frame = 0, money_before = -1, money_after = -1, price = -1, first_day = -1, day_after = -1;
    std::string kind, planted;
    std::shared_ptr<vd::Ridge> ridge;
    bool quit_asked = false, typed = false, back_in_town = false;
    int flag_pixels = -1;
    const auto note_place = [&](vd::Game& game) {
        const auto& place = game.state().place;
        places.push_back({app->top_name(), place.in_town, place.in_shop, place.on_farm});
    };
    // The frame since which the top screen is on top: the window shows a screen only from
    // the frame after it came on top (the town comes after its loading screen).
    std::string last_top;
    int top_since = 0;
    app->on_frame = [&] {
        if (quit_asked) return;
        if (app->top_name() != last_top) {
            last_top = app->top_name();
            top_since = app->frames;
        }
        if (app->frames > step_frame + 2000) {
            auto* session = dynamic_cast<vd::GameSession*>(app->screens_session());
            vd::Game* game = session ? session->game() : nullptr;
            ADD_FAILURE() << "step " << step << " waited on " << app->top_name() << ", farm open "
                          << (game && game->farm_enabled("location_1"));
            app->post(platform::WM_CLOSE);
            quit_asked = true;
            return;
        }
        // A first start asks for the player's name.
        if (answer_new_user(*app, L"Anna", typed)) return;
        if (app->frames < step_frame + 5 || !settled(*app)) return;
        if (read_quest_dialog(*app)) return;
        auto* session = dynamic_cast<vd::GameSession*>(app->screens_session());
        vd::Game* game = session ? session->game() : nullptr;
        const std::string top = app->top_name();
        const auto next = [&] {
            ++step;
            step_frame = app->frames;
        };
        if (step == 0) {
            // The logos leave the menu alone on the stack, and it takes clicks once faded in.
            auto* menu = top_as<vd::MainMenuScreen>(*app);
            if (!menu || app->screens()->screens().size() != 1 || menu->control().has_running_visibility_effect())
                return;
            click_on(*app, *menu->button("adventure"));
            next();
        } else if (step == 1 || step == 2) {
            auto* screen = top_as<vd::SelectDifficultScreen>(*app);
            if (!screen) return;
            if (step == 1 && screen->tutorial_box().is_checked()) {
                // On the box's picture, which fills the top left corner of its rectangle:
                // the rectangle's middle is beside it and takes no click.
                const auto at = screen->tutorial_box().get_absolute_position();
                click_at(*app, at.x + 8, at.y + 8);
            } else if (step == 2) {
                ASSERT_FALSE(screen->tutorial_box().is_checked()) << "the tutorial box is cleared";
                click_on(*app, screen->casual_button());
            }
            next();
        } else if (step == 3 && top == vd::kTownScreenName && game && app->frames > top_since + 1) {
            // The town's flag hangs from its point.
            flag_pixels = pixels_of(app->windows, vd::kSampleFlagX - 8, vd::kSampleFlagY + 24, vd::kSampleFlagX + 8,
                                    vd::kSampleFlagY + 40, vd::kSampleFlagColour);
            below_town = stack_names(*app);
            note_place(*game);
            click_on(*app, *top_as<vd::TownScreen>(*app)->to_global_map_button());
            next();
        } else if (step == 4 && top == vd::kGlobalMapScreenName && game) {
            note_place(*game);
            auto* map = top_as<vd::GlobalMapScreen>(*app);
            ASSERT_FALSE(map->locations().empty());
            click_on(*app, *map->locations().front().button);
            next();
        } else if (step == 5 && top == vd::kTownScreenName && game) {
            note_place(*game);
            auto* town = top_as<vd::TownScreen>(*app);
            ASSERT_TRUE(town->farm_shop_button()->is_enabled()) << "the starting farm is open";
            click_on(*app, *town->farm_shop_button());
            next();
        } else if (step == 6 && top == vd::kShopScreenFarmName && game) {
            auto* shop = top_as<vd::ShopScreenFarm>(*app);
            if (!shop->shop() || !shop->start_day_button() || !shop->start_day_button()->is_visible()) return;
            note_place(*game);
            vd::Farm* farm = game->current_farm();
            ASSERT_TRUE(farm);
            for (const auto& candidate : farm->ridges())
                if (candidate && candidate->is_installed() && !candidate->vegetation()) {
                    ridge = candidate;
                    break;
                }
            ASSERT_TRUE(ridge) << "the starting farm has an empty ridge";
            money_before = game->money();
            // By hand: a press the moment the shop shows would come before it could be seen.
            const auto at = ridge->center_position();
            click_at(*app, at.x, at.y);
            next();
        } else if (step == 7 && top == vd::kBuyVegetationScreenName && game) {
            auto* buy = top_as<vd::BuyVegetationScreen>(*app);
            ASSERT_GT(buy->entry_count(), 0);
            kind = buy->kind(buy->selected());
            price = buy->price(buy->selected());
            click_on(*app, buy->buy_button());
            next();
        } else if (step == 8 && top == vd::kShopScreenFarmName && game) {
            // The start-day button fades in again once the seedlings' screen has gone: it is
            // clicked when it stands there.
            auto* button = top_as<vd::ShopScreenFarm>(*app)->start_day_button();
            if (!button || !button->is_visible() || button->has_running_visibility_effect()) return;
            planted = ridge->vegetation_name();
            money_after = game->money();
            note_place(*game);
            first_day = game->day();
            click_on(*app, *top_as<vd::ShopScreenFarm>(*app)->start_day_button());
            next();
        } else if (step == 9 && top == vd::kGameScreenName && game) {
            note_place(*game);
            day_after = game->day();
            // The day runs out at once.
            game->current_farm()->set_time_left(0.01f);
            next();
        } else if (step == 10 && top == vd::kContinueDayScreenName && game) {
            click_on(*app, top_as<vd::ContinueDayScreen>(*app)->cancel_button());
            next();
        } else if (step == 11 && top == vd::kTownScreenName && game && !back_in_town) {
            // A quest task that can be completed keeps the player in the town to talk; the
            // farm-shop button leads on.
            back_in_town = true;
            click_on(*app, *top_as<vd::TownScreen>(*app)->farm_shop_button());
        } else if (step == 11 && top == vd::kShopScreenFarmName && game) {
            auto* shop = top_as<vd::ShopScreenFarm>(*app);
            if (!shop->shop()) return;
            note_place(*game);
            app->post(platform::WM_CLOSE);
            quit_asked = true;
        }
    };
    kolta::verdane::RunHooks hooks;
    hooks.run = [&](kolta::verdane::App&) { app->Start(); };
    EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
    vd::set_screen_statistics(nullptr);
    EXPECT_TRUE(quit_asked) << "the road ended at step " << step;
    EXPECT_EQ(flag_pixels, 16 * 16) << "the town's flag";
    ASSERT_GE(below_town.size(), 2u);
    EXPECT_EQ(below_town[below_town.size() - 2], vd::kGlobalMapScreenName) << "the map lies under the town";
    const std::vector<std::pair<std::string, std::array<bool, 3>>> expected = {
        {vd::kTownScreenName, {true, false, false}},    {vd::kGlobalMapScreenName, {false, false, false}},
        {vd::kTownScreenName, {true, false, false}},    {vd::kShopScreenFarmName, {true, true, false}},
        {vd::kShopScreenFarmName, {true, true, false}}, {vd::kGameScreenName, {true, false, true}},
        {vd::kShopScreenFarmName, {true, true, false}},
    };
    ASSERT_EQ(places.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(places[i].top, expected[i].first) << i;
        EXPECT_EQ(places[i].in_town, expected[i].second[0]) << i << " in town";
        EXPECT_EQ(places[i].in_shop, expected[i].second[1]) << i << " in shop";
        EXPECT_EQ(places[i].on_farm, expected[i].second[2]) << i << " on the farm";
    }
    EXPECT_FALSE(kind.empty());
    EXPECT_EQ(planted, kind) << "the bought kind stands on the chosen ridge";
    EXPECT_GT(price, 0);
    EXPECT_EQ(money_after, money_before - price) << "the seedling costs its price";
    EXPECT_EQ(day_after, first_day + 1) << "the start of the day advances the game's day";
    // The usage events of the road, in order.
    std::vector<std::string> road;
    for (const auto& line : statistics.queue()) {
        const auto at = line.find("value=");
        const std::string value = at == std::string::npos ? line : line.substr(at + 6);
        for (const char* prefix : {"town&", "global_map&", "shop_farm&", "buy_vegetation&"})
            if (value.rfind(prefix, 0) == 0) road.push_back(value);
    }
    const std::vector<std::string> events = {"town&to=global_map", "global_map&to=location_1", "town&to=shop_farm",
                                             "buy_vegetation&buy=" + kind, "shop_farm&to=farm",
                                             "town&to=shop_farm"};
    EXPECT_EQ(road, events);
}

// An error in the loop: one message box, the shut-down still stores the screen mode the
// game was in, and the run ends with a non-zero code.
TEST_F(VerdaneAppTest, AnErrorInTheLoopIsReportedOnceStoresTheScreenModeAndFails) {
    auto owned = make_app({{"debug/@show_load_progress", "0"}});
    TestApp* app = owned.get();
    kolta::verdane::set_full_screen_option(true);
    bool windowed = false;
    app->on_frame = [&] {
        if (app->frames == 3) {
            app->SwitchScreenMode(true, true, false);
            windowed = app->IsActuallyWindowed();
        }
        if (app->frames == 5) throw std::runtime_error("the loop broke");
    };
    std::vector<std::string> reports;
    std::size_t window_boxes = 0;
    kolta::verdane::RunHooks hooks;
    hooks.report = [&](const std::exception& e) { reports.push_back(e.what()); };
    hooks.run = [&](kolta::verdane::App&) {
        // The boxes the window system showed, counted however the loop ends.
        struct Count {
            TestApp* app;
            std::size_t* boxes;
            ~Count() { *boxes = app->windows.boxes.size(); }
        } count{app, &window_boxes};
        app->Start();
    };
    EXPECT_NE(kolta::verdane::run_game(std::move(owned), hooks), 0);
    EXPECT_EQ(reports, std::vector<std::string>{"the loop broke"});
    EXPECT_EQ(window_boxes, 0u) << "the one report is the start-up's";
    ASSERT_TRUE(windowed);
    EXPECT_FALSE(kolta::verdane::full_screen_option()) << "the window the game was left in is kept";
    EXPECT_FALSE(kolta::verdane::has_current_difficult());
}

}  // namespace

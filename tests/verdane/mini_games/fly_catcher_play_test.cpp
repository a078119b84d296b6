// The fly-catcher as a player meets it, in this process: the game's application on the
// scripted window system with the game's own data paks. A newcomer types a name and starts
// an adventure; with the town on top the farm is asked for "flycathcer", as the baker's
// quest asks for it; once the wanted bugs have been shown and a wanted one walks, the window
// shows the meadow (a green picture over the whole window, the plant and the bugs on it), a
// click on the bug catches it, and the log names none of the fly-catcher's pictures or
// animations as missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/screens/screen_system.h"
#include "platform/win_messages.h"
#include "verdane/game/fakes.h"
#include "verdane/game/state/game.h"
#include "verdane/game/road_walk.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/mini_games/fly_catcher_control.h"
#include "verdane/mini_games/mini_game_screen.h"
#include "verdane/screens/menus/select_difficult_screen.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/widgets/string_button.h"

namespace {

namespace fs = std::filesystem;
using kolta::verdane::FlyCathcerMiniGameControl;
using verdane_game_fakes::TestApp;

// The mean of each colour channel over a frame the window showed (0 to 255).
struct MeanColour {
    double red = 0, green = 0, blue = 0;
};

MeanColour mean_colour(const std::vector<std::uint32_t>& frame) {
    MeanColour mean;
    if (frame.empty()) return mean;
    for (const std::uint32_t pixel : frame) {
        mean.red += double((pixel >> 16) & 0xFF);
        mean.green += double((pixel >> 8) & 0xFF);
        mean.blue += double(pixel & 0xFF);
    }
    const double count = double(frame.size());
    return {mean.red / count, mean.green / count, mean.blue / count};
}

// The sample plant's fill (0xRRGGBB).
constexpr std::uint32_t kPlantGreen = 0x40A040;
// The sample bugs' bodies: the fly, the bee, the beetle.
constexpr std::uint32_t kBugBodies[] = {0x303040, 0xF0C020, 0x2050A0};

// Whether a pixel is near the colour (0xRRGGBB).
bool near(std::uint32_t pixel, std::uint32_t colour) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 12) return false;
    return true;
}

// Whether a bug's body shows within a few pixels of the point of a frame `width` wide.
bool bug_shows_at(const std::vector<std::uint32_t>& frame, int width, kolta::math::Point2<int> at) {
    if (width <= 0) return false;
    const int height = int(frame.size()) / width;
    for (int y = at.y - 4; y <= at.y + 4; ++y)
        for (int x = at.x - 4; x <= at.x + 4; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            for (const std::uint32_t body : kBugBodies)
                if (near(frame[std::size_t(y) * std::size_t(width) + std::size_t(x)], body)) return true;
        }
    return false;
}

// The log's lines that say one of the fly-catcher's files is missing or failed to load.
std::vector<std::string> missing_fly_catcher_files(const std::string& log) {
    static const char* const kMarks[] = {"not found", "can't load", "Failed to load"};
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("flycatcherminigame") == std::string::npos) continue;
        for (const char* mark : kMarks)
            if (line.find(mark) != std::string::npos) {
                found.push_back(line);
                break;
            }
    }
    return found;
}

class FlyCatcherPlayTest : public verdane_game_fakes::GameFolderTest {};

TEST_F(FlyCatcherPlayTest, TheWindowShowsTheMeadowWhileBugsAreCaught) {
    const fs::path log = verdane_game_fakes::open_log_file();
    ASSERT_FALSE(log.empty()) << "the process logs to its log file";
    const std::uintmax_t log_start = fs::file_size(log);

    enum Step { menu, farm, town, opening, catching, done };
    auto owned = std::make_unique<TestApp>(game_folder_);
    TestApp* app = owned.get();
    ASSERT_NO_FATAL_FAILURE(write_configuration(app->app_config_path(), {{"debug/@show_load_progress", "0"}}));
    app->max_frames = 6000;
    Step step = menu;
    bool typed = false;
    int step_frame = 0, clicked_frame = -1, caught = -1, seen_frame = -1;
    FlyCathcerMiniGameControl* fly = nullptr;
    kolta::math::Point2<int> ridge_at{0, 0};
    std::string last_top;
    std::vector<std::uint32_t> shown, shown_wanted;
    int shown_width = 0;
    kolta::math::Point2<int> bug_at{0, 0}, frame_middle{0, 0};
    app->on_frame = [&] {
        if (verdane_game_fakes::answer_new_user(*app, L"Mina", typed)) return;
        auto* system = app->screens();
        const std::string top = app->top_name();
        last_top = top;
        if (step == done || !system->is_idle() || app->frames < step_frame + 3) return;
        if (auto* shown_screen = dynamic_cast<kolta::fw::BasicScreen*>(system->top().get()))
            if (shown_screen->is_effect_shown()) return;
        auto* session = dynamic_cast<kolta::verdane::GameSession*>(app->screens_session());
        if (step == menu) {
            // Adventure and Casual, as a new player takes them.
            if (session && session->game() && top != kolta::verdane::kSelectDifficultScreenName)
                step = farm;
            else if (!verdane_game_fakes::step_from_the_main_menu(*app, false, false))
                return;
        } else if (step == farm) {
            if (!session || !session->game() || top == kolta::verdane::kSelectDifficultScreenName) return;
            verdane_game_fakes::stand_in_the_town(*app);
            step = town;
        } else if (step == town) {
            if (top != kolta::verdane::kTownScreenName) return;
            session->game()->set_pending_mini_game(kolta::verdane::kFlyCatcherName);
            step = opening;
        } else if (step == opening) {
            auto* screen = dynamic_cast<kolta::verdane::MiniGameScreen*>(system->top().get());
            fly = screen ? dynamic_cast<FlyCathcerMiniGameControl*>(&screen->mini_game()) : nullptr;
            if (fly && fly->catch_state() == FlyCathcerMiniGameControl::showing && !fly->want().displays().empty() &&
                shown_wanted.empty()) {
                // The first wanted bug stands in its frame, whose middle holds the bug.
                shown_wanted = app->windows.shown_frame;
                frame_middle = fly->want().shown_at(fly->want().displays().front());
            }
            if (!fly || fly->catch_state() != FlyCathcerMiniGameControl::catching) return;
            // Once a wanted bug walks in the open, the player looks (a few frames, so that
            // the bug he clicks has been drawn) and clicks it.
            const auto at = verdane_game_fakes::wanted_bug(*fly);
            if (!at) {
                seen_frame = -1;
                return;
            }
            if (seen_frame < 0) seen_frame = app->frames;
            if (app->frames < seen_frame + 20) return;
            shown = app->windows.shown_frame;
            shown_width = app->windows.shown_width;
            ridge_at = fly->ridge().get_absolute_position();
            bug_at = *at;
            verdane_game_fakes::click_at(*app, at->x, at->y);
            clicked_frame = app->frames;
            step = catching;
        } else if (step == catching) {
            if (fly->catch_counter() == 0 && app->frames < clicked_frame + 50) return;
            caught = fly->catch_counter();
            step = done;
            app->post(platform::WM_CLOSE);
            return;
        }
        step_frame = app->frames;
    };
    kolta::verdane::RunHooks hooks;
    hooks.run = [&](kolta::verdane::App&) { app->Start(); };
    EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
    ASSERT_EQ(step, done) << "the round ended at step " << int(step) << " with " << last_top << " on top";
    EXPECT_EQ(caught, 1) << "the click on the wanted bug caught it";

    ASSERT_FALSE(shown.empty());
    const MeanColour mean = mean_colour(shown);
    // The meadow is a green picture as large as the window: most of the frame is its green.
    EXPECT_GT(mean.green, 90.0) << "the frame is near black: mean " << mean.red << ", " << mean.green << ", "
                                << mean.blue;
    EXPECT_GT(mean.green, mean.red + 20.0) << "the frame is not the meadow's green";
    EXPECT_GT(mean.green, mean.blue + 40.0) << "the frame is not the meadow's green";
    // The sample plant (120 x 160) stands on the middle of the ridge (200 x 60, at the
    // bottom of its 200 x 200 box), taller than the ridge: its lower half shows too.
    const std::size_t at = std::size_t(ridge_at.y + 120) * std::size_t(shown_width) + std::size_t(ridge_at.x + 100);
    ASSERT_LT(at, shown.size());
    EXPECT_TRUE(near(shown[at], kPlantGreen)) << "the plant's lower half is cut off: " << std::hex << shown[at];
    // What the player clicks is drawn where it is caught: the bug's body around its point,
    // and the wanted bug in the middle of its frame while the level is shown.
    EXPECT_TRUE(bug_shows_at(shown, shown_width, bug_at))
        << "no bug is drawn at (" << bug_at.x << ", " << bug_at.y << "), where the click caught one";
    ASSERT_FALSE(shown_wanted.empty()) << "the wanted bugs were never shown";
    EXPECT_TRUE(bug_shows_at(shown_wanted, shown_width, frame_middle))
        << "no wanted bug is drawn in its frame at (" << frame_middle.x << ", " << frame_middle.y << ")";

    std::string missing;
    for (const std::string& line :
         missing_fly_catcher_files(verdane_game_fakes::read_log_from(log, log_start)))
        missing += line + "\n";
    EXPECT_EQ(missing, "") << "the fly-catcher's files load";
}

}  // namespace

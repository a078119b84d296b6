#include "fw_game/gui/app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game_session.h"
#include "kolta/fw/gui/screens/basic_screen.h"

namespace {

namespace fs = std::filesystem;
using namespace kolta::fw_game;

// A game application on SDL's dummy video driver; it counts the session actions it sends.
class GameApp : public gui::App {
public:
    explicit GameApp(const std::string& name) {
        product_name_ = "GameAppTest_" + name;
        width_ = 320;
        height_ = 240;
        command_line_parsed_ = true;
        set_config_name(name);
    }
    bool ChangeDirHook() override { return true; }
};

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::current_path() / ("game_app_" + name_);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("XDG_DATA_HOME", (folder_ / "xdg").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / "xdg_config").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        saved_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(saved_);
        fs::remove_all(folder_);
    }

    std::string name_;
    fs::path folder_, saved_;
};

TEST_F(GameAppTest, AnnouncesFocusOnItsSessionAndEndsWithAnEmptyStack) {
    auto app = std::make_unique<GameApp>("test_" + name_);
    fs::current_path(folder_);
    // Before the screen system exists nothing is dispatched and nothing fails.
    app->GotFocus();
    EXPECT_TRUE(app->is_finished());

    app->Init();
    ASSERT_TRUE(app->IsInitialised());
    gui::GameScreenSystem* system = app->game_screen_system();
    ASSERT_TRUE(system);
    ASSERT_TRUE(system->session());
    int got = 0, lost = 0, window = 0;
    logic::ActionDispatcher& dispatcher = system->session()->action_dispatcher();
    dispatcher.subscribe(logic::app_got_focus_action(), [&](const logic::BaseAction&) { ++got; });
    dispatcher.subscribe(logic::app_lost_focus_action(), [&](const logic::BaseAction&) { ++lost; });
    dispatcher.subscribe(logic::make_app_window_action(), [&](const logic::BaseAction&) { ++window; });
    app->GotFocus();
    app->LostFocus();
    app->CreateMainWindow();
    EXPECT_EQ(got, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(window, 1);

    // Popping every screen ends the run at the next frame.
    system->push(std::make_shared<kolta::fw::BasicScreen>());
    system->calculate();
    EXPECT_FALSE(app->is_finished());
    system->pop_all();
    system->calculate();
    EXPECT_TRUE(app->is_finished());
    const std::string app_config = app->app_config_path();
    app.reset();
    fs::remove(app_config);
}

}  // namespace

#include "fw_game/gui/game_screen_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/render/d3d_screen_image.h"
#include "fw_game/gui/base_game_screen.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "kolta/fakes.h"
#include "kolta/lua_debug_wnd.h"
#include "platform/virtual_keys.h"
#include "platform/win_messages.h"

namespace {

using namespace kolta::fw_game;
using namespace kolta::fw_game::gui;

class CountingSession : public logic::BaseGameSession {
public:
    void on_update(float) override { ++updates; }
    int updates = 0;
};

class CountingScreen : public BaseGameScreen {
public:
    using BaseGameScreen::BaseGameScreen;
    void detach() override {
        ++detaches;
        BaseGameScreen::detach();
    }
    int detaches = 0;
};

class TestSystem : public GameScreenSystem {
public:
    TestSystem() : GameScreenSystem(nullptr) {}
    std::shared_ptr<logic::BaseGameSession> create_session() override { return std::make_shared<CountingSession>(); }
    std::shared_ptr<BaseGameScreen> create_game_screen() override { return std::make_shared<CountingScreen>(*this); }
    std::shared_ptr<Fw::BaseCursorDrawer> create_cursor_drawer(const std::string& name) override {
        drawers_asked.push_back(name);
        return GameScreenSystem::create_cursor_drawer(name);
    }
    CountingSession& counting() { return static_cast<CountingSession&>(*session()); }
    void dispatch(const char* type) { session()->action_dispatcher().dispatch(logic::BaseAction(logic::ActionType(type))); }
    // One screen-system step; the session's updates it made.
    int step() {
        const int before = counting().updates;
        calculate();
        return counting().updates - before;
    }
    std::vector<std::string> drawers_asked;
};

class GameScreens : public ::testing::Test {
protected:
    void SetUp() override { system.init(); }
    TestSystem system;
};

TEST_F(GameScreens, PauseCountDecidesWhetherTheSessionRuns) {
    struct Case {
        std::vector<const char*> actions;
        int updates;
        int32_t count;
    };
    const Case cases[] = {
        {{}, 1, 0},
        {{"pause", "pause", "resume"}, 0, 1},
        {{"resume"}, 1, 0},
        // A lone resume makes the count negative, which stops the session too.
        {{"resume"}, 0, -1},
        {{"pause"}, 1, 0},
    };
    for (const Case& c : cases) {
        for (const char* action : c.actions) system.dispatch(action);
        EXPECT_EQ(system.step(), c.updates) << system.pause_count();
        EXPECT_EQ(system.pause_count(), c.count);
    }
}

TEST_F(GameScreens, CursorNamesMapToNumbersAndOnlyCustomOnesAskForADrawer) {
    struct Case {
        const char* name;
        int number;
    };
    // No image or animation exists under "cursors/": a custom cursor shows the hand.
    const Case cases[] = {{"normal", 0}, {"hand", 1}, {"none", 11}, {"Normal", 1}, {"watering_can", 1}};
    for (const Case& c : cases) {
        system.session()->action_dispatcher().dispatch(logic::SetCursorAction(c.name));
        EXPECT_EQ(system.cursor(), c.number) << c.name;
    }
    EXPECT_EQ(system.drawers_asked, (std::vector<std::string>{"Normal", "watering_can"}));
    EXPECT_EQ(cursor_number("normal"), 0);
    EXPECT_EQ(cursor_number("hand"), 1);
    EXPECT_EQ(cursor_number("none"), 11);
    EXPECT_EQ(cursor_number(""), 12);
}

TEST_F(GameScreens, DetachAfterAnAttachWithoutPushPopsNothing) {
    system.session()->attach_game(std::make_shared<logic::BaseGame>(), false);
    ASSERT_TRUE(system.game_screen());
    auto* screen = static_cast<CountingScreen*>(system.game_screen().get());
    EXPECT_TRUE(system.is_game_attached());
    system.session()->detach_game();
    EXPECT_EQ(screen->detaches, 0);
    EXPECT_FALSE(system.is_game_attached());
    system.step();
    EXPECT_TRUE(system.screens().empty());
    EXPECT_FALSE(system.game_screen());
}

TEST_F(GameScreens, PushedGameScreenLivesToTheEndOfTheNextStep) {
    system.session()->attach_game(std::make_shared<logic::BaseGame>(), true);
    std::weak_ptr<BaseGameScreen> screen = system.game_screen();
    system.step();
    ASSERT_EQ(system.screens().size(), 1u);
    EXPECT_EQ(system.screens().front(), screen.lock());
    EXPECT_EQ(screen.lock()->screen_system(), &system);
    EXPECT_TRUE(screen.lock()->is_attached());

    // The survey screen ends the game, which detaches the screen within the same handling.
    system.dispatch("survey_screen_pushing");
    EXPECT_FALSE(system.is_game_attached());
    EXPECT_FALSE(system.session()->game());
    ASSERT_FALSE(screen.expired());
    EXPECT_EQ(static_cast<CountingScreen*>(screen.lock().get())->detaches, 1);
    system.step();
    EXPECT_TRUE(system.screens().empty());
    EXPECT_TRUE(screen.expired());
}

TEST_F(GameScreens, F8TogglesTheLuaDebugWindow) {
    kolta::testing::FakeLuaDebugWindow window;
    auto& link = kolta::lua_debug_wnd::instance();
    link.use_window(&window);
    system.window_message(platform::WM_KEYDOWN, platform::VK_F8, 0);
    EXPECT_TRUE(link.is_shown());
    system.window_message(platform::WM_KEYDOWN, platform::VK_F9, 0);
    EXPECT_TRUE(link.is_shown());
    system.window_message(platform::WM_KEYDOWN, platform::VK_F8, 0);
    EXPECT_FALSE(link.is_shown());
    EXPECT_EQ(window.calls, (std::vector<std::string>{"show", "hide"}));
    link.use_window(nullptr);
}

}  // namespace

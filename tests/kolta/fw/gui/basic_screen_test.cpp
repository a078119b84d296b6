#include "kolta/fw/gui/basic_screen.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/control_impl.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/grm_loading_screen.h"
#include "kolta/fw/gui/screen_control.h"
#include "kolta/fw/gui/screen_effect.h"
#include "kolta/fw/gui/screen_effect_control.h"

namespace {

using kolta::fw::BasicScreen;
using kolta::fw::ScreenEffect;
using kolta::screens::ScreenSystem;

// An effect that runs until the test ends it.
class RunningEffect : public ScreenEffect {
public:
    using ScreenEffect::ScreenEffect;
    void start() override { ++starts; }
    bool is_running() override { return running; }
    void on_finished() override { ++finishes; }
    bool running = true;
    int starts = 0;
    int finishes = 0;
};

class Screen : public BasicScreen {
public:
    Screen() = default;
    explicit Screen(std::string group) { set_resource_group(group); }
    ScreenEffect* make_open_effect() override { return open_effect; }
    ScreenEffect* make_close_effect() override { return close_effect; }
    void on_opened() override { log += "opened;"; }
    void on_closed() override { log += "closed;"; }
    void on_resources_ready() override {
        log += "ready;";
        BasicScreen::on_resources_ready();
    }

    ScreenEffect* open_effect = nullptr;
    ScreenEffect* close_effect = nullptr;
    std::string log;
};

TEST(BasicScreen, WithoutAControlEveryUseOfItThrows) {
    BasicScreen screen(nullptr, std::string(), nullptr);
    try {
        screen.control();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "There is no control installed.");
    }
    EXPECT_THROW(screen.hide_control(), std::logic_error);
}

TEST(BasicScreen, AScreenWithoutGroupsIsActivatedAtOnce) {
    ScreenSystem stack;
    auto screen = std::make_shared<Screen>();
    EXPECT_EQ(screen->control().get_widget()->mWidgetFlagsMod.mRemoveFlags, 63);
    stack.push(screen);
    stack.calculate();
    EXPECT_EQ(screen->log, "ready;");
    EXPECT_TRUE(screen->control().is_active());
    EXPECT_EQ(screen->control().get_widget()->mWidgetFlagsMod.mAddFlags, 63);
    EXPECT_EQ(stack.top(), screen);
}

TEST(BasicScreen, ResourceGroupsBecomeCurrentWhilePushed) {
    gui_test::ScriptedGroupLoading loading;
    ScreenSystem stack;
    auto screen = std::make_shared<Screen>("first");
    EXPECT_TRUE(loading.calls.empty());
    stack.push(screen);
    stack.calculate();
    // Loaded at once: a loading screen came and went within the update.
    EXPECT_EQ(screen->log, "ready;");
    EXPECT_TRUE(screen->control().is_active());
    EXPECT_EQ(stack.top(), screen);
    EXPECT_EQ(loading.calls, (std::vector<std::string>{"push first", "wait first", "reset first"}));
    loading.calls.clear();
    screen->set_resource_group("second");
    EXPECT_EQ(loading.calls, (std::vector<std::string>{"pop", "push second"}));
}

TEST(BasicScreen, CloseWithoutEffectPopsOnlyWhenAsked) {
    ScreenSystem stack;
    auto screen = std::make_shared<Screen>();
    stack.push(screen);
    stack.calculate();
    screen->close(false);
    stack.calculate();
    EXPECT_EQ(stack.top(), screen);
    screen->close(true);
    stack.calculate();
    EXPECT_TRUE(stack.is_empty());
}

TEST(BasicScreen, ACloseEffectPopsWhenItEnds) {
    ScreenSystem stack;
    auto screen = std::make_shared<Screen>();
    RunningEffect effect(screen.get());
    screen->close_effect = &effect;
    stack.push(screen);
    stack.calculate();
    screen->close(false);
    EXPECT_EQ(effect.starts, 1);
    EXPECT_TRUE(effect.is_active());
    EXPECT_EQ(effect.get_control(), &screen->effect_control());
    EXPECT_FALSE(screen->control().is_visible());
    stack.calculate();
    EXPECT_EQ(stack.top(), screen);
    effect.running = false;
    stack.calculate();
    stack.calculate();
    EXPECT_TRUE(stack.is_empty());
    EXPECT_EQ(screen->log, "ready;closed;");
    EXPECT_EQ(effect.finishes, 1);
    EXPECT_FALSE(effect.is_active());
}

TEST(BasicScreen, DeactivationCutsTheOpenEffectShort) {
    ScreenSystem stack;
    auto screen = std::make_shared<Screen>();
    RunningEffect effect(screen.get());
    screen->open_effect = &effect;
    stack.push(screen);
    stack.calculate();
    screen->open();
    EXPECT_FALSE(screen->control().is_visible());
    stack.push(std::make_shared<Screen>());
    stack.calculate();
    EXPECT_TRUE(screen->control().is_visible());
    EXPECT_EQ(effect.finishes, 1);
    EXPECT_EQ(screen->log, "ready;");
}

TEST(BasicScreen, TheOpenEffectEndsInAnUpdate) {
    ScreenSystem stack;
    auto screen = std::make_shared<Screen>();
    RunningEffect effect(screen.get());
    screen->open_effect = &effect;
    stack.push(screen);
    stack.calculate();
    screen->open();
    effect.running = false;
    stack.calculate();
    EXPECT_TRUE(screen->control().is_visible());
    EXPECT_EQ(screen->log, "ready;opened;");
}

TEST(ScreenEffectControl, SwallowsEveryEventWithOrWithoutAnEffect) {
    kolta::fw::ScreenEffectControl control;
    kolta::fw::Input input;
    kolta::fw::KeyPressEvent key(input, 13);
    EXPECT_TRUE(control.vote(key));
    EXPECT_TRUE(control.handle(key));
    control.on_update(0.01f);
    control.on_draw(nullptr);
}

}  // namespace

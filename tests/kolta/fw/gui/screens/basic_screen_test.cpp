#include "kolta/fw/gui/screens/basic_screen.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/screens/grm_loading_screen.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/screens/screen_effect.h"
#include "kolta/fw/gui/screens/screen_effect_control.h"
#include "kolta/fw/gui/drawing/utils.h"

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

// A screen pushed and prepared on a stack of its own, with an effect at hand.
struct PushedScreen : ::testing::Test {
    ScreenSystem stack;
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    RunningEffect effect{screen.get()};

    void push() {
        stack.push(screen);
        stack.calculate();
    }
};

TEST_F(PushedScreen, AScreenWithoutGroupsIsActivatedAtOnce) {
    EXPECT_EQ(screen->control().get_widget()->mWidgetFlagsMod.mRemoveFlags, 63);
    push();
    EXPECT_EQ(screen->log, "ready;");
    EXPECT_TRUE(screen->control().is_active());
    EXPECT_EQ(screen->control().get_widget()->mWidgetFlagsMod.mAddFlags, 63);
    EXPECT_EQ(stack.top(), screen);
}

TEST_F(PushedScreen, ResourceGroupsBecomeCurrentWhilePushed) {
    gui_test::ScriptedGroupLoading loading;
    screen->set_resource_group("first");
    EXPECT_TRUE(loading.calls.empty());
    push();
    // Loaded at once: a loading screen came and went within the update.
    EXPECT_EQ(screen->log, "ready;");
    EXPECT_TRUE(screen->control().is_active());
    EXPECT_EQ(stack.top(), screen);
    EXPECT_EQ(loading.calls, (std::vector<std::string>{"push first", "wait first", "reset first"}));
    loading.calls.clear();
    screen->set_resource_group("second");
    EXPECT_EQ(loading.calls, (std::vector<std::string>{"pop", "push second"}));
}

TEST_F(PushedScreen, CloseWithoutEffectPopsOnlyWhenAsked) {
    push();
    screen->close(false);
    stack.calculate();
    EXPECT_EQ(stack.top(), screen);
    screen->close(true);
    stack.calculate();
    EXPECT_TRUE(stack.is_empty());
}

TEST_F(PushedScreen, ACloseEffectPopsWhenItEnds) {
    screen->close_effect = &effect;
    push();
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

TEST_F(PushedScreen, AScreenPushedOverAClosingOneStaysAndTheClosingOneLeavesAfterIt) {
    screen->close_effect = &effect;
    push();
    screen->close(true);
    auto over = std::make_shared<Screen>();
    stack.push_over(over);
    stack.calculate();
    effect.running = false;
    stack.calculate();
    stack.calculate();
    EXPECT_EQ(stack.top(), over) << "the screen on top is not popped in the closing one's place";
    EXPECT_EQ(screen->log, "ready;");
    stack.pop(over.get());
    stack.calculate();
    stack.calculate();
    EXPECT_TRUE(stack.is_empty());
    EXPECT_EQ(screen->log, "ready;closed;");
}

TEST_F(PushedScreen, TheOpenEffectEndsInAnUpdateOrAtDeactivation) {
    screen->open_effect = &effect;
    push();
    screen->open();
    EXPECT_FALSE(screen->control().is_visible());
    // Covered while the effect plays: the root control shows at once, unannounced.
    stack.push(std::make_shared<Screen>());
    stack.calculate();
    EXPECT_TRUE(screen->control().is_visible());
    EXPECT_EQ(effect.finishes, 1);
    EXPECT_EQ(screen->log, "ready;");
    stack.pop();
    stack.calculate();
    screen->open();
    effect.running = false;
    stack.calculate();
    EXPECT_TRUE(screen->control().is_visible());
    EXPECT_EQ(screen->log, "ready;opened;");
}

// A root control that fills itself, for pictures of the screen.
class FilledScreen : public BasicScreen {
public:
    FilledScreen() {
        control().set_dimensions({4, 3});
        control().hide();
    }
    void draw(Fw::Graphics* g) override {
        g->SetColor(Fw::Color(10, 20, 30));
        g->FillRect(0, 0, 4, 3);
    }
};

TEST(BasicScreen, PicturesOfTheScreenDrawTheRootControlEvenWhenHidden) {
    FilledScreen screen;
    std::unique_ptr<Fw::MemoryImage> picture = kolta::fw::create_screen_image(screen);
    ASSERT_EQ(picture->GetWidth(), 4);
    EXPECT_EQ(picture->get_pixel(3, 2), Fw::Color(10, 20, 30, 255));
    EXPECT_FALSE(screen.control().is_visible());
    std::shared_ptr<Fw::MemoryImage> control = kolta::fw::capture_control_memory_image(screen.control());
    ASSERT_EQ(control->GetHeight(), 3);
    EXPECT_EQ(control->get_pixel(0, 0), Fw::Color(10, 20, 30, 255));
    EXPECT_EQ(screen.control().get_widget()->mWidgetManager, nullptr);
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

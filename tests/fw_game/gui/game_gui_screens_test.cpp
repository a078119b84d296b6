#include "fw_game/gui/game_gui_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/base_renderable.h"
#include "fw_game/renderables.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/fakes.h"
#include "framework/widgets/widget_container.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/screens/screen_system.h"

namespace {

using namespace kolta::fw_game;
using namespace kolta::fw_game::gui;

class Dot : public BaseRenderable {
public:
    explicit Dot(std::string name) : name(std::move(name)) {}
    void draw(Fw::Graphics&) override {}
    std::string name;
};

TEST(SurveySequence, ThePictureWinsElseTheAnimationsFollowUpToTheFirstGap) {
    struct Case {
        std::vector<std::string> present;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"survey", "survey/survey", "survey/survey.a3d"}, {"survey"}},
        {{"survey/survey", "survey/survey.a3d"}, {"survey/survey"}},
        {{"survey/survey.a3d", "survey/survey_2.a3d", "survey/survey_4.a3d"},
         {"survey/survey.a3d", "survey/survey_2.a3d"}},
        {{"survey/survey_2.a3d"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const auto& dot : survey_sequence([&](const std::string& name) -> std::shared_ptr<BaseRenderable> {
                 for (const std::string& present : c.present)
                     if (present == name) return std::make_shared<Dot>(name);
                 return nullptr;
             }))
            names.push_back(static_cast<Dot&>(*dot).name);
        EXPECT_EQ(names, c.expected) << c.present.front();
    }
}

class SurveyMode : public gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().survey_mode_survey_mode_enabled)> {
public:
    SurveyMode()
        : ConfigSwitch("survey_mode/@survey_mode_enabled",
                       kolta::fw::settings::config_keys().survey_mode_survey_mode_enabled) {}
};

class Stack : public kolta::screens::ScreenSystem {};

TEST(SurveyScreen, ShownOncePerRunInSurveyModeAndClosedByAClick) {
    const auto one = [](const std::string& name) -> std::shared_ptr<BaseRenderable> {
        return name == "survey" ? std::make_shared<Dot>(name) : nullptr;
    };
    Stack stack;
    EXPECT_FALSE(is_survey_mode());
    EXPECT_FALSE(show_survey_screen(stack, one)) << "survey mode is off";
    EXPECT_FALSE(survey_screen_shown());
    {
        SurveyMode on;
        EXPECT_FALSE(show_survey_screen(stack, [](const std::string&) { return nullptr; }))
            << "nothing to show";
        EXPECT_FALSE(survey_screen_shown());
        auto previous = std::make_shared<kolta::screens::Screen>();
        stack.push(previous);
        stack.calculate();
        EXPECT_TRUE(show_survey_screen(stack, one));
        stack.calculate();
        ASSERT_EQ(stack.screens_after_commands().size(), 1u);
        auto* survey = dynamic_cast<SurveyScreen*>(stack.screens_after_commands().back().get());
        ASSERT_NE(survey, nullptr) << "the survey replaced every screen";
        // A picture never ends by itself.
        for (int i = 0; i < 5; ++i) stack.calculate();
        EXPECT_EQ(stack.screens_after_commands().size(), 1u);
        EXPECT_FALSE(show_survey_screen(stack, one)) << "once per run";

        // The survey's input handler is the root control's child; it takes every event.
        Fw::WidgetContainer* widget = survey->control().get_widget();
        ASSERT_EQ(widget->GetWidgets().size(), 1u);
        kolta::fw::Control* handler = kolta::fw::Control::from_widget(widget->GetWidgets().front());
        ASSERT_NE(handler, nullptr);
        kolta::fw::Input input;
        kolta::fw::ContextPressEvent other(input);
        EXPECT_TRUE(handler->vote(other));
        handler->handle(other);
        stack.calculate();
        EXPECT_EQ(stack.screens_after_commands().size(), 1u) << "only a left click closes it";
        kolta::fw::SelectPressEvent press(input);
        handler->handle(press);
        stack.calculate();
        EXPECT_TRUE(stack.screens_after_commands().empty());
    }
    release_survey_screen();
}

TEST(FaderPushScreenEffect, HalfASecondAtTenMillisecondsRunsFiftyTimesAndDarkensToHalf) {
    fw_test::TestApp app;
    FaderPushScreenEffect effect(nullptr, nullptr, 0.5f);
    effect.start();
    int running = 0;
    while (effect.is_running() && running < 100) ++running;
    EXPECT_EQ(running, 50);
    EXPECT_FLOAT_EQ(effect.progress(), 1.0f);
    Fw::MemoryImage target;
    target.Create(4, 4);
    for (int i = 0; i < 16; ++i) target.GetBits()[i] = 0xFFFFFFFFu;
    target.OnBitsChanged();
    Fw::Graphics g(&target);
    g.SetColor(Fw::Color(1, 2, 3, 4));
    effect.draw(&g);
    // White under black at alpha 128.
    EXPECT_EQ(target.GetBits()[5] & 0xFF, 127u);
    EXPECT_EQ(g.GetColor(), Fw::Color(1, 2, 3, 4)) << "the context's colour is restored";
}

TEST(FaderPushScreenEffect, WithoutADurationTheEndStateComesAtOnce) {
    fw_test::TestApp app;
    for (float duration : {0.0f, -1.0f}) {
        FaderPushScreenEffect effect(nullptr, nullptr, duration);
        effect.start();
        EXPECT_FALSE(effect.is_running());
        EXPECT_FLOAT_EQ(effect.progress(), 1.0f);
    }
}

class Bar : public BaseProgressRenderable {
public:
    void update(float) override { ++updates; }
    void draw(Fw::Graphics&) override { ++draws; }
    int updates = 0;
    int draws = 0;
};

TEST(LoadingScreen, TheRenderableFollowsTheSmoothedProgressAndDrawsInsteadOfTheBars) {
    gui_test::ScriptedGroupLoading grm;
    grm.status = {true, 1000, 3};
    grm.real_progress = 0.5f;
    grm.idle = false;
    auto bar = std::make_shared<Bar>();
    LoadingScreen screen(bar);
    screen.on_load();
    screen.on_calculate();
    EXPECT_EQ(bar->updates, 1);
    EXPECT_GT(bar->progress(), 0.0f);
    EXPECT_LE(bar->progress(), 0.5f);
    screen.on_progress(3.0f);
    EXPECT_FLOAT_EQ(bar->progress(), 1.0f) << "clamped";
    Fw::MemoryImage target;
    target.Create(2, 2);
    Fw::Graphics g(&target);
    screen.draw(&g);
    EXPECT_EQ(bar->draws, 1);
    bar->set_visible(false);
    screen.draw(&g);
    EXPECT_EQ(bar->draws, 1);
}

}  // namespace

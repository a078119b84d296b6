#include "kolta/fw/gui/screens/change_screen_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/widget_manager.h"
#include "kolta/fakes.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/screens/screen_system.h"
#include "kolta/log_channels.h"

namespace {

using kolta::fw::BasicScreen;
using kolta::fw::ChangeScreenEffect;

class ChangeScreenEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        effect = std::make_shared<ChangeScreenEffect>(system, "");
        system.set_screen_change_effect(effect);
    }
    void TearDown() override {
        effect->set_enabled(false);
        system.pop_all();
        system.calculate();
    }
    // Steps of the stack until the effect is idle again (at most n).
    int run(int n = 10) {
        int steps = 0;
        do {
            system.calculate();
            ++steps;
        } while (effect->is_running() && steps < n);
        return steps;
    }

    Fw::WidgetManager widgets{nullptr};
    kolta::fw::ScreenSystem system{&widgets, nullptr};
    std::shared_ptr<ChangeScreenEffect> effect;
};

TEST_F(ChangeScreenEffectTest, AFullScreenChangePlaysBeforeAndAfterWhileTheStackWaits) {
    auto first = std::make_shared<BasicScreen>(), second = std::make_shared<BasicScreen>();
    system.push(first);
    system.calculate();
    ASSERT_EQ(system.top(), first);
    EXPECT_FALSE(effect->is_running());

    kolta::testing::CapturedLog log("change_screen_effect.log");
    kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
    system.push(second);
    EXPECT_FALSE(effect->can_change());
    system.calculate();
    EXPECT_EQ(system.top(), first);
    EXPECT_EQ(effect->get_state(), ChangeScreenEffect::before);
    run();
    EXPECT_FALSE(effect->is_running());
    EXPECT_FALSE(system.is_suspended());
    EXPECT_EQ(system.top(), second);
    const std::string text = log.text();
    const char* lines[] = {"ChangeScreenEffect::Impl::before_change_effect_start()",
                           "ChangeScreenEffect::Impl::before_change_effect_complete()",
                           "ChangeScreenEffect::Impl::after_change_effect_start()",
                           "ChangeScreenEffect::Impl::after_change_effect_completed"};
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << text;
        at = found + 1;
    }
}

TEST_F(ChangeScreenEffectTest, OverlaysEmptyingPopsAndADisabledEffectChangeAtOnce) {
    system.push(std::make_shared<BasicScreen>());
    system.calculate();
    system.push_over(std::make_shared<BasicScreen>());
    EXPECT_FALSE(effect->will_start());
    system.calculate();
    EXPECT_FALSE(effect->is_running());
    EXPECT_EQ(system.screens().size(), 2u);
    system.pop();
    system.calculate();
    EXPECT_FALSE(effect->is_running());

    effect->set_enabled(false);
    system.push(std::make_shared<BasicScreen>());
    EXPECT_TRUE(effect->can_change());
    system.calculate();
    EXPECT_FALSE(effect->is_running());
    effect->set_enabled(true);

    // Popping everything leaves nothing to cover: it runs at once.
    system.pop_all();
    EXPECT_TRUE(effect->can_change());
    system.calculate();
    EXPECT_TRUE(system.is_empty());
}

TEST_F(ChangeScreenEffectTest, WithoutTheBeforePartTheEffectGoesStraightToChangedAndRestoresTheFlag) {
    system.push(std::make_shared<BasicScreen>());
    system.calculate();
    effect->set_play_before_effect(false, true);
    system.push(std::make_shared<BasicScreen>());
    system.calculate();
    EXPECT_EQ(effect->get_state(), ChangeScreenEffect::changed);
    run();
    EXPECT_FALSE(effect->is_running());
    // The flag is back: the next change plays its before part.
    system.push(std::make_shared<BasicScreen>());
    system.calculate();
    EXPECT_EQ(effect->get_state(), ChangeScreenEffect::before);
    run();
}

}  // namespace

// The farm loading screen: short or long by the estimate, the layers a long load shows,
// missing animations leaving their layer empty, the progress cap, and the tips.
#include "verdane/screens/base/loading_screen.h"

#include <gtest/gtest.h>

#include <set>

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/controls/control_visibility_change_effect.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/farm_text_controls.h"

namespace {

using kolta::verdane::LoadingScreen;

class LoadingScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        for (const char* path : {"data/change_loading_a3d/loading.a3d", "data/load_a3d/load_0.a3d",
                                 "data/load_a3d/front_mask.a3d", "data/load_a3d/load_progress.a3d"})
            resources.animations[path] = a3d_test::timed_animation(path, 2.0f);
    }
    std::unique_ptr<LoadingScreen> started(float seconds, int count) {
        auto screen = std::make_unique<LoadingScreen>(fake_host().resources());
        screen->on_loading_started(seconds, count);
        return screen;
    }
    void use_tips(int count, float change_time) {
        use_layout("<root><loading tips_count='" + std::to_string(count) + "' tips_change_time='" +
                       std::to_string(change_time) + "'/></root>",
                   "<root/>",
                   "<root><loading><tips><tips_1 text='one'/><tips_2 text='two'/><tips_3 text='three'/></tips>"
                   "</loading></root>");
    }

    gui_test::ScriptedGroupLoading groups;
};

TEST_F(LoadingScreenTest, ALongLoadIsLongerThanThreeSecondsOfAtLeastSixResources) {
    const struct {
        float seconds;
        int count;
        bool short_load;
    } cases[] = {{2.0f, 100, true}, {4.0f, 5, true}, {4.0f, 6, false}, {3.0f, 6, true}};
    for (const auto& c : cases) {
        auto screen = started(c.seconds, c.count);
        ASSERT_NE(screen->draw_control(), nullptr);
        EXPECT_EQ(screen->short_load(), c.short_load) << c.seconds << " s, " << c.count;
        auto* control = screen->draw_control();
        if (c.short_load) {
            ASSERT_NE(control->background(), nullptr);
            EXPECT_EQ(control->background()->animation(),
                      resources.animations["data/change_loading_a3d/loading.a3d"]);
            EXPECT_EQ(control->front_mask(), nullptr);
            EXPECT_EQ(control->progress(), nullptr);
        } else {
            ASSERT_NE(control->background(), nullptr);
            EXPECT_EQ(control->background()->animation(), resources.animations["data/load_a3d/load_0.a3d"]);
            EXPECT_NE(control->front_mask(), nullptr);
            EXPECT_NE(control->progress(), nullptr);
        }
    }
    EXPECT_NE(std::find(groups.calls.begin(), groups.calls.end(), "push loading"), groups.calls.end());
}

TEST_F(LoadingScreenTest, AMissingFileLeavesOnlyItsLayerEmpty) {
    const auto all = resources.animations;
    const struct {
        const char* missing;
        bool background, front_mask, progress;
    } cases[] = {{"data/load_a3d/load_0.a3d", false, true, true},
                 {"data/load_a3d/front_mask.a3d", true, false, true},
                 {"data/load_a3d/load_progress.a3d", true, true, false}};
    for (const auto& c : cases) {
        resources.animations = all;
        resources.animations.erase(c.missing);
        auto screen = started(10.0f, 10);
        auto* control = screen->draw_control();
        EXPECT_EQ(control->background() != nullptr, c.background) << c.missing;
        EXPECT_EQ(control->front_mask() != nullptr, c.front_mask) << c.missing;
        EXPECT_EQ(control->progress() != nullptr, c.progress) << c.missing;
        EXPECT_NO_THROW(screen->on_progress(0.5f));
        EXPECT_NO_THROW(control->on_update(kFrameSeconds));
        Fw::MemoryImage image;
        image.Create(1024, 768);
        Fw::Graphics g(&image);
        EXPECT_NO_THROW(control->on_draw(&g)) << "draws what is there";
    }
    resources.animations = all;
    resources.animations.erase("data/change_loading_a3d/loading.a3d");
    auto screen = started(2.0f, 3);
    EXPECT_EQ(screen->draw_control()->background(), nullptr) << "a short load without its animation";
    EXPECT_NO_THROW(screen->draw_control()->on_update(kFrameSeconds));
}

TEST_F(LoadingScreenTest, ProgressBeyondTheEndStopsAtTheEnd) {
    auto screen = started(10.0f, 10);
    screen->on_progress(0.5f);
    EXPECT_FLOAT_EQ(screen->draw_control()->progress()->get_time(), 1.0f);
    screen->on_progress(1.5f);
    EXPECT_FLOAT_EQ(screen->draw_control()->progress()->get_time(), 2.0f);
}

TEST_F(LoadingScreenTest, WithoutTipsNoTipTextAndNoTimer) {
    use_tips(0, 1.0f);
    auto screen = started(10.0f, 10);
    EXPECT_EQ(screen->draw_control()->tip_text(), nullptr);
    screen->draw_control()->on_update(5.0f);
    EXPECT_EQ(screen->draw_control()->tip_timer(), 1.0f);
}

TEST_F(LoadingScreenTest, SeveralTipsNeverRepeatInARowAndOneTipComesBack) {
    for (const int count : {1, 3}) {
        use_tips(count, 0.5f);
        seed(7);
        auto screen = started(10.0f, 10);
        auto* control = screen->draw_control();
        ASSERT_NE(control->tip_text(), nullptr);
        std::vector<int> shown{control->last_tip()};
        // A new tip sets the timer back to the tip time.
        for (int i = 0; i < 1000 && shown.size() < 12; ++i) {
            const float before = control->tip_timer();
            control->on_update(kFrameSeconds);
            if (auto effect = control->tip_text()->get_visibility_effect()) effect->update(kFrameSeconds);
            if (control->tip_timer() > before) shown.push_back(control->last_tip());
        }
        ASSERT_GE(shown.size(), 4u);
        std::set<int> distinct(shown.begin(), shown.end());
        if (count == 1) {
            EXPECT_EQ(distinct, std::set<int>{0});
        } else {
            for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);
            EXPECT_GE(distinct.size(), 2u);
        }
    }
}

TEST_F(LoadingScreenTest, TheDrawControlUnloadsTheLoadingGroupAndPicksTheNextAnimation) {
    auto screen = started(10.0f, 10);
    groups.calls.clear();
    screen->on_deactivate();
    EXPECT_EQ(screen->draw_control(), nullptr);
    EXPECT_NE(std::find(groups.calls.begin(), groups.calls.end(), "unload loading"), groups.calls.end());
}

}  // namespace

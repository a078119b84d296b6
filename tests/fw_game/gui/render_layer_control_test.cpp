#include "fw_game/gui/render_layer_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/images/graphics.h"
#include "fw_game/fakes.h"

namespace {

using fw_game_fakes::RecordingRenderable;
using kolta::fw_game::gui::RenderLayerControl;

TEST(RenderLayerControl, GatheredTimeIsSpentInOneUpdateAtTheNextDrawing) {
    std::vector<std::string> journal;
    std::vector<float> times;
    struct Timed : RecordingRenderable {
        Timed(std::vector<std::string>& journal, std::vector<float>& times) : RecordingRenderable("r", journal), times(times) {}
        void update(float dt) override {
            times.push_back(dt);
            RecordingRenderable::update(dt);
        }
        std::vector<float>& times;
    };
    auto renderable = std::make_shared<Timed>(journal, times);
    {
        RenderLayerControl control;
        control.add(renderable, 2);
        for (int i = 0; i < 3; ++i) control.add_time(0.01f);
        Fw::Graphics graphics;
        control.on_draw(&graphics);
        control.on_draw(&graphics);
        ASSERT_EQ(times.size(), 2u);
        EXPECT_NEAR(times[0], 0.03f, 1e-6f);
        EXPECT_EQ(times[1], 0.0f);
        EXPECT_EQ(journal, (std::vector<std::string>{"r:update", "r:draw", "r:update", "r:draw"}));
        journal.clear();
    }
    // Destroying the control finishes what it still holds.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:finished"}));
    EXPECT_TRUE(renderable->is_finished());
}

}  // namespace

#include "fw_game/lw_engine/game/loading_progress_renderable.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"

using kolta::fw_game::lw_engine::LoadingProgressRenderable;

namespace {

class LoadingProgressRenderableTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadingProgressRenderable::set_pause_hook([this](std::chrono::milliseconds pause) { pauses.push_back(int(pause.count())); });
    }
    void TearDown() override { LoadingProgressRenderable::set_pause_hook({}); }

    // The middle row of the bar, from its left edge, as draws it over a black window.
    std::vector<uint32_t> bar_row(float progress) {
        fw_test::TestApp app;
        Fw::MemoryImage target;
        target.Create(app.GetWidth(), app.GetHeight());
        Fw::Graphics g(&target);
        g.SetColor(Fw::Color(0, 0, 0));
        LoadingProgressRenderable bar;
        EXPECT_FALSE(LoadingProgressRenderable::has_animation());
        bar.set_progress(progress);
        bar.draw(g);
        EXPECT_EQ(g.GetColor(), Fw::Color(0, 0, 0)) << "the context's colour is restored";
        const int x = (app.GetWidth() - 200) / 2, y = (app.GetHeight() - 20) / 2 + 10;
        const uint32_t* row = target.GetBits() + std::size_t(y) * std::size_t(target.GetWidth());
        return std::vector<uint32_t>(row + x, row + x + 202);
    }

    std::vector<int> pauses;
};

TEST_F(LoadingProgressRenderableTest, BarAtFourTenthsIsEightyPixelsInsideTheRedOutline) {
    const std::vector<uint32_t> row = bar_row(0.4f);
    EXPECT_EQ(row[0], 0xFFFF0000u) << "the outline's left side";
    for (int i = 1; i < 80; ++i) EXPECT_EQ(row[std::size_t(i)], 0xFFFFFFFFu) << i;
    EXPECT_EQ(row[80], 0xFF000000u) << "the bar is 80 pixels wide from the outline's left edge";
    EXPECT_EQ(row[200], 0xFFFF0000u) << "the outline's right side";
    EXPECT_EQ(row[201], 0xFF000000u);
    EXPECT_EQ(pauses, (std::vector<int>{50})) << "each draw leaves 50 ms to the loaders";
}

TEST_F(LoadingProgressRenderableTest, FullProgressFillsTheWholeOutline) {
    const std::vector<uint32_t> row = bar_row(1.0f);
    for (int i = 1; i < 200; ++i) EXPECT_EQ(row[std::size_t(i)], 0xFFFFFFFFu) << i;
}

}  // namespace

// The stat panel's animations as samplegen writes them, read back from the disk and drawn
// on the game's device path: the day timer through the panel's own timer control (its
// hand follows the share of the day spent), and the experience bars and the plants' water
// mark at the times their controls set (the bars fill with the share, the water mark
// drains with it).
#include "verdane/samples/pictures/sample_hud.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "d3d/d3d.h"
#include "d3d/soft_device.h"
#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/hud/hint_layer.h"
#include "verdane/hud/levels_exp_control.h"
#include "verdane/hud/stat_panels.h"
#include "verdane/samples/fakes.h"

namespace {

using namespace kolta::verdane;

constexpr int kWidth = 320, kHeight = 240;

// Whether a pixel of the shown frame is near the colour (0xRRGGBB).
bool near(std::uint32_t pixel, std::uint32_t colour) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 12) return false;
    return true;
}

class SampleHudTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("layout.xml", "<root/>");
        register_database(kolta::fw::lang_property_manager_id, "layout.xml");
        std::string error;
        ASSERT_TRUE(write_sample_hud(".", error)) << error;
        kolta::fw::a3d::TextureCache::instance().clear();
        set_farm_animation_loader([this](const std::string& name) {
            return kolta::fw::a3d::load_animation_shared(name, 0, textures);
        });
        kolta::g::d3d::set_direct3d_create([](kolta::g::d3d::UINT) -> std::shared_ptr<kolta::g::d3d::dev::Api> {
            return std::make_shared<kolta::g::d3d::soft::SoftApi>();
        });
        app = std::make_unique<fw_test::TestApp>("SampleHud");
        app->width_ = kWidth;
        app->height_ = kHeight;
        d3d = app->GetD3DInterface();
        ASSERT_TRUE(d3d->AttachWindow(1, false));
    }
    void TearDown() override {
        app.reset();
        set_farm_animation_loader(nullptr);
        kolta::fw::a3d::TextureCache::instance().clear();
        FarmDataTest::TearDown();
    }

    // Draws on a black screen and returns the frame the window got.
    std::vector<std::uint32_t> frame(const std::function<void(Fw::Graphics&)>& draw) {
        {
            Fw::Graphics g(d3d->GetScreenImage());
            g.SetColor(Fw::Color(0, 0, 0, 255));
            g.FillRect(0, 0, kWidth, kHeight);
            draw(g);
        }
        d3d->PresentWithCursor();
        return app->windows.shown_frame;
    }
    static std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int y) {
        return pixels[std::size_t(y * kWidth + x)];
    }
    // How many pixels of row y near the colour.
    static int in_row(const std::vector<std::uint32_t>& pixels, int y, std::uint32_t colour) {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) n += near(at(pixels, x, y), colour);
        return n;
    }

    samples_fakes::PngTextures textures;
    std::unique_ptr<fw_test::TestApp> app;
    Fw::D3DInterface* d3d = nullptr;
};

TEST_F(SampleHudTest, EveryAnimationTheStatPanelAsksForIsWrittenWithItsTextures) {
    for (const char* path : {TimeControl::animation_path, LevelsExpControl::hero_bar_animation,
                             LevelsExpControl::tamsel_bar_animation, HintLayer::water_animation_path}) {
        auto animation = farm_animation(path);
        ASSERT_NE(animation, nullptr) << path;
        EXPECT_FLOAT_EQ(animation->play_time(), 1.0f) << path;
        ASSERT_EQ(animation->objects.size(), 2u) << path;
        for (const auto& object : animation->objects)
            EXPECT_TRUE(object->material.diffuse_map.image) << path << " " << object->name;
    }
    EXPECT_EQ(make_hud_animation("data/none.a3d"), nullptr);
    EXPECT_EQ(make_hud_animation_texture("none.png"), nullptr);
}

TEST_F(SampleHudTest, TheTimerShowsItsFaceAndTurnsItsHandWithTheDay) {
    kolta::fw::Control parent;
    TimeControl timer(parent, "root/game_screen/item_stat/time_control");
    timer.set_sound_player([](const std::string&) {});
    timer.on_activate();
    ASSERT_TRUE(timer.has_render());
    timer.set_day_length(60);
    const auto draw_at = [&](float left) {
        timer.set_time_left(left);
        return frame([&](Fw::Graphics& g) { timer.on_draw(&g); });
    };
    constexpr std::uint32_t face = 0xF4ECD0u, hand = 0x802020u;
    const int c = kTimerSize / 2;
    const auto start = draw_at(60), quarter = draw_at(45), half = draw_at(30);
    // The face fills its box and nothing is drawn outside it.
    EXPECT_TRUE(near(at(start, c - 20, c + 20), face));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (x >= kTimerSize + 1 || y >= kTimerSize + 1) {
                ASSERT_EQ(at(start, x, y) & 0xFFFFFFu, 0u) << x << ", " << y;
            }
    // The hand points up at the day's start, right after a quarter, down at half.
    EXPECT_TRUE(near(at(start, c, c - 30), hand));
    EXPECT_TRUE(near(at(start, c + 30, c), face));
    EXPECT_TRUE(near(at(quarter, c + 30, c), hand));
    EXPECT_TRUE(near(at(quarter, c, c - 30), face));
    EXPECT_TRUE(near(at(half, c, c + 30), hand));
    EXPECT_TRUE(near(at(half, c - 30, c), face));
}

// The experience bars fill with the share reached; the water mark of a thirsty plant,
// whose time is the share of its water used up, shows the water left: full when the plant
// asks, empty when it dries (a bar that filled stood full over a plant about to dry).
TEST_F(SampleHudTest, TheBarsFillWithTheirShareAndTheWaterMarkDrains) {
    const struct {
        const char* path;
        float x, y;  // where the render stands
        int row, width, height;
        std::uint32_t back, fill;
        bool drains;
    } bars[] = {
        {LevelsExpControl::hero_bar_animation, 20, 40, 47, kExpBarWidth, kExpBarHeight, 0x302418u, 0xE0B040u, false},
        {LevelsExpControl::tamsel_bar_animation, 20, 90, 97, kExpBarWidth, kExpBarHeight, 0x302418u, 0x60C060u, false},
        {HintLayer::water_animation_path, 160, 200, 200, kWaterBarWidth, kWaterBarHeight, 0x283040u, 0x40A0F0u, true},
    };
    for (const auto& bar : bars) {
        SCOPED_TRACE(bar.path);
        kolta::fw::a3d::AnimationRender render;
        render.set_animation(farm_animation(bar.path));
        render.set_position(bar.x, bar.y);
        const auto share = [&](float fraction) {
            render.set_time(render.play_time() * fraction);
            return frame([&](Fw::Graphics& g) { render.render(g); });
        };
        const auto empty = share(bar.drains ? 1.0f : 0.0f), half = share(0.5f), full = share(bar.drains ? 0.0f : 1.0f);
        EXPECT_EQ(in_row(empty, bar.row, bar.fill), 0);
        EXPECT_NEAR(in_row(empty, bar.row, bar.back), bar.width, 2) << "the empty trough shows";
        const int inner = bar.width - (bar.height > 4 ? 4 : 2);
        EXPECT_NEAR(in_row(half, bar.row, bar.fill), inner / 2, 2);
        EXPECT_NEAR(in_row(full, bar.row, bar.fill), inner, 2);
        EXPECT_GT(in_row(full, bar.row, bar.back), 0) << "the trough's rim stays";
    }
}

}  // namespace

// The fire burst, the come-up of a panel from a point and the bouquet's swell.
#include "verdane/hud/effect_controllers.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/farm_animations.h"

namespace {

using kolta::verdane::BouquetEffectController;
using kolta::verdane::ComeUpControlFromPointController;
using kolta::verdane::ControllerManager;
using kolta::verdane::HelperFireController;

std::shared_ptr<Fw::MemoryImage> solid(int w, int h, std::uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(w, h);
    std::uint32_t* bits = image->GetBits();
    for (int i = 0; i < w * h; ++i) bits[i] = argb;
    return image;
}

std::uint32_t pixel(Fw::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }

TEST(HelperFireTest, WithoutItsAnimationNoFireIsShownAndItIsGoneAfterOneUpdate) {
    kolta::verdane::set_farm_animation_loader([](const std::string&) { return nullptr; });
    ControllerManager manager;
    auto fire = std::make_shared<HelperFireController>(kolta::math::Vector2<float>{10.0f, 10.0f});
    EXPECT_TRUE(fire->is_finished());
    manager.add(fire);
    manager.update(0.01f);
    EXPECT_TRUE(manager.empty());
    EXPECT_TRUE(HelperFireController().is_finished()) << "made by the factory: finished";
    kolta::verdane::set_farm_animation_loader({});
}

TEST(HelperFireTest, ItsAnimationPlaysExactlyOnce) {
    kolta::verdane::set_farm_animation_loader([](const std::string& name) -> std::shared_ptr<kolta::fw::a3d::Animation> {
        if (name != kolta::verdane::normalised_animation_name(HelperFireController::animation_path)) return nullptr;
        return a3d_test::timed_animation("fire", 1.0f);
    });
    HelperFireController fire({40.0f, 50.0f});
    ASSERT_TRUE(fire.render());
    EXPECT_EQ(fire.render()->get_position().x, 40.0f);
    fire.update(0.6f);
    EXPECT_FALSE(fire.is_finished());
    fire.update(0.6f);
    EXPECT_TRUE(fire.is_finished());
    kolta::verdane::set_farm_animation_loader({});
}

TEST(ComeUpTest, GrowsFromThePointOneStepPerDrawnFrameAndSwallowsInputUntilDone) {
    kolta::fw::Control host;
    int done = 0;
    ComeUpControlFromPointController come({}, {100, 100}, {200, 50}, {80, 40}, 0.15f, [&] { ++done; }, &host, false);
    EXPECT_TRUE(come.takes_input());
    ASSERT_NE(come.handler(), nullptr);
    EXPECT_EQ(come.handler()->get_parent(), &host);
    EXPECT_TRUE(come.handler()->catch_event(kolta::fw::events::Event()));
    EXPECT_EQ(come.rect(), (std::array<int, 4>{100, 100, 0, 0})) << "a point at the start";
    come.update(0.075f);
    EXPECT_EQ(come.rect(), (std::array<int, 4>{150, 75, 40, 20}));
    come.update(0.075f);
    EXPECT_EQ(come.elapsed(), 0.075f) << "no draw since the last update: the clock waits";
    Fw::MemoryImage target;
    target.Create(4, 4);
    Fw::Graphics g(&target);
    come.draw(g);
    come.update(0.075f);
    EXPECT_TRUE(come.is_finished());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(come.takes_input()) << "the first click after it reaches the panel";
    come.draw(g);
    come.update(0.075f);
    EXPECT_EQ(done, 1);
}

TEST(ComeUpTest, AReverseComeUpStartsFullSizeOnThePanelAndEndsAsAPointAtTheStart) {
    ComeUpControlFromPointController come({}, {100, 100}, {200, 50}, {80, 40}, 0.15f, {}, nullptr, true);
    EXPECT_EQ(come.rect(), (std::array<int, 4>{200, 50, 80, 40}));
    come.update(0.15f);
    EXPECT_TRUE(come.is_finished());
    EXPECT_EQ(come.rect(), (std::array<int, 4>{100, 100, 0, 0}));
}

TEST(BouquetEffectTest, TheSnapshotSwellsFromOneToTwiceItsSizeAndFadesOutInASecond) {
    struct Case {
        float after;
        float scale;
        int alpha;
    };
    BouquetEffectController swell(solid(10, 10, 0xFFFF0000u), {20, 20});
    float elapsed = 0.0f;
    for (const Case& c : {Case{0.0f, 1.0f, 255}, Case{0.25f, 1.25f, 191}, Case{0.5f, 1.5f, 128}, Case{1.0f, 2.0f, 0}}) {
        swell.update(c.after - elapsed);
        elapsed = c.after;
        EXPECT_FLOAT_EQ(swell.scale(), c.scale) << c.after;
        EXPECT_EQ(swell.alpha(), c.alpha) << c.after;
    }
    EXPECT_FALSE(swell.is_finished());
    swell.update(0.01f);
    EXPECT_TRUE(swell.is_finished());
    BouquetEffectController empty(nullptr, {0, 0});
    empty.update(0.0f);
    EXPECT_TRUE(empty.is_finished());
}

TEST(BouquetEffectTest, ItIsDrawnCentredOnItsRectangle) {
    Fw::InitTriangleFillers();
    BouquetEffectController swell(solid(10, 10, 0xFFFF0000u), {20, 20});
    swell.update(0.5f);
    Fw::MemoryImage target;
    target.Create(60, 60);
    Fw::Graphics g(&target);
    g.SetColor(Fw::Color(1, 2, 3, 4));
    swell.draw(g);
    EXPECT_EQ(g.GetColor(), Fw::Color(1, 2, 3, 4)) << "the colour is put back";
    EXPECT_FALSE(g.GetColorizeImages());
    // 15 x 15 around the middle of its rectangle (20..30).
    EXPECT_NE(pixel(target, 18, 18) >> 24, 0u);
    EXPECT_NE(pixel(target, 31, 31) >> 24, 0u);
    EXPECT_EQ(pixel(target, 16, 16), 0u);
    EXPECT_EQ(pixel(target, 33, 33), 0u);
    EXPECT_NEAR(int(pixel(target, 25, 25) >> 24), 128, 3) << "half faded";
}

}  // namespace

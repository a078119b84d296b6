#include "fw_game/lw_engine/objects/renderables/scene_object_controllers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fw_game/lw_engine/fakes.h"
#include "kolta/crt_rand.h"
#include "kolta/fw_helpers/rand.h"

using namespace lw_engine_fakes;

namespace {

TEST(WaveNumbers, ReadAPlainNumberOrARandomHundredthOfTheRange) {
    EXPECT_FLOAT_EQ(read_wave_number("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(read_wave_number("word"), 0.0f);
    EXPECT_FLOAT_EQ(read_wave_number("15; 5"), 15.0f) << "the pair written the other way round";
    EXPECT_FLOAT_EQ(read_wave_number("x; y"), 0.0f);
    Fw::SeedRand(7);
    kolta::crt_srand(7);
    const int draw = Fw::Rand();
    Fw::SeedRand(7);
    kolta::crt_srand(7);
    EXPECT_FLOAT_EQ(read_wave_number("5; 15"), 5.0f + 10.0f * (float(draw % 101) / 100.0f));
}

class WaveControllerTest : public SceneObjectsTest {};

TEST_F(WaveControllerTest, MovesItsObjectAroundTheConfiguredPlace) {
    write_level(R"(<vase position="100; 50" waves="bob"/><ball waves="both"/>)",
                R"(<waves><bob amplitude="10" avail_on="y" speed_k="1" shift="0"/><both amplitude="10" avail_on="x; y"/></waves>)");
    open_scene();
    auto vase = add<RenderableSceneObject>("vase");
    auto ball = add<RenderableSceneObject>("ball");
    scene->update(0);
    const float quarter = 3.14159265f / 2;
    scene->update(quarter);
    EXPECT_NEAR(vase->float_position().y, 60.0f, 1e-3);
    EXPECT_NEAR(vase->float_position().x, 100.0f, 1e-3);
    scene->update(2 * quarter);
    EXPECT_NEAR(vase->float_position().y, 40.0f, 1e-3);
    EXPECT_EQ(ball->float_position(), (kolta::math::Point2<float>{0, 0})) << "a list of two moves nothing";
}

TEST(FadeController, ReachesItsEndAndReportsOnce) {
    RenderableSceneObject object("vase");
    object.set_renderable(std::make_shared<SceneObjectRenderable>(filled_image(2, 2, 0xFF000000u)));
    int reports = 0;
    auto fade = std::make_shared<RenderableSceneObjectFadeController>(2.0f, 0.0f, 0.5f);
    fade->set_on_done([&] { ++reports; });
    object.add_controller(fade);
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f) << "the start is clamped";
    for (int i = 0; i < 4; ++i) object.update(0.25f);
    EXPECT_EQ(object.renderable()->alpha(), 0.0f);
    EXPECT_TRUE(fade->is_finished());
    fade->update(0.25f);
    EXPECT_EQ(reports, 1);
    auto same = std::make_shared<RenderableSceneObjectFadeController>(0.5f, 0.5f, 1.0f);
    object.add_controller(same);
    EXPECT_TRUE(same->is_finished()) << "equal ends finish at once";
    EXPECT_EQ(object.alpha(), 1.0f) << "the object's own alpha stays";
}

}  // namespace

#include "fw_game/lw_engine/objects/tasks/lantern_scene_objects.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"

using namespace lw_engine_fakes;

namespace {

// A cursor that stays where the test puts it.
class Cursor : public kolta::fw_game::logic::BaseInputHandler {
public:
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}
    void on_cursor_move(bool) override {}
    void on_select_press(bool) override {}
    void on_select_release(bool) override {}
};

uint32_t alpha_at(const Fw::MemoryImage& image, int x, int y) {
    return const_cast<Fw::MemoryImage&>(image).GetBits()[y * image.GetWidth() + x] >> 24;
}

struct MaskCase {
    uint32_t source;
    uint32_t beam;
    uint32_t expected;
};

class UltraVioletMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(UltraVioletMaskTest, PictureAlphaIsScaledByTheBeamsAndRounded) {
    const MaskCase& c = GetParam();
    auto cursor = std::make_shared<Cursor>();
    UltraVioletSceneObjectRenderable uv(filled_image(1, 1, c.source << 24 | 0x123456u), 0);
    uv.set_input_handler(cursor);
    uv.set_ray_image(filled_image(1, 1, c.beam << 24));
    uv.set_lit(true);
    uv.update(0);
    ASSERT_TRUE(uv.work_image());
    EXPECT_EQ(alpha_at(*uv.work_image(), 0, 0), c.expected);
    EXPECT_EQ(uv.work_image()->GetBits()[0] & 0xFFFFFFu, 0x123456u) << "the colour is the picture's";
}

INSTANTIATE_TEST_SUITE_P(Alphas, UltraVioletMaskTest,
                         ::testing::Values(MaskCase{255, 128, 128}, MaskCase{100, 100, 39}, MaskCase{255, 0, 0},
                                           MaskCase{255, 255, 255}, MaskCase{0, 255, 0}));

class UltraVioletRenderableTest : public ::testing::Test {
protected:
    void SetUp() override {
        uv.set_input_handler(cursor);
        uv.set_ray_image(filled_image(4, 4, 0xFF000000u));
        uv.set_position(kolta::math::Point2<int>{10, 10});
        uv.set_lit(true);
    }
    void point(int x, int y) {
        cursor->move_cursor(x, y, false);
        uv.update(0.1f);
    }
    std::shared_ptr<Cursor> cursor = std::make_shared<Cursor>();
    UltraVioletSceneObjectRenderable uv{filled_image(16, 16, 0xFFFFFFFFu), 0};
};

TEST_F(UltraVioletRenderableTest, OnlyTheBeamsRectangleIsWrittenAndARestingCursorChangesNothing) {
    point(12, 12);
    ASSERT_TRUE(uv.shown());
    const auto dirty = uv.dirty_rect();
    EXPECT_EQ((std::vector<int>{dirty.left, dirty.top, dirty.right, dirty.bottom}), (std::vector<int>{0, 0, 4, 4}))
        << "a 4 x 4 beam centred on (12, 12) covers (10, 10) to (14, 14)";
    EXPECT_EQ(alpha_at(*uv.work_image(), 3, 3), 255u);
    EXPECT_EQ(alpha_at(*uv.work_image(), 4, 4), 0u);

    uv.work_image()->GetBits()[0] = 0x01020304u;
    point(12, 12);
    EXPECT_EQ(uv.work_image()->GetBits()[0], 0x01020304u) << "the same cursor leaves the work picture alone";
}

TEST_F(UltraVioletRenderableTest, ABeamWhollyOutsideClearsWhatItDrewAndHides) {
    point(14, 14);
    ASSERT_TRUE(uv.shown());
    point(200, 200);
    EXPECT_FALSE(uv.shown());
    const auto* bits = uv.work_image()->GetBits();
    for (int i = 0; i < 16 * 16; ++i) ASSERT_EQ(bits[i], 0u) << i;
}

TEST_F(UltraVioletRenderableTest, WithoutBeamOrCursorOrWhileHiddenNothingShows) {
    uv.set_visible(false);
    point(12, 12);
    EXPECT_FALSE(uv.shown()) << "hidden";
    uv.set_visible(true);
    uv.set_ray_image(nullptr);
    point(13, 13);
    EXPECT_FALSE(uv.shown()) << "no beam";
    uv.set_ray_image(filled_image(4, 4, 0xFF000000u));
    uv.set_input_handler({});
    point(13, 13);
    EXPECT_FALSE(uv.shown()) << "no input handler";
    uv.set_input_handler(cursor);
    uv.set_lit(false);
    point(14, 14);
    EXPECT_FALSE(uv.shown()) << "unlit";
}

TEST(PadToPowerOfTwo, GrowsOnlySidesThatAreNotPowersOfTwoWithTransparentMargins) {
    auto odd = filled_image(100, 60, 0xFF808080u);
    auto padded = pad_to_power_of_two(odd, "message");
    ASSERT_TRUE(padded);
    EXPECT_EQ(padded->GetWidth(), 128);
    EXPECT_EQ(padded->GetHeight(), 64);
    EXPECT_EQ(padded->GetBits()[59 * 128 + 99], 0xFF808080u);
    EXPECT_EQ(padded->GetBits()[59 * 128 + 100], 0u);
    EXPECT_EQ(padded->GetBits()[60 * 128 + 0], 0u);
    auto square = filled_image(256, 256, 0);
    EXPECT_EQ(pad_to_power_of_two(square, "message"), square);
    EXPECT_EQ(pad_to_power_of_two(nullptr, "message"), nullptr);

    DarknessSceneObjectRenderable dark(filled_image(3, 5, 0xFF000000u), 0);
    EXPECT_EQ(dark.image()->GetWidth(), 4);
    EXPECT_EQ(dark.image()->GetHeight(), 8);
    dark.set_ray_image(filled_image(100, 60, 0), 2.0f);
    EXPECT_EQ(dark.ray_image()->GetWidth(), 128);
    EXPECT_EQ(dark.lantern_scale(), 2.0f);
}

class LanternSceneTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("");
        open_scene();
    }
    void action(const std::string& kind) { session.action_dispatcher().dispatch(CustomAction(kolta::fw_game::NamedProperties(kind))); }
    void frame() {
        scene->update(0.1f);
        for (const auto& renderable : announced) renderable->update(0.1f);
    }
};

TEST_F(LanternSceneTest, UltraVioletOffHidesEveryObjectOnTheNextUpdateAndOtherSpellingsChangeNothing) {
    auto lamp = std::make_shared<UltraVioletLanternSceneObject>();
    scene->add_object(lamp);
    auto first = add<UltraVioletSceneObject>("vase");
    auto second = add<UltraVioletSceneObject>("ball");
    frame();
    for (const auto& object : {first, second}) {
        ASSERT_TRUE(object->lit_renderable()) << object->name();
        EXPECT_FALSE(object->lit_renderable()->lit());
        object->lit_renderable()->set_ray_image(filled_image(8, 8, 0xFF000000u));
    }
    scene->input_handler()->move_cursor(5, 5, false);

    action("ultra_violet_on");
    EXPECT_TRUE(lamp->lit());
    frame();
    EXPECT_TRUE(first->lit_renderable()->shown());
    EXPECT_TRUE(second->lit_renderable()->shown());

    for (const char* other : {"Ultra_Violet_Off", "ultra_violet_off ", "ultra_violet", "lantern_off"}) {
        action(other);
        frame();
        EXPECT_TRUE(lamp->lit()) << other;
        EXPECT_TRUE(first->lit_renderable()->shown()) << other;
    }

    action("ultra_violet_off");
    EXPECT_FALSE(lamp->lit());
    frame();
    EXPECT_FALSE(first->lit_renderable()->shown());
    EXPECT_FALSE(second->lit_renderable()->shown());
}

TEST_F(LanternSceneTest, ALampChangeBeforeTheRenderableExistsReachesItOnceItDoes) {
    idle = false;
    auto lamp = std::make_shared<LanternSceneObject>();
    scene->add_object(lamp);
    auto dark = add<DarknessSceneObject>("back");
    action("lantern_on");
    frame();
    EXPECT_FALSE(dark->lit_renderable()) << "the resources are still loading";
    idle = true;
    frame();
    frame();
    ASSERT_TRUE(dark->lit_renderable());
    EXPECT_TRUE(dark->lit_renderable()->lit());
    action("lantern_off");
    frame();
    EXPECT_FALSE(dark->lit_renderable()->lit());
}

TEST_F(LanternSceneTest, WithoutALampDarknessStaysFullyDark) {
    auto dark = add<DarknessSceneObject>("back");
    frame();
    action("lantern_on");
    frame();
    ASSERT_TRUE(dark->lit_renderable());
    EXPECT_FALSE(dark->lit_renderable()->lit());
    EXPECT_TRUE(dark->lit_renderable()->has_picture());
}

TEST(LampSavedForm, LitSurvivesAndANewerVersionFailsTheLoad) {
    register_engine_classes();
    auto lamp = std::make_shared<LanternSceneObject>();
    lamp->set_lit(true);
    auto read = read_reference<LanternSceneObject>(saved_reference(lamp));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->lit());

    std::stringbuf buffer(std::string("\x01\x00\x00\x00\x01", 5), std::ios::in);
    kolta::io::IStream in(&buffer);
    UltraVioletLanternSceneObject newer;
    newer.load(in);
    EXPECT_FALSE(in.ok());
    EXPECT_FALSE(newer.lit());
}

}  // namespace

#include "fw_game/lw_engine/controls/delay_load_image_renderables.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

// The ball with the lid as its shadow, offset by the level's "root/shadowed".
class Shadowed : public DelayLoadImageWithShadowRenderable {
public:
    using DelayLoadImageWithShadowRenderable::DelayLoadImageWithShadowRenderable;
    std::string image_id() const override { return "ball"; }
    std::string shadow_image_id() const override { return shadow_id; }
    std::string shadow_properties_path() const override { return "root/shadowed"; }
    std::string shadow_id = "lid";
};

class DelayLoadTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_file("engine_hall.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><shadowed shadow_offset=\"100; 0\"/>"
                                      "<scenes><engine_hall><objects/></engine_hall></scenes></root>");
        registry.register_property_manager("engine_hall", "engine_hall.xml");
        open_scene();
    }
};

TEST_F(DelayLoadTest, EmptyUntilTheSetHasLoadedThenItsPictureOnce) {
    auto pending = std::make_shared<SceneResourcesObject>();
    scene->add_object(pending);
    pending->prepare_load("engine_hall");
    DelayLoadSimpleImageRenderable waiting("vase", pending, 3);
    EXPECT_EQ(waiting.deep_level(), 3);
    waiting.update(0);
    EXPECT_FALSE(waiting.image()) << "nothing loaded yet";
    while (pending->load_step()) {
        waiting.update(0);
        if (pending->loaded_count() != pending->total_count()) {
            EXPECT_FALSE(waiting.image());
        }
    }
    waiting.update(0);
    ASSERT_TRUE(waiting.image());
    EXPECT_EQ(waiting.image_size(), (kolta::math::Point2<int>{64, 96}));

    DelayLoadSimpleImageRenderable late("ball", resources, 0);
    late.update(0);
    ASSERT_TRUE(late.image()) << "made after loading: the first update";
    const auto first = late.image();
    late.update(0);
    EXPECT_EQ(late.image(), first);
}

TEST_F(DelayLoadTest, AMissingPictureShowsItsIdOnWhite) {
    DelayLoadSimpleImageRenderable missing("no_such_picture", resources, 0);
    missing.update(0);
    ASSERT_TRUE(missing.image());
    EXPECT_EQ(missing.image()->GetBits()[0] & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(DelayLoadTest, ASetGoneBeforeItLoadedLeavesAPlaceholder) {
    auto pending = std::make_shared<SceneResourcesObject>();
    pending->prepare_load("engine_hall");
    DelayLoadSimpleImageRenderable orphan("vase", pending, 0);
    pending.reset();
    orphan.update(0);
    ASSERT_TRUE(orphan.image());
    EXPECT_EQ(orphan.image()->GetBits()[0] & 0xFFFFFFu, 0xFFFFFFu) << "the placeholder, not the vase";
}

TEST_F(DelayLoadTest, TheShadowIsDrawnBesideThePictureOnlyWhileItShows) {
    struct Case {
        float alpha;
        float scale;
        bool shadow;
    };
    for (const Case& c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}, Case{0.5f, 2, true}}) {
        Shadowed picture(resources, 0);
        picture.update(0);
        ASSERT_TRUE(picture.shadow());
        EXPECT_EQ(picture.shadow_offset().x, 100);
        EXPECT_EQ(picture.shadow_offset().y, 0);
        picture.set_alpha(c.alpha);
        picture.set_scale(c.scale);
        auto canvas = filled_image(200, 40, 0);
        Fw::Graphics graphics(canvas.get());
        picture.render(graphics);
        EXPECT_EQ(canvas->GetBits()[5 * 200 + 110] != 0, c.shadow) << c.alpha << " x " << c.scale;
    }
    Shadowed lonely(resources, 0);
    lonely.shadow_id = "nothing";
    lonely.update(0);
    EXPECT_TRUE(lonely.image());
    EXPECT_FALSE(lonely.shadow());
}

}  // namespace

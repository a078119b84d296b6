#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "kolta/io/stream.h"
#include "properties/properties.h"
#include "properties/property.h"

using namespace lw_engine_fakes;

namespace {

class RenderableSceneObjectTest : public SceneObjectsTest {};

TEST_F(RenderableSceneObjectTest, InitialisesOnceOnTheFirstIdleFrameAndAppliesEveryKey) {
    write_level(R"(<vase position="10; 20" angle="0.5" rotation_center="3; 4" deep_level="7" alpha="0.5" scale="2"
                      draw_mode="additive" render_layer="above_interface" hint_offset="1; 2" dimensions="64; 96"/>)");
    open_scene();
    // Added while the resources load, the object waits for an idle frame.
    idle = false;
    auto vase = add<RenderableSceneObject>("vase");
    scene->update(0.1f);
    EXPECT_TRUE(vase->pending_init());
    EXPECT_EQ(vase->renderable(), nullptr) << "resources still loading";
    idle = true;
    scene->update(0.1f);
    scene->update(0.1f);
    ASSERT_TRUE(vase->renderable());
    EXPECT_EQ(announced.size(), 1u) << "built and announced once";
    EXPECT_EQ(layers.at(0), 2);
    auto* picture = dynamic_cast<SceneObjectRenderable*>(vase->renderable().get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->position(), (kolta::math::Point2<int>{10, 20}));
    EXPECT_FLOAT_EQ(picture->angle(), 0.5f);
    EXPECT_EQ(picture->deep_level(), 7);
    EXPECT_NEAR(picture->alpha(), 0.5f, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(picture->scale(), 2.0f);
    EXPECT_EQ(picture->image_renderable().draw_mode(), 1);
    EXPECT_EQ(vase->hint_offset().x, 1);
    EXPECT_EQ(vase->hint_offset().y, 2);
    EXPECT_EQ(vase->rotation_center().x, 3.0f);
    EXPECT_EQ(vase->rotation_center().y, 4.0f);
    EXPECT_TRUE(vase->visibility_initialised());
}

TEST(RenderableSceneObjectAttributes, ClampAndRoundHalfAwayFromZero) {
    RenderableSceneObject object("lamp", 3);
    object.set_position(kolta::math::Point2<float>{10.5f, -10.5f});
    EXPECT_EQ(object.position(), (kolta::math::Point2<int>{11, -11}));
    const struct {
        float given, alpha;
    } alphas[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& row : alphas) {
        object.set_alpha(row.given);
        EXPECT_EQ(object.alpha(), row.alpha) << row.given;
    }
    object.set_scale(-2);
    EXPECT_EQ(object.scale(), 0.0f);
    EXPECT_EQ(object.resource_id(), "lamp");
    object.set_sub_scene("cave");
    object.set_resource_name("lamp_base");
    EXPECT_EQ(object.resource_id(), "sub_scenes/cave/lamp_base");
}

TEST_F(RenderableSceneObjectTest, SavedFormRoundTripsAndOlderVersionsKeepTheirDefaults) {
    auto lamp = std::make_shared<RenderableSceneObject>("lamp", 4);
    lamp->set_position_saveable();
    lamp->set_position(kolta::math::Point2<float>{1.5f, 2.5f});
    lamp->set_alpha_saveable();
    lamp->set_alpha(0.25f);
    lamp->set_sub_scene("cave");
    lamp->set_resource_name("lamp_base");
    lamp->set_visible(false);
    lamp->add_particles("smoke", ParticleDescription{"spark", "smoke", {3, -4}});
    const std::string bytes = saved_reference(lamp);
    auto read = read_reference<RenderableSceneObject>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name(), "lamp");
    EXPECT_EQ(read->float_position(), lamp->float_position());
    EXPECT_EQ(read->deep_level(), 4) << "version 11 always keeps the depth";
    EXPECT_EQ(read->alpha(), 0.25f);
    EXPECT_FALSE(read->visible_flag());
    EXPECT_EQ(read->sub_scene(), "cave");
    EXPECT_EQ(read->resource_name(), "lamp_base");
    ASSERT_EQ(read->particles().count("smoke"), 1u);
    EXPECT_EQ(read->particles().at("smoke").offset, (kolta::math::Point2<int>{3, -4}));

    // A version 8 body without the depth flag: the depth stays the constructor's.
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << uint32_t(8) << uint32_t(0);
        kolta::io::write_string(out, std::string("old"));
        kolta::io::write_byte(out, true);
        out << uint32_t(0);
        kolta::io::write_byte(out, false);  // position saveable
        kolta::io::write_byte(out, true);   // visibility initialised
        kolta::io::write_string(out, std::string(""));
        kolta::io::write_string(out, std::string("normal"));
        kolta::io::write_byte(out, false);  // angle
        kolta::io::write_byte(out, false);  // deep level saveable, no depth follows
        kolta::io::write_byte(out, false);  // alpha
        kolta::io::write_byte(out, false);  // animation time
        kolta::io::write_byte(out, true);   // paused
    }
    kolta::io::IStream in(&buffer);
    RenderableSceneObject old;
    old.load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(old.deep_level(), 0);
    EXPECT_TRUE(old.animation_paused());
    EXPECT_EQ(old.resource_name(), "old") << "before version 9 the resource is the name";
}

TEST_F(RenderableSceneObjectTest, StatesPickTheirResourceAndShadowAndChangesBeforeInitMakeOnePicture) {
    write_level(R"(<vase><states><open resource_id="ball" shadow_id="vase"/></states></vase>)");
    open_scene();
    idle = false;
    auto vase = add<RenderableSceneObject>("vase");
    vase->set_state("open");
    vase->add_particles("sparks", ParticleDescription{"none", "none", {0, 0}});
    EXPECT_EQ(vase->renderable(), nullptr) << "only stored before init";
    idle = true;
    scene->update(0.1f);
    ASSERT_TRUE(vase->renderable());
    // The picture and its particles, nothing else.
    EXPECT_EQ(announced.size(), 2u);
    auto* picture = dynamic_cast<SceneObjectRenderable*>(vase->renderable().get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image()->GetWidth(), 32) << "the ball's picture";
    ASSERT_TRUE(picture->shadow_image());
    EXPECT_EQ(picture->shadow_image()->GetWidth(), 64);

    // Rotated before the state change, the new picture turns too.
    auto first = vase->renderable();
    vase->set_angle(0.5f, {2, 3});
    vase->set_state("normal");
    EXPECT_TRUE(first->is_finished());
    EXPECT_FLOAT_EQ(vase->renderable()->angle(), 0.5f);
    EXPECT_EQ(vase->renderable()->dimensions().width, 64);
    EXPECT_FALSE(picture == vase->renderable().get());
}

TEST_F(RenderableSceneObjectTest, MissingPicturesFallBackToTheEmptyRenderable) {
    write_level("<ghost/>");
    open_scene();
    auto ghost = add<RenderableSceneObject>("ghost");
    scene->update(0.1f);
    ASSERT_TRUE(ghost->renderable());
    EXPECT_EQ(ghost->renderable()->dimensions(), (kolta::math::Dimensions2<int>{1, 1}));
    EXPECT_FALSE(ghost->renderable()->hit_test({0, 0}));
}

TEST_F(RenderableSceneObjectTest, WavesAreRebuiltWhenTheirKeyChangesAndDetachFinishesEverything) {
    write_level(R"(<vase waves="a; b"/>)", R"(<waves><a amplitude="10" avail_on="y"/><b amplitude="5" avail_on="x"/></waves>)");
    open_scene();
    auto vase = add<RenderableSceneObject>("vase");
    scene->update(0.1f);
    EXPECT_EQ(vase->wave_controllers_count(), 2u);
    auto* waves = vase->property_holder()->properties()->property("waves");
    ASSERT_NE(waves, nullptr);
    waves->set_value("b");
    EXPECT_EQ(vase->wave_controllers_count(), 1u);
    auto renderable = vase->renderable();
    scene->remove_object(vase.get());
    EXPECT_TRUE(renderable->is_finished());
    EXPECT_EQ(vase->renderable(), nullptr);
    EXPECT_EQ(vase->property_holder(), nullptr);
}

}  // namespace

#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/fakes.h"
#include "platform/virtual_keys.h"
#include "properties/property_wnd.h"
#include "resources/visual_holders_manager.h"

namespace {

TEST_F(RenderableSceneObjectTest, OnTheDesignOverlayTheArrowsChangeASelectedObjectsDepth) {
    auto& keys = kolta::fw::settings::config_keys();
    gui_test::ConfigSwitch visual_holders("app/@use_visual_property_holders", keys.app_use_visual_property_holders);
    kolta::fw::FwVisualHoldersManager overlay;
    kolta::fw::FwVisualHoldersManager::set_instance(&overlay);
    overlay.set_key_state([](int) { return false; });

    write_level(R"(<vase position="10; 20" deep_level="7" dimensions="64; 96"/>)");
    open_scene();
    auto vase = add<RenderableSceneObject>("vase");
    scene->update(0.1f);
    ASSERT_TRUE(vase->renderable());
    const kolta::math::Point2<int> at = vase->property_holder()->screen_position();
    overlay.mouse_down(at.x + 5, at.y + 5, 1);
    ASSERT_EQ(overlay.selected_holders().size(), 1u);
    overlay.key_down(platform::VK_UP);
    EXPECT_EQ(vase->renderable()->deep_level(), 8);
    overlay.key_down(platform::VK_DOWN);
    overlay.key_down(platform::VK_DOWN);
    EXPECT_EQ(vase->renderable()->deep_level(), 6);
    EXPECT_EQ(vase->property_holder()->properties()->property("deep_level")->value(), "6");
    overlay.key_down('A');
    EXPECT_EQ(vase->renderable()->deep_level(), 6) << "other keys leave the depth";

    kolta::fw::property_wnd().clear_selection();
    kolta::fw::FwVisualHoldersManager::set_instance(nullptr);
}

}  // namespace

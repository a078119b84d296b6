#include "fw_game/lw_engine/objects/core/material_scene_object.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "kolta/io/stream.h"

using namespace lw_engine_fakes;
using kolta::math::Point2;

namespace {

TEST(MaterialHitTest, AppliesTheMaskOffsetAndReverseRotationButNotTheScale) {
    MaterialSceneObject door("door");
    door.set_position(Point2<int>{100, 100});
    door.set_input_mask(mask_of(filled_image(10, 10, 0xFF000000u)), {5, 5});
    const struct {
        Point2<int> point;
        bool inside;
    } rows[] = {{{105, 105}, true}, {{114, 114}, true}, {{115, 105}, false}, {{104, 105}, false}};
    for (const auto& row : rows) EXPECT_EQ(door.inside(row.point), row.inside) << row.point.x << "," << row.point.y;
    door.set_scale(2);
    EXPECT_FALSE(door.inside({120, 120})) << "scale does not grow the mask";
    // A quarter turn about (105, 105): the mask's pixel at (114, 105) shows at (105, 114).
    door.set_angle(3.14159265f / 2, {5, 5});
    EXPECT_TRUE(door.inside({105, 114}));
    EXPECT_FALSE(door.inside({114, 105})) << "where the unrotated pixel was";
    MaterialSceneObject plain("plain");
    EXPECT_FALSE(plain.inside({0, 0})) << "no mask and no renderable";
}

TEST(MaterialSavedForm, RoundTripsAndVersionZeroSkipsTheCursorNumber) {
    register_engine_classes();
    auto door = std::make_shared<MaterialSceneObject>("door", 2);
    door->set_cursor("hand");
    const std::string bytes = saved_reference(door);
    auto read = read_reference<MaterialSceneObject>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cursor(), "hand");
    EXPECT_TRUE(read->cursor_set());

    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << uint32_t(0);
        RenderableSceneObject("door").save(out);
        kolta::io::write_byte(out, true);
        out << uint32_t(77);
    }
    kolta::io::IStream in(&buffer);
    MaterialSceneObject old;
    old.load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(old.cursor(), "normal");
    EXPECT_EQ(old.name(), "door");
}

class MaterialSceneObjectTest : public SceneObjectsTest {};

TEST_F(MaterialSceneObjectTest, ClickAnnouncesItselfAndStatesCarryTheirActions) {
    write_level(R"(<vase object_type="material" cursor="hand"><actions actions="show_object_1"><show_object_1 name="ball"/></actions>
                   <states><open><actions actions="x; y"><x/><y/></actions></open></states></vase>)");
    open_scene();
    auto vase = add<MaterialSceneObject>("vase", 5);
    scene->update(0.1f);
    EXPECT_EQ(vase->cursor(), "hand");
    ASSERT_EQ(vase->current_state_actions().size(), 1u);
    EXPECT_EQ(vase->current_state_actions()[0]->name, "show_object");
    EXPECT_TRUE(vase->input_mask()) << "the scene's inputs/vase_input";
    std::vector<std::shared_ptr<kolta::fw_game::logic::BaseSceneObject>> clicked;
    session.action_dispatcher().subscribe(click_material_object_action(), [&](const kolta::fw_game::logic::BaseAction& a) {
        clicked.push_back(static_cast<const ObjectAction&>(a).object);
    });
    vase->on_click({0, 0});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], vase);
    MaterialSceneObject stranger("stranger");
    stranger.on_click({0, 0});
    EXPECT_EQ(clicked.size(), 1u) << "an object outside the scene's list announces nothing";
    vase->set_state("open");
    vase->current_state_data();
    EXPECT_EQ(vase->current_state_actions().size(), 2u);
    vase->set_state("closed");
    vase->current_state_data();
    EXPECT_TRUE(vase->current_state_actions().empty());
}

TEST_F(MaterialSceneObjectTest, TheContourFadesInAndOutFromTheAlphaItReached) {
    write_level(R"(<vase object_type="material" contour="glow"/>)");
    open_scene();
    auto vase = add<MaterialSceneObject>("vase", 5);
    scene->update(0.1f);
    vase->on_mouse_over();
    auto in = vase->contour_renderable();
    ASSERT_TRUE(in);
    EXPECT_EQ(in->deep_level(), 6);
    EXPECT_EQ(in->duration(), 0.25f);
    EXPECT_EQ(in->image()->GetWidth(), 64 + 20) << "outside by the default depth of 10";
    in->update(0.125f);
    vase->on_mouse_leave();
    EXPECT_TRUE(in->is_finished());
    auto out = vase->contour_renderable();
    ASSERT_TRUE(out);
    EXPECT_NEAR(out->start_alpha(), 0.5f, 1.0f / 255.0f);
    EXPECT_NEAR(out->duration(), 0.125f, 0.25f / 255.0f);
    EXPECT_FALSE(vase->hovered());
}

}  // namespace

#include "fw_game/lw_engine/objects/core/scene_resource_loaders.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"

namespace {

using namespace kolta::fw_game::lw_engine;

TEST(ObjectTypeSelecter, OffersExactlyTheFifteenTypesADesignerMayPick) {
    const auto selecter = object_type_selecter();
    EXPECT_EQ(selecter, object_type_selecter());
    std::vector<std::string> offered;
    for (int i = 0; i < selecter->item_count(); ++i) offered.push_back(selecter->item(i));
    EXPECT_EQ(offered, (std::vector<std::string>{"image", "material", "circles", "container", "item_by_name",
                                                 "item_by_type", "item_by_contour", "inventory_item",
                                                 "global_inventory_item", "phantom_owner", "ultra_violet", "darkness",
                                                 "button", "object_in_hand", "text"}));
    EXPECT_EQ(selecter->item(15), nullptr);
    EXPECT_EQ(selecter->item(-1), nullptr);
}

TEST(LayerRecordsBounds, TheRectangleAroundEveryPicture) {
    std::vector<LayerRecord> records(2);
    records[0].picture = {{10, 20}, {100, 50}};
    records[1].picture = {{90, 60}, {30, 30}};
    auto [corner, size] = layer_records_bounds(records);
    EXPECT_EQ(corner, (kolta::math::Point2<int>{10, 20}));
    EXPECT_EQ(size, (kolta::math::Dimensions2<int>{110, 70}));
    records[1].has_second = true;
    records[1].second = {{-5, 0}, {5, 5}};
    std::tie(corner, size) = layer_records_bounds(records);
    EXPECT_EQ(corner, (kolta::math::Point2<int>{-5, 0}));
    EXPECT_EQ(size, (kolta::math::Dimensions2<int>{125, 90}));
}

class SceneResourceLoadersTest : public lw_engine_fakes::SceneObjectsTest {};

TEST_F(SceneResourceLoadersTest, LoadersServeTheScenesResourcesAndNothingOnceTheyAreGone) {
    write_level("");
    open_scene();
    auto images = make_scene_resources_image_loader(resources);
    auto animations = make_scene_resources_animation_loader(resources);
    EXPECT_TRUE(images->load("vase"));
    EXPECT_EQ(images->load("vase"), resources->image("vase"));
    EXPECT_FALSE(images->load("no_such_picture"));
    EXPECT_FALSE(animations->load("vase"));
    scene->remove_object(resources.get());
    resources.reset();
    scene.reset();
    EXPECT_FALSE(images->load("vase"));
    EXPECT_FALSE(animations->load("vase"));
}

TEST_F(SceneResourceLoadersTest, TheLoaderMakesTextAndButtonObjectsByType) {
    write_level(R"(<vase object_type="button"/><back object_type="text"/>)");
    open_scene();
    SceneObjectList objects;
    load_scene_objects("engine_hall", *resources, objects);
    std::vector<std::string> classes;
    for (const auto& object : objects) classes.push_back(scene_object_class_name(*object));
    EXPECT_NE(std::find(classes.begin(), classes.end(), "ButtonSceneObject"), classes.end());
    EXPECT_NE(std::find(classes.begin(), classes.end(), "TextSceneObject"), classes.end());
}

}  // namespace

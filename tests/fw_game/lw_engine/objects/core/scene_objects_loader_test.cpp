#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/paths.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_wnd_style.h"

using namespace lw_engine_fakes;

namespace {

class SceneObjectsLoaderTest : public SceneObjectsTest {
protected:
    // The loader makes an object of every picture of the scene. These tests name their own
    // objects, so the sample hall's lid, which only its drag script uses, is taken away.
    void SetUp() override {
        SceneObjectsTest::SetUp();
        std::error_code ignored;
        std::filesystem::remove("data/objects/engine_hall/lid.png", ignored);
    }
    // The hall's lamp, ultra-violet writing and cellar darkness, left out of the tests below.
    static std::string without_lamps(const std::string& objects) {
        return objects + R"(<lamp object_type="none"/><uv_writing object_type="none"/><cellar object_type="none"/>)";
    }
    std::vector<std::string> names(const SceneObjectList& list) {
        std::vector<std::string> out;
        for (const auto& object : list) out.push_back(dynamic_cast<RenderableSceneObject&>(*object).name());
        return out;
    }
};

TEST_F(SceneObjectsLoaderTest, PhantomsComeBeforeTheirOwnerAndMultiItemsLast) {
    write_level(without_lamps(R"(<back object_type="item_by_name" multi_object_name="pair"/><vase object_type="item_by_name" multi_object_name="pair"/>
                   <ball object_type="phantom_owner" phantoms_count="2"/><ball_phantom_2 object_type="material"/>)"));
    SceneResourcesObject hall;
    hall.prepare_load("engine_hall");
    SceneObjectList list;
    load_scene_objects("engine_hall", hall, list);
    // The hall's bell and caption have no type here: pictures.
    EXPECT_EQ(names(list), (std::vector<std::string>{"back", "ball_phantom_1", "ball_phantom_2", "ball", "bell", "caption",
                                                     "vase", "pair"}));
    auto phantom = std::dynamic_pointer_cast<MaterialSceneObject>(list[2]);
    ASSERT_TRUE(phantom);
    EXPECT_EQ(phantom->resource_name(), "ball");
    auto owner = std::dynamic_pointer_cast<PhantomOwnerSceneObject>(list[3]);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->phantoms().size(), 2u);
    auto pair = std::dynamic_pointer_cast<MultiItemByNameSceneObject>(list.back());
    ASSERT_TRUE(pair);
    ASSERT_EQ(pair->parts_count(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<LWSceneObject>(pair->part(0).lock())->name(), "back");
}

TEST_F(SceneObjectsLoaderTest, TypesMatchExactlyAndNegativePhantomCountsMakeNone) {
    write_level(without_lamps(R"(<back object_type="Image"/><vase/><ball object_type="phantom_owner" phantoms_count="-3"/>)"));
    SceneResourcesObject hall;
    hall.prepare_load("engine_hall");
    SceneObjectList list;
    load_scene_objects("engine_hall", hall, list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"ball", "bell", "caption", "vase"}));
    EXPECT_EQ(registry.manager("engine_hall")->properties("root/scenes/engine_hall/objects/vase")->property("object_type")->value(),
              "image");
    create_scene_object("engine_hall", "vase", list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"vase"}));
}

}  // namespace

#include <algorithm>
#include <cstring>

#include "d3d/fakes.h"
#include "framework/fakes.h"
#include "framework/image_files/image_lib.h"
#include "framework/images/graphics.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"

namespace {

// The fixture scene, one object of each built type with states, waves and a mask, drawn
// by depth through the software device into a PNG.
TEST_F(SceneObjectsLoaderTest, TheFixtureSceneDrawsThroughTheSoftwareDevice) {
    write_level(without_lamps(R"(<back deep_level="0"/>
                   <vase object_type="material" position="96; 40" deep_level="20" waves="sway" contour="glow">
                     <states><open resource_id="ball"/></states></vase>
                   <ball object_type="phantom_owner" phantoms_count="1" position="10; 10" deep_level="5"/>
                   <ball_phantom_1 position="200; 150" deep_level="30"/>)"),
                R"(<waves><sway amplitude="4" avail_on="x"/></waves>)");
    // Four objects: the hall's bell and caption stay out of this picture.
    std::filesystem::remove("data/objects/engine_hall/bell.png");
    std::filesystem::remove("data/objects/engine_hall/caption.png");
    open_scene();
    SceneObjectList list;
    load_scene_objects("engine_hall", *resources, list);
    ASSERT_EQ(list.size(), 4u);
    for (const auto& object : list) scene->add_object(object);
    scene->update(0.0f);
    ASSERT_EQ(announced.size(), 4u);
    auto vase = std::dynamic_pointer_cast<MaterialSceneObject>(list[3]);
    ASSERT_TRUE(vase && vase->input_mask());
    EXPECT_TRUE(vase->inside({96 + 32, 40 + 60}));
    EXPECT_FALSE(vase->inside({96 + 32, 40 + 2})) << "the neck lies outside the mask";

    kolta::g::d3d::fake::use_software_direct3d();
    auto app = std::make_unique<fw_test::TestApp>();
    app->width_ = 256;
    app->height_ = 192;
    Fw::D3DInterface* d3d = app->GetD3DInterface();
    ASSERT_TRUE(d3d->AttachWindow(1, false));
    auto drawn = announced;
    std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a->deep_level() < b->deep_level(); });
    {
        Fw::Graphics graphics(d3d->GetScreenImage());
        for (const auto& renderable : drawn) renderable->render(graphics);
    }
    d3d->PresentWithCursor();
    ASSERT_EQ(app->windows.shown_width, 256);
    ImageLib::Image frame(256, 192);
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(frame.Row(y), app->windows.shown_frame.data() + size_t(y) * 256, 256 * 4);
    ASSERT_TRUE(ImageLib::SavePng("scene_objects.png", frame));
    auto saved = ImageLib::LoadPng("scene_objects.png");
    ASSERT_TRUE(saved);
    auto back = resources->image("back");
    auto body = resources->image("vase");
    auto rgb = [](uint32_t argb) { return argb & 0xFFFFFFu; };
    EXPECT_EQ(rgb(saved->Row(150)[20]), rgb(back->get_pixel(20, 150).ToARGB())) << "the background";
    EXPECT_EQ(rgb(saved->Row(40 + 60)[96 + 32]), rgb(body->get_pixel(32, 60).ToARGB())) << "the vase above it";
    app.reset();
}

}  // namespace

namespace {

TEST_F(SceneObjectsLoaderTest, KeysAClassDoesNotReadAreNotSavedAgain) {
    write_level(R"(<vase group="g" cursor="hand" takeable="true"><actions actions="a"/><task x="1"/></vase>)");
    RenderableSceneObject image("vase");
    const std::string path = "root/scenes/engine_hall/objects/vase";
    mark_unused_object_properties(path, image, "engine_hall");
    auto* manager = registry.manager("engine_hall");
    auto* set = manager->properties(path);
    for (const char* key : {"group", "cursor", "takeable"}) EXPECT_TRUE(set->property(key)->is_transient()) << key;
    EXPECT_TRUE(manager->properties(path + "/actions")->is_transient());
    EXPECT_TRUE(manager->properties(path + "/task")->is_transient());
    EXPECT_FALSE(set->is_transient());
}

}  // namespace

#include "kolta/xml/xml_node_reader.h"

namespace {

TEST_F(SceneObjectsLoaderTest, DisplayNamesFollowTheItemsByName) {
    write_level("");
    write_file(object_names_file(),
               R"(<?xml version="1.0" encoding="utf-8"?><root><object_names><engine_hall old="Old"/></object_names></root>)");
    SceneObjectList list;
    list.push_back(std::make_shared<ItemByNameSceneObject>("cup"));
    auto pair = std::make_shared<MultiItemByNameSceneObject>("pair");
    auto left = std::make_shared<ItemByNameSceneObject>("left");
    pair->add_part(left);
    list.push_back(left);
    list.push_back(pair);
    list.push_back(std::make_shared<RenderableSceneObject>("back"));
    update_object_names("engine_hall", list);
    kolta::fw::xml::XmlNodeReader reader;
    ASSERT_TRUE(reader.load(object_names_file()));
    auto node = reader.node("root/object_names/engine_hall");
    ASSERT_TRUE(node);
    std::vector<std::string> names;
    for (const auto& attribute : node->attributes()) names.push_back(attribute.name);
    EXPECT_EQ(names, (std::vector<std::string>{"cup", "pair"})) << "parts of a multi item and gone names leave";
}

TEST_F(SceneObjectsLoaderTest, InDesignModeEachObjectsSetGetsTheStyleOfItsType) {
    write_level(R"(<vase object_type="material"/><ball object_type="container"/><back object_type="no_such_type"/>)");
    SceneResourcesObject hall;
    hall.prepare_load("engine_hall");
    SceneObjectList list;
    load_scene_objects("engine_hall", hall, list);
    EXPECT_EQ(kolta::properties::find_wnd_style("root/scenes/engine_hall/objects/vase"), nullptr)
        << "no styles without the registry";

    kolta::properties::PropertyWndStyleHolder::create();
    load_scene_objects("engine_hall", hall, list);
    const auto style = [](const char* name) {
        const auto* found = kolta::properties::find_wnd_style(std::string("root/scenes/engine_hall/objects/") + name);
        return found ? *found : kolta::properties::PropertyWndStyle("missing", -1, false, false, false, false, -1, false);
    };
    EXPECT_EQ(style("vase"), kolta::properties::PropertyWndStyle("", 0x825FC8, false, false, false, false, -991, true));
    EXPECT_EQ(style("ball").color, 0x0096FF);
    EXPECT_EQ(style("ball").number, -999);
    EXPECT_EQ(style("back"), kolta::properties::PropertyWndStyle("", 0, false, false, false, false, 0, true))
        << "a type that makes nothing keeps the default style";
    EXPECT_EQ(object_type_style("item_by_contour").number, -992);
    EXPECT_EQ(object_type_style("button").color, 0x646464);
    kolta::properties::PropertyWndStyleHolder::destroy();
}

}  // namespace

namespace {

TEST_F(SceneObjectsLoaderTest, ACirclesTypeMakesACirclesObjectThatKeepsItsCirclesKeys) {
    write_level(R"(<vase object_type="circles"><circles items="ball"/></vase><ball object_type="material"><circles items="x"/></ball>)");
    SceneResourcesObject hall;
    hall.prepare_load("engine_hall");
    SceneObjectList list;
    load_scene_objects("engine_hall", hall, list);
    const auto named = [&](const std::string& name) {
        for (const auto& object : list)
            if (dynamic_cast<RenderableSceneObject&>(*object).name() == name) return object;
        return std::shared_ptr<kolta::fw_game::logic::BaseSceneObject>();
    };
    const auto vase = named("vase"), ball = named("ball");
    ASSERT_TRUE(vase && ball);
    EXPECT_TRUE(std::dynamic_pointer_cast<CirclesSceneObject>(vase));
    EXPECT_EQ(scene_object_class_name(*vase), "CirclesSceneObject");
    auto* manager = registry.manager("engine_hall");
    mark_unused_object_properties("root/scenes/engine_hall/objects/vase", *vase, "engine_hall");
    mark_unused_object_properties("root/scenes/engine_hall/objects/ball", *ball, "engine_hall");
    EXPECT_FALSE(manager->properties("root/scenes/engine_hall/objects/vase/circles")->is_transient());
    EXPECT_TRUE(manager->properties("root/scenes/engine_hall/objects/ball/circles")->is_transient());
}

}  // namespace

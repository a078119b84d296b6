#include "fw_game/lw_engine/actions/scene_selecters.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/actions/lua_scripts_selecter.h"
#include "fw_game/lw_engine/actions/lw_property_events_listener.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/named_properties.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_wnd.h"
#include "properties/property_wnd_style.h"

using namespace lw_engine_fakes;

namespace {

using Names = std::vector<std::string>;

Names listed(const kolta::properties::StringListPropertyValueSelecter& selecter) {
    Names names;
    const int count = selecter.item_count();
    for (int i = 0; i < count; ++i) names.push_back(selecter.item(i));
    EXPECT_EQ(selecter.item(count), nullptr);
    EXPECT_EQ(selecter.item(-1), nullptr);
    return names;
}

class SceneSelecters : public EngineTest {
protected:
    SceneSource source() {
        return [this] { return scene; };
    }
    std::shared_ptr<BrevinorScene> scene = std::make_shared<BrevinorScene>("hall");
};

TEST_F(SceneSelecters, EachKindListsItsObjectsInItsOrder) {
    scene->add_object(std::make_shared<RenderableSceneObject>("backdrop", 0));
    scene->add_object(picture_object("lamp", 3));
    scene->add_object(picture_object<ContainerSceneObject>("chest", 2));
    scene->add_object(std::make_shared<CirclesSceneObject>("rings", 1));
    scene->add_object(picture_object<ContainerSceneObject>("box", 5));
    scene->add_object(picture_object("vase", 4));

    EXPECT_EQ(listed(RenderableSceneObjectsPropertyValueSelecter(false, false, false, source())),
              (Names{"backdrop", "lamp", "chest", "rings", "box", "vase"}));
    EXPECT_EQ(listed(MaterialSceneObjectsPropertyValueSelecter(false, false, false, source())),
              ordered_names(*scene));
    EXPECT_EQ(listed(CirclesSceneObjectsPropertyValueSelecter(false, false, false, source())), (Names{"rings"}));
    Names containers;
    for (const std::string& name : ordered_names(*scene))
        if (name == "chest" || name == "box") containers.push_back(name);
    EXPECT_EQ(listed(ContainersSceneObjectsPropertyValueSelecter(false, false, false, source())), containers);

    // Every count reads the scene again.
    RenderableSceneObjectsPropertyValueSelecter renderables(true, false, true, source());
    EXPECT_TRUE(renderables.option1());
    EXPECT_FALSE(renderables.option2());
    EXPECT_TRUE(renderables.option3());
    EXPECT_EQ(renderables.item_count(), 6);
    scene->add_object(picture_object("late", 9));
    EXPECT_EQ(renderables.item_count(), 7);
}

TEST_F(SceneSelecters, WithoutASceneEveryListIsEmpty) {
    scene.reset();
    EXPECT_EQ(RenderableSceneObjectsPropertyValueSelecter(false, false, false, source()).item_count(), 0);
    EXPECT_EQ(MaterialSceneObjectsPropertyValueSelecter(false, false, false, source()).item_count(), 0);
    EXPECT_EQ(CursorsPropertyValueSelecter(source()).item_count(), 0);
    EXPECT_EQ(ItemsInInventoryPropertyValueSelecter(source()).item_count(), 0);
    // No application runs here: the made selecters find no played scene.
    EXPECT_EQ(make_containers_scene_objects_selecter(false, false, false)->item_count(), 0);
    EXPECT_EQ(make_cursors_selecter()->item_count(), 0);
    EXPECT_EQ(played_scene(), nullptr);
}

TEST(CursorsSelecter, NoneThenTheCursorPicturesWithoutTheirFolder) {
    EXPECT_EQ(CursorsPropertyValueSelecter::cursor_names({"cursors/hand", "cursors/eye", "images/cursors/x"}),
              (Names{"none", "hand", "eye"}));
    EXPECT_EQ(CursorsPropertyValueSelecter::cursor_names({}), (Names{"none"}));
    EXPECT_EQ(CursorsPropertyValueSelecter::cursor_names({"cursors/", "cursors", "cursorsx/a"}), (Names{"none"}));
}

TEST(ActionParameterSelecters, EachParameterGetsTheChoiceOfItsKind) {
    struct Case {
        const char* type;
        const char* parameter;
        const char* kind;  // "" for none
        bool several;
    };
    for (const Case& c : {Case{"show_object", "name", "material", true}, Case{"drop_object", "name", "material", false},
                          Case{"add_particles", "obj_name", "material", false},
                          Case{"enable_blink", "object_name", "material", true},
                          Case{"restore_object", "name", "renderable", true},
                          Case{"take_from_inventory", "name", "inventory", false},
                          Case{"set_permanent_cursor", "cursor_name", "cursors", false},
                          Case{"enable_container", "name", "containers", true},
                          Case{"open_container", "name", "containers", false},
                          Case{"close_circles", "name", "circles", true},
                          Case{"start_script", "class_name", "scripts", false},
                          Case{"show_object", "show_time", "", false}, Case{"play_sound", "name", "", false}}) {
        const auto selecter = action_parameter_selecter(c.type, c.parameter);
        const std::string kind = c.kind;
        SCOPED_TRACE(std::string(c.type) + "/" + c.parameter);
        if (kind.empty()) {
            EXPECT_EQ(selecter, nullptr);
        } else if (kind == "material") {
            const auto* objects = dynamic_cast<MaterialSceneObjectsPropertyValueSelecter*>(selecter.get());
            ASSERT_NE(objects, nullptr);
            EXPECT_EQ(objects->option1(), c.several);
        } else if (kind == "renderable") {
            EXPECT_TRUE(dynamic_cast<RenderableSceneObjectsPropertyValueSelecter*>(selecter.get()));
        } else if (kind == "inventory") {
            EXPECT_TRUE(dynamic_cast<ItemsInInventoryPropertyValueSelecter*>(selecter.get()));
        } else if (kind == "cursors") {
            EXPECT_TRUE(dynamic_cast<CursorsPropertyValueSelecter*>(selecter.get()));
        } else if (kind == "containers") {
            const auto* objects = dynamic_cast<ContainersSceneObjectsPropertyValueSelecter*>(selecter.get());
            ASSERT_NE(objects, nullptr);
            EXPECT_EQ(objects->option1(), c.several);
        } else if (kind == "circles") {
            EXPECT_TRUE(dynamic_cast<CirclesSceneObjectsPropertyValueSelecter*>(selecter.get()));
        } else {
            EXPECT_TRUE(dynamic_cast<LuaScriptsPropertyValueSelecter*>(selecter.get()));
        }
    }
}

class InventorySelecter : public SceneObjectsTest {};

TEST_F(InventorySelecter, ListsTheItemsOfTheScenesInventoryInOrder) {
    write_level("");
    open_scene();
    const SceneSource source = [this] { return scene; };
    ItemsInInventoryPropertyValueSelecter selecter(source);
    EXPECT_EQ(selecter.item_count(), 0) << "no inventory object yet";
    auto inventory = std::make_shared<InventoryGameObject>();
    game->add_object(inventory);
    EXPECT_EQ(selecter.item_count(), 0);
    for (const char* name : {"key", "lamp"}) {
        auto object = picture_object<InventoryItemSceneObject>(name, 1);
        scene->add_object(object);
        inventory->take_item(object);
    }
    inventory->update(0);
    EXPECT_EQ(listed(selecter), (Names{"key", "lamp"}));
}

class EventsListener : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_file("actions.xml", "<root><acts><show_object_1 name=\"lamp\" active=\"true\"/></acts>"
                                  "<other active=\"true\"/></root>");
        registry.register_property_manager("actions", "actions.xml");
        manager()->add_listener(&LWPropertyEventsListener::instance());
        styles_ = &kolta::properties::PropertyWndStyleHolder::create();
    }
    void TearDown() override {
        manager()->remove_listener(&LWPropertyEventsListener::instance());
        kolta::properties::PropertyWndStyleHolder::destroy();
        design_action_records().clear();
        kolta::fw::destroy_property_wnd();
        SceneObjectsTest::TearDown();
    }
    kolta::properties::PropertyManager* manager() { return registry.manager("actions"); }
    kolta::properties::Property* property(const std::string& path, const std::string& name) {
        return manager()->properties(path)->property(name);
    }
    kolta::properties::PropertyWndStyleHolder* styles_ = nullptr;
};

TEST_F(EventsListener, SwitchingAnObjectOffGreysItsNodeAndOnClearsIt) {
    const std::string path = "root/acts/show_object_1";
    styles_->set_style(path, kolta::properties::PropertyWndStyle("Show", 38400, false, false, false, false, 3, true));
    property(path, "active")->set_value("false");
    const kolta::properties::PropertyWndStyle* style = styles_->style(path);
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->flag3);
    EXPECT_EQ(style->caption, "Show");
    EXPECT_EQ(style->color, 38400);
    property(path, "active")->set_value("true");
    EXPECT_FALSE(styles_->style(path)->flag3);
    // A node without a style gets the default one with the flag.
    property("root/other", "active")->set_value("no");
    ASSERT_NE(styles_->style("root/other"), nullptr);
    EXPECT_TRUE(styles_->style("root/other")->flag3);
    EXPECT_TRUE(styles_->style("root/other")->flag5);
}

TEST_F(EventsListener, ChangedValuesReachTheLoadedRecordOfThePathOnly) {
    const std::string path = "root/acts/show_object_1";
    auto record = std::make_shared<kolta::fw_game::NamedProperties>("show_object");
    record->parameters["name"] = "lamp";
    remember_design_action_record(path, record);
    EXPECT_EQ(find_design_action_record(path), record);
    EXPECT_EQ(find_design_action_record("root/acts"), nullptr);
    property(path, "name")->set_value("vase");
    EXPECT_EQ(record->parameters["name"], "vase");
    property("root/other", "active")->set_value("false");
    EXPECT_EQ(design_action_records().size(), 1u);
    EXPECT_EQ(record->parameters.count("active"), 0u);
}

}  // namespace

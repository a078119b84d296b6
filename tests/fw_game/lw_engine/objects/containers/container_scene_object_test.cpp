#include "fw_game/lw_engine/objects/containers/container_scene_object.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/objects/containers/container_fader_frame.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "fw_game/lw_engine/objects/containers/zoom_from_point_container_renderable.h"
#include "kolta/io/stream.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

class ContainerTest : public SceneObjectsTest {
protected:
    // A chest with a vase and a ball inside, and a lamp outside; chest keys as given.
    std::shared_ptr<ContainerSceneObject> chest_scene(const std::string& keys, const std::string& more = "") {
        write_level("<chest object_type=\"container\"><container " + keys +
                    "/></chest><vase object_type=\"item_by_name\"/><ball object_type=\"item_by_name\"/>" + more);
        open_scene();
        add<ItemByNameSceneObject>("vase", 10)->hide();
        add<ItemByNameSceneObject>("ball", 12)->hide();
        recorder = std::make_unique<ActionsByType>(
            session.action_dispatcher(),
            std::initializer_list<ActionsByType::ActionType>{custom_action_action(), container_opened_action(),
                                                              container_closed_action(), container_fader_attached_action(),
                                                              container_fader_detached_action()},
            std::initializer_list<ActionsByType::ActionType>{container_opened_action(), container_closed_action()});
        return add<ContainerSceneObject>("chest", 5);
    }
    void custom(const std::string& kind, std::initializer_list<std::pair<const char*, const char*>> parameters) {
        NamedProperties block(kind);
        for (const auto& [key, value] : parameters) block.parameters[key] = value;
        session.action_dispatcher().dispatch(CustomAction(block));
    }
    std::vector<std::string>& seen() { return recorder->seen; }
    std::unique_ptr<ActionsByType> recorder;
};

TEST_F(ContainerTest, AnAlphaOpeningShowsItsItemsOverTheFaderWhoseClickClosesIt) {
    auto chest = chest_scene(R"(items="vase; ball" show_time="0.25")");
    chest->on_click({0, 0});
    ASSERT_TRUE(chest->is_opened());
    EXPECT_EQ(seen(), (std::vector<std::string>{
                          "custom_action:show_object conditions= conditions_prop_base=root/scenes/engine_hall/objects/chest/"
                          "container/conditions container_name=chest name=container/fader; ball; vase "
                          "property_manager_id=engine_hall show_time=0.25",
                          "container_fader_attached", "container_opened:chest"}));
    auto fader = find_container_fader(*scene);
    ASSERT_TRUE(fader);
    EXPECT_EQ(fader->open_container(), "chest");
    EXPECT_EQ(fader->deep_level(), 8) << "two below the lowest item";
    EXPECT_TRUE(fader->deep_level_saveable());
    EXPECT_TRUE(fader->visible_flag()) << "made invisible, then shown by the scene's show action";
    seen().clear();
    fader->on_click({0, 0});
    EXPECT_FALSE(chest->is_opened());
    EXPECT_EQ(fader->open_container(), "");
    EXPECT_EQ(seen(), (std::vector<std::string>{
                          "custom_action:hide_object container_name=chest hide_time=0.50 name=container/fader; ball; vase",
                          "container_fader_detached", "container_closed:chest"}));
}

TEST_F(ContainerTest, ADelayedOpeningCountsDownOnceAndSurvivesASave) {
    auto chest = chest_scene(R"(items="vase" open_delay="0.3")");
    chest->on_click({0, 0});
    scene->update(0.2f);
    chest->on_click({0, 0});
    EXPECT_FLOAT_EQ(chest->open_countdown(), 0.1f) << "a second click neither restarts nor shortens it";
    auto saved = read_reference<ContainerSceneObject>(saved_reference(chest));
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->open_countdown(), -1.0f) << "a positive countdown becomes -1";
    EXPECT_FALSE(chest->is_opened());
    scene->update(0.11f);
    EXPECT_TRUE(chest->is_opened());
}

TEST_F(ContainerTest, OpeningWithTheFaderHeldElsewhereClosesThatContainerFirst) {
    auto chest = chest_scene(R"(items="vase")",
                             R"(<box object_type="container"><container items="ball"/></box>)");
    auto box = add<ContainerSceneObject>("box", 5);
    box->open();
    ASSERT_TRUE(box->is_opened());
    seen().clear();
    chest->open();
    EXPECT_FALSE(box->is_opened());
    EXPECT_TRUE(chest->is_opened());
    EXPECT_EQ(find_container_fader(*scene)->open_container(), "chest");
    ASSERT_FALSE(seen().empty());
    EXPECT_EQ(seen()[0], "custom_action:close_container name=box");
}

TEST_F(ContainerTest, CatalogueActionsGateOpeningAndClosing) {
    auto chest = chest_scene(R"(items="vase; ball" closers="lamp")");
    custom("enable_container", {{"name", "box; chest"}, {"enable", "false"}});
    chest->on_click({0, 0});
    EXPECT_FALSE(chest->is_opened());
    custom("enable_container", {{"name", "chest"}, {"enable", "true"}});
    custom("open_container", {{"name", "chest"}});
    ASSERT_TRUE(chest->is_opened());
    custom("enable_close_container", {{"enable", "false"}});
    custom("close_container", {{"name", ""}});
    EXPECT_TRUE(chest->is_opened()) << "closing disabled";
    custom("enable_close_container", {{"enable", "true"}});
    custom("close_container", {});
    EXPECT_TRUE(chest->is_opened()) << "no name: nothing";
    auto lamp = add<MaterialSceneObject>("lamp", 1);
    lamp->on_click({0, 0});
    EXPECT_FALSE(chest->is_opened()) << "a closer's click";
    custom("hide_object", {{"name", "ball; lamp"}});
    EXPECT_TRUE(chest->is_initially_hidden("ball"));
    EXPECT_FALSE(chest->is_initially_hidden("lamp")) << "not an item";
    EXPECT_EQ(chest->objects_to_show(), "container/fader; vase");
    custom("show_object", {{"name", "ball"}, {"container_name", "other"}});
    EXPECT_TRUE(chest->is_initially_hidden("ball")) << "a container's own record is ignored";
    custom("show_object", {{"name", "ball"}});
    EXPECT_FALSE(chest->is_initially_hidden("ball"));
}

TEST_F(ContainerTest, PhantomOwnersExpandToTheirPhantoms) {
    auto chest = chest_scene(R"(items="vase; coin" need_fader="false" frame="plain")");
    auto owner = std::make_shared<PhantomOwnerSceneObject>("coin");
    for (int i = 1; i <= 3; ++i) owner->add_phantom(add<RenderableSceneObject>("coin_phantom_" + std::to_string(i)));
    scene->add_object(owner);
    scene->remove_object(chest.get());
    scene->add_object(chest);
    EXPECT_EQ(chest->items(), (std::set<std::string>{"coin_phantom_1", "coin_phantom_2", "coin_phantom_3", "vase"}));
    EXPECT_EQ(chest->objects_to_show(), "coin_phantom_1; coin_phantom_2; coin_phantom_3; vase; container/frame/chest");
}

TEST_F(ContainerTest, AZoomOpeningShowsTheItemsWhenItEndsAndACloseCancelsIt) {
    auto chest = chest_scene(R"(items="vase" open_close_effect="zoom_from_point")");
    chest->open();
    ASSERT_TRUE(chest->zoom_renderable());
    EXPECT_TRUE(chest->zoom_pending());
    EXPECT_TRUE(scene->has_event(container_opening_event()));
    EXPECT_EQ(announced.back(), chest->zoom_renderable());
    EXPECT_EQ(layers.back(), 0);
    chest->close();
    EXPECT_FALSE(chest->zoom_pending()) << "a close during the opening zoom clears it";
    EXPECT_FALSE(scene->has_event(container_opening_event()));
    chest->update(0.0f);
    EXPECT_EQ(std::count_if(seen().begin(), seen().end(),
                            [](const std::string& line) { return line.find("show_object") != std::string::npos; }),
              0)
        << "the closed container's items are not shown";
    ASSERT_NE(seen().back().find("container_closed"), std::string::npos);

    seen().clear();
    scene->update(1.0f);
    chest->open();
    auto zoom = chest->zoom_renderable();
    zoom->update(0.5f);
    EXPECT_TRUE(zoom->is_finished());
    EXPECT_FALSE(chest->zoom_pending());
    EXPECT_NE(std::find(seen().begin(), seen().end(),
                        "custom_action:show_object container_name=chest name=container/fader; vase show_time=0.00"),
              seen().end());
}

TEST_F(ContainerTest, ASaveDuringTheZoomShowsTheItemsAtTheFirstUpdate) {
    auto chest = chest_scene(R"(items="vase" open_close_effect="zoom_from_point")");
    chest->open();
    auto loaded = read_reference<ContainerSceneObject>(saved_reference(chest));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->zoom_pending());
    EXPECT_TRUE(loaded->is_opened());
    scene->remove_object(chest.get());
    scene->add_object(loaded);
    seen().clear();
    loaded->update(0.0f);
    EXPECT_FALSE(loaded->zoom_pending());
    ASSERT_FALSE(seen().empty());
    EXPECT_NE(seen()[0].find("show_object"), std::string::npos);
}

TEST(ContainerSavedForm, OldVersionsLoadByTheirGates) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << uint32_t(7);
        MaterialSceneObject("chest").save(out);
        kolta::io::write_byte(out, true);   // opened
        kolta::io::write_byte(out, true);   // fader in use
        out << uint32_t(1);
        kolta::io::write_string(out, "ball");  // initially hidden
        kolta::io::write_byte(out, true);      // configured
        out << 2.5f;                           // countdown
        kolta::io::write_byte(out, false);     // enabled
        kolta::io::write_byte(out, true);      // the zoom byte of version 7
        NamedProperties("show_object").save(out);
        out << uint32_t(0xFEED);
    }
    kolta::io::IStream in(&buffer);
    ContainerSceneObject chest;
    chest.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_TRUE(chest.is_opened());
    EXPECT_TRUE(chest.fader_in_use());
    EXPECT_TRUE(chest.is_initially_hidden("ball"));
    EXPECT_FLOAT_EQ(chest.open_countdown(), -1.0f);
    EXPECT_FALSE(chest.is_enabled());
    EXPECT_TRUE(chest.is_close_enabled()) << "not in version 7";
    EXPECT_TRUE(chest.zoom_pending());
    uint32_t rest = 0;
    in >> rest;
    EXPECT_EQ(rest, 0xFEEDu) << "the record was read and dropped";
}

TEST_F(ContainerTest, AutoDisableClosesAndHidesOnceNoInventoryItemIsLeft) {
    auto chest = chest_scene(R"(items="key; vase" auto_disable="true")");
    auto key = add<InventoryItemSceneObject>("key", 11);
    chest->open();
    const kolta::fw_game::logic::ActionType take("take_inventory_item");
    session.action_dispatcher().dispatch(kolta::fw_game::logic::BaseAction(take));
    EXPECT_TRUE(chest->is_opened()) << "the key is still in the scene";
    scene->remove_object(key.get());
    seen().clear();
    session.action_dispatcher().dispatch(kolta::fw_game::logic::BaseAction(take));
    EXPECT_FALSE(chest->is_opened());
    EXPECT_EQ(seen().back(), "custom_action:hide_object name=chest");
}

}  // namespace

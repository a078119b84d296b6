#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/io/stream.h"

using namespace lw_engine_fakes;
using kolta::fw_game::logic::BaseAction;

namespace {

class TakeableTest : public SceneObjectsTest {
protected:
    void TearDown() override {
        if (skin_made) kolta::fw::destroy_skin();
        SceneObjectsTest::TearDown();
    }
    kolta::fw::Skin& texts() {
        if (!skin_made) {
            kolta::fw::set_skin_file("");
            kolta::fw::set_language_file("");
            kolta::fw::create_skin(nullptr);
            skin_made = true;
        }
        return *kolta::fw::skin();
    }
    void record(std::initializer_list<kolta::fw_game::logic::ActionType> types) {
        recorder = std::make_unique<ActionsByType>(session.action_dispatcher(), types,
                                                    std::initializer_list<ActionsByType::ActionType>{item_by_name_change_title_action()},
                                                    std::initializer_list<ActionsByType::ActionType>{click_material_object_action(), click_takeable_object_action()});
    }
    std::vector<std::string>& seen() { return recorder->seen; }
    std::unique_ptr<ActionsByType> recorder;
    bool skin_made = false;
};

TEST_F(TakeableTest, ClickAnnouncesATakeAfterTheMaterialClickAndReadsItsConfiguration) {
    write_level(R"(<key object_type="item_by_name" task_context="attic" takeable="false">
                     <on_take_actions actions="show_object_1"><show_object_1 name="door"/></on_take_actions>
                     <task dependencies="box; vase" have_marks="lit" not_have_marks="dark; wet"/></key>)");
    open_scene();
    auto key = add<ItemByNameSceneObject>("key", 3);
    record({click_material_object_action(), click_takeable_object_action()});
    key->on_click({0, 0});
    EXPECT_EQ(seen(), (std::vector<std::string>{"click_material_object:key", "click_takeable_object:key"}));
    EXPECT_EQ(key->task_context(), "attic");
    EXPECT_FALSE(key->is_takeable());
    ASSERT_EQ(key->on_take_actions().size(), 1u);
    EXPECT_EQ(key->on_take_actions()[0]->name, "show_object");
    EXPECT_EQ(key->group(), "default");
    EXPECT_EQ(key->dependencies(), (std::vector<std::string>{"box", "vase"}));
    EXPECT_EQ(key->have_marks(), (std::set<std::string>{"lit"}));
    EXPECT_EQ(key->not_have_marks(), (std::set<std::string>{"dark", "wet"}));
    EXPECT_EQ(key->title(), L"root/object_names/engine_hall/@key") << "the key itself without a text";
    texts().set_text("root/object_names/engine_hall/@key", L"Brass key");
    EXPECT_EQ(key->title(), L"Brass key");
}

TEST_F(TakeableTest, TheTakeableKeyIsReadOncePerObjectLifeAndAGivenGroupSticks) {
    write_level(R"(<key object_type="item_by_name" takeable="true" group="shelf"/>)");
    open_scene();
    auto key = std::make_shared<ItemByNameSceneObject>("key", 1);
    key->set_takeable(false);
    key->set_group("found");
    // Stands for a loaded object: its saved takeable value was bound before.
    auto loaded = read_reference<ItemByNameSceneObject>(saved_reference(key));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->takeable_bound()) << "never attached, so not bound";
    scene->add_object(loaded);
    EXPECT_TRUE(loaded->is_takeable()) << "a fresh object reads the key";
    EXPECT_EQ(loaded->group(), "found") << "a group set by action is not read again";
    loaded->set_takeable(false);
    auto again = read_reference<ItemByNameSceneObject>(saved_reference(loaded));
    ASSERT_TRUE(again);
    scene->remove_object(loaded.get());
    scene->add_object(again);
    EXPECT_FALSE(again->is_takeable()) << "the saved value stands";
    EXPECT_EQ(again->group(), "found");
}

TEST(ItemByNameSavedForm, VersionZeroHasNoGroupFields) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << uint32_t(0);
        TakeableSceneObject("old").save(out);
        out << uint32_t(0xABCD);
    }
    kolta::io::IStream in(&buffer);
    ItemByNameSceneObject item;
    item.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_FALSE(item.group_set());
    EXPECT_EQ(item.name(), "old");
    uint32_t rest = 0;
    in >> rest;
    EXPECT_EQ(rest, 0xABCDu) << "nothing more was read";
}

TEST_F(TakeableTest, AMultiItemCountsItsPartsDownAndIsTakenInstantlyWithTheLast) {
    write_level(R"(<a object_type="item_by_name"/><b object_type="item_by_name"/><c object_type="item_by_name"/>)");
    open_scene();
    texts().set_text("root/object_names/engine_hall/@vase", L"Vase");
    texts().set_text("root/tasks/multi_item_by_name/@title", L"%name% (%count%)");
    auto a = add<ItemByNameSceneObject>("a"), b = add<ItemByNameSceneObject>("b"), c = add<ItemByNameSceneObject>("c");
    auto stranger = add<ItemByNameSceneObject>("stranger");
    auto vase = std::make_shared<MultiItemByNameSceneObject>("vase");
    for (const auto& part : {a, b, c}) vase->add_part(part);
    scene->add_object(vase);
    EXPECT_EQ(vase->title(), L"Vase (3)");
    EXPECT_THROW(vase->part(3), std::out_of_range);
    record({item_by_name_change_title_action(), custom_action_action()});
    auto take = [&](const std::shared_ptr<ItemByNameSceneObject>& object) {
        session.action_dispatcher().dispatch(ObjectAction(take_object_action(), object));
    };
    take(stranger);
    take(a);
    EXPECT_EQ(seen(), (std::vector<std::string>{"item_by_name_change_title:vase"}));
    EXPECT_EQ(vase->title(), L"Vase (2)");
    take(a);
    EXPECT_EQ(vase->parts_count(), 2u) << "a part already taken changes nothing";
    take(b);
    EXPECT_EQ(vase->title(), L"Vase");
    seen().clear();
    take(c);
    EXPECT_EQ(seen(), (std::vector<std::string>{"custom_action:take_object instantly=true name=vase"}));
    EXPECT_EQ(vase->parts_count(), 0u);
}

TEST_F(TakeableTest, AMultiItemKeepsItsRemainingPartsAcrossSaveAndLoad) {
    write_level("");
    open_scene();
    auto a = add<ItemByNameSceneObject>("a"), b = add<ItemByNameSceneObject>("b");
    auto vase = std::make_shared<MultiItemByNameSceneObject>("vase");
    vase->add_part(a);
    vase->add_part(b);
    scene->add_object(vase);
    scene->remove_object(a.get());
    a.reset();
    auto read = read_reference<BrevinorScene>(saved_reference(scene));
    ASSERT_TRUE(read);
    std::shared_ptr<MultiItemByNameSceneObject> loaded;
    for (const auto& object : read->objects())
        if (auto multi = std::dynamic_pointer_cast<MultiItemByNameSceneObject>(object)) loaded = multi;
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->parts_count(), 1u) << "the expired part is not read back";
    auto part = std::dynamic_pointer_cast<ItemByNameSceneObject>(loaded->part(0).lock());
    ASSERT_TRUE(part);
    EXPECT_EQ(part->name(), "b");
    EXPECT_TRUE(std::dynamic_pointer_cast<EmptySceneObjectRenderable>(loaded->create_renderable(nullptr)));
}

TEST_F(TakeableTest, AnItemByTypeReadsItsTypeOnce) {
    write_level(R"(<coin object_type="item_by_type" type_name="coins"/><odd object_type="item_by_type"/>)");
    open_scene();
    auto coin = add<ItemByTypeSceneObject>("coin"), odd = add<ItemByTypeSceneObject>("odd");
    EXPECT_EQ(coin->type_name(), "coins");
    EXPECT_EQ(odd->type_name(), "");
    auto read = read_reference<ItemByTypeSceneObject>(saved_reference(coin));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->type_name(), "") << "not saved";
    EXPECT_EQ(read->name(), "coin");
}

}  // namespace

#include "fw_game/lw_engine/actions/items_by_name_group_manager.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "kolta/config/config.h"
#include "kolta/config/config_keys.h"
#include "kolta/io/stream.h"

#include <sstream>

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;
namespace logic = kolta::fw_game::logic;

namespace {

// Five items of group "g" that needs two finds, and one item of "other" that needs all;
// each group's completion sets a mark named after it.
class GroupManagerTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("",
                    "<collect_in_groups><by_name><g need_objects=\"2\"/></by_name></collect_in_groups>"
                    "<stored_actions><on_group_complete><g actions=\"set_mark\"><set_mark name=\"g_done\"/></g>"
                    "<other actions=\"set_mark\"><set_mark name=\"other_done\"/></other></on_group_complete>"
                    "</stored_actions>");
        open_scene();
        install_group_condition_queries();
        recorder.subscribe(custom_action_action(), [this](const logic::BaseAction& action) {
            const NamedProperties& block = static_cast<const CustomAction&>(action).block;
            if (block.name == "set_mark") marks.push_back(block.parameters.at("name"));
        });
    }
    void TearDown() override {
        recorder.clear();
        condition_queries() = ConditionQueries{};
        set_collect_whole_group(false);
        SceneObjectsTest::TearDown();
    }
    static void set_collect_whole_group(bool on) {
        kolta::fw::app_config().set("debug/@collect_whole_group", on);
        kolta::fw::settings::config_keys().demo_debug_collect_whole_group.read();
    }
    std::shared_ptr<ItemByNameSceneObject> add_item(const std::string& name, const std::string& group) {
        auto item = std::make_shared<ItemByNameSceneObject>(name);
        scene->add_object(item);
        item->set_group(group);
        items[name] = item;
        return item;
    }
    void add_group_g() {
        for (const char* name : {"cup", "key", "lamp", "book", "coin"}) add_item(name, "g");
    }
    std::shared_ptr<ItemsByNameGroupManagerSceneObject> add_manager() {
        auto made = std::make_shared<ItemsByNameGroupManagerSceneObject>();
        scene->add_object(made);
        scene->update(0.0f);
        return made;
    }
    // The find task's commit: the item leaves the scene, then its find is announced.
    void find(const std::string& name) {
        auto item = items.at(name);
        scene->remove_object(item.get());
        session.action_dispatcher().dispatch(ObjectAction(take_object_by_name_action(), item));
    }
    void run(const std::string& kind, std::map<std::string, std::string> parameters) {
        NamedProperties record(kind);
        record.parameters = std::move(parameters);
        session.action_dispatcher().dispatch(CustomAction(record));
    }
    int remaining(const std::string& group) { return condition_queries().group_remaining(*scene, group).value(); }

    std::map<std::string, std::shared_ptr<ItemByNameSceneObject>> items;
    std::vector<std::string> marks;
    logic::ActionSubscriptions recorder{session.action_dispatcher()};
};

TEST_F(GroupManagerTest, GroupCompletesAfterItsNeededFindsAndRunsItsActionsOnce) {
    add_group_g();
    auto manager = add_manager();
    ASSERT_EQ(scene->items_by_name_group_manager(), manager);
    EXPECT_EQ(manager->total("g"), 2);
    EXPECT_EQ(remaining("g"), 0) << "not enabled yet: nothing may be listed";
    run("enable_group", {{"name", "g"}});
    EXPECT_EQ(remaining("g"), 2);
    find("cup");
    EXPECT_FALSE(manager->is_group_complete("g"));
    EXPECT_FALSE(condition_queries().group_collected(*scene, "g").value());
    find("key");
    EXPECT_TRUE(manager->is_group_complete("g"));
    EXPECT_TRUE(condition_queries().group_collected(*scene, "g").value());
    EXPECT_EQ(remaining("g"), 0) << "the other three are neither listed nor needed";
    find("lamp");
    EXPECT_EQ(marks, std::vector<std::string>{"g_done"});
    EXPECT_EQ(manager->taken_count("g"), 3);
    EXPECT_FALSE(condition_queries().group_collected_count(*scene, "unknown").has_value());
}

TEST_F(GroupManagerTest, CollectWholeGroupNeedsEveryItem) {
    set_collect_whole_group(true);
    add_group_g();
    auto manager = add_manager();
    EXPECT_EQ(manager->total("g"), 5);
    for (const char* name : {"cup", "key", "lamp", "book"}) find(name);
    EXPECT_FALSE(manager->is_group_complete("g"));
    find("coin");
    EXPECT_TRUE(manager->is_group_complete("g"));
    EXPECT_EQ(marks, std::vector<std::string>{"g_done"});
}

TEST_F(GroupManagerTest, SavedFindsCountAgainAfterLoading) {
    for (const char* name : {"a1", "a2", "a3", "a4", "a5"}) add_item(name, "other");
    auto manager = add_manager();
    run("enable_group", {{"name", "other"}});
    for (const char* name : {"a1", "a2", "a3"}) find(name);
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        manager->save(out);
    }
    scene->remove_object(manager.get());

    auto loaded = std::make_shared<ItemsByNameGroupManagerSceneObject>();
    kolta::io::IStream in(&buffer);
    loaded->load(in);
    ASSERT_TRUE(in.ok());
    scene->add_object(loaded);
    scene->update(0.0f);
    EXPECT_EQ(loaded->total("other"), 5) << "two left in the scene and three found";
    EXPECT_TRUE(loaded->is_group_enabled("other"));
    find("a4");
    EXPECT_TRUE(marks.empty());
    find("a5");
    EXPECT_EQ(marks, std::vector<std::string>{"other_done"});
}

TEST_F(GroupManagerTest, AnItemMovedIntoACompleteGroupReopensItWithoutRerunningItsActions) {
    add_item("a1", "other");
    add_item("x", "spare");
    auto manager = add_manager();
    find("a1");
    ASSERT_TRUE(manager->is_group_complete("other"));
    ASSERT_EQ(marks.size(), 1u);
    run("item_by_name_change_group", {{"items", "nothing; x"}, {"group_name", "other"}});
    EXPECT_EQ(items.at("x")->group(), "other");
    EXPECT_FALSE(manager->is_group_complete("other"));
    find("x");
    EXPECT_TRUE(manager->is_group_complete("other"));
    EXPECT_EQ(marks.size(), 1u) << "the completed group's actions ran once";
    // A change naming no item recounts nothing.
    run("item_by_name_change_group", {{"items", "nothing"}, {"group_name", "new_group"}});
    EXPECT_EQ(manager->total("new_group"), 0);
}

TEST_F(GroupManagerTest, BrokenBlocksFailTheStream) {
    struct Case {
        std::vector<uint32_t> words;
        const char* what;
    };
    const Case cases[] = {
        {{1}, "a newer version"},
        {{0, 0xFFFFFFF0u}, "an enabled-group count beyond the bytes"},
        {{0, 0, 0x7FFFFFFFu}, "a taken-count count beyond the bytes"},
        {{0, 0, 0}, "a block cut before the completed groups"},
    };
    for (const Case& c : cases) {
        std::stringbuf buffer{std::ios::in | std::ios::out};
        {
            kolta::io::OStream out(&buffer);
            for (uint32_t word : c.words) out << word;
        }
        ItemsByNameGroupManagerSceneObject manager;
        kolta::io::IStream in(&buffer);
        manager.load(in);
        EXPECT_FALSE(in.ok()) << c.what;
        EXPECT_FALSE(manager.is_group_complete("g")) << c.what;
    }
}

}  // namespace

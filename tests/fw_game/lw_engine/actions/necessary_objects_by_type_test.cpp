#include "fw_game/lw_engine/actions/necessary_objects_by_type.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items_by_type.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "fw_game/lw_engine/objects/tasks/items_by_type.h"
#include "fw_game/named_properties.h"
#include "kolta/io/ptr_io.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;
namespace logic = kolta::fw_game::logic;

namespace {

// Five keys and a coin in the hall, an inventory whose panel shows five slots, and the
// task's actions in order.
class FindByTypeTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml",
                   "<root><gui><interface><inventory position=\"0; 500\" dimensions=\"500; 60\" slots_count=\"5\"/>"
                   "</interface></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    }
    void TearDown() override {
        recorder.reset();
        SceneObjectsTest::TearDown();
    }
    // limit: the keys' "need_objects", none when empty.
    void open(const std::string& limit = "", bool with_inventory = true) {
        std::string extra =
            "<stored_actions><necessary_objects_by_type_taked><types><key actions=\"set_task_context\">"
            "<set_task_context name=\"after_keys\"/></key></types></necessary_objects_by_type_taked></stored_actions>";
        if (!limit.empty())
            extra += "<collect_in_groups><by_type><key need_objects=\"" + limit + "\"/></by_type></collect_in_groups>";
        write_level("", extra);
        open_scene();
        if (with_inventory) {
            inventory = std::make_shared<InventoryGameObject>();
            game->add_object(inventory);
        }
        for (int i = 1; i <= 5; ++i) add_item("key" + std::to_string(i), "key");
        add_item("coin", "coin");
        task = std::make_shared<NecessaryObjectsByTypeSceneObject>();
        scene->add_object(task);
        recorder = std::make_unique<logic::ActionSubscriptions>(session.action_dispatcher());
        for (const auto& type : {take_object_by_type_action(), necessary_objects_by_type_taked_action()})
            recorder->subscribe(type, [this](const logic::BaseAction& action) {
                std::string entry = action.type.str();
                if (action.type == take_object_by_type_action())
                    entry += " " + static_cast<const LWSceneObject&>(*static_cast<const ObjectAction&>(action).object).name();
                log.push_back(entry);
            });
        recorder->subscribe(custom_action_action(), [this](const logic::BaseAction& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            if (block.name == "set_task_context") log.push_back("set_task_context " + block.parameters.at("name"));
        });
    }
    void add_item(const std::string& name, const std::string& type) {
        auto item = picture_object<ItemByTypeSceneObject>(name, 1, {40, 40}, filled_image(8, 8, 0xFF00FF00u));
        scene->add_object(item);
        item->set_type_name(type);
        items[name] = item;
    }
    void run(const std::string& kind, std::map<std::string, std::string> parameters) {
        NamedProperties record(kind);
        record.parameters = std::move(parameters);
        session.action_dispatcher().dispatch(CustomAction(record));
    }
    void click(const std::string& name) {
        session.action_dispatcher().dispatch(ObjectAction(click_takeable_object_action(), items.at(name)));
    }
    // The screen steps what it was handed until nothing is in the air.
    void land_all() {
        for (int i = 0; i < 40 && task->in_flight_count() > 0; ++i)
            for (const auto& renderable : announced) renderable->update(0.05f);
    }
    std::shared_ptr<LWInventoryShowController> shows() const { return inventory->get_show_controller().lock(); }
    std::shared_ptr<InventoryItemsByTypeGameObject> type_slot(size_t index) const {
        return std::dynamic_pointer_cast<InventoryItemsByTypeGameObject>(inventory->item(index).lock());
    }

    std::shared_ptr<InventoryGameObject> inventory;
    std::shared_ptr<NecessaryObjectsByTypeSceneObject> task;
    std::map<std::string, std::shared_ptr<ItemByTypeSceneObject>> items;
    std::unique_ptr<logic::ActionSubscriptions> recorder;
    std::vector<std::string> log;
};

TEST_F(FindByTypeTest, TheLimitCountsOnlyWithinTheTypesItems) {
    const struct {
        const char* limit;
        uint32_t needed;
    } rows[] = {{"3", 3}, {"5", 5}, {"0", 5}, {"-2", 5}, {"9", 5}, {"", 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.limit);
        TearDown();
        // The first registration of a database wins: each row writes and registers anew.
        registry.unregister_property_manager("engine_hall");
        SetUp();
        open(row.limit);
        run("items_by_type_task", {{"name", "key"}});
        ASSERT_EQ(task->types().size(), 1u);
        EXPECT_EQ(task->types()[0]->count(), 5u);
        EXPECT_EQ(task->types()[0]->needed(), row.needed);
    }
}

TEST_F(FindByTypeTest, TheThirdOfThreeNeededCompletesTheTypeAndTheOthersStay) {
    open("3");
    run("items_by_type_task", {{"name", "key"}});
    run("items_by_type_task", {{"name", "key"}});
    run("items_by_type_task", {{"name", "ghost"}});
    ASSERT_EQ(task->types().size(), 1u) << "a type announced twice keeps its first record; one without items is not added";
    const auto record = task->types()[0];
    scene->update(0.1f);
    ASSERT_EQ(inventory->slot_count(), 1u);
    ASSERT_TRUE(type_slot(0));
    EXPECT_EQ(type_slot(0)->items(), record) << "the slot shares the task's record";
    EXPECT_EQ(type_slot(0)->properties_path(), "root/scenes/engine_hall/objects/key");

    click("key2");
    EXPECT_EQ(task->in_flight_count(), 1u);
    EXPECT_FALSE(items["key2"]->visible_flag());
    EXPECT_EQ(shows()->requests(), 1);
    click("key2");
    EXPECT_EQ(task->in_flight_count(), 1u) << "an item in the air is not taken twice";
    click("coin");
    EXPECT_EQ(task->in_flight_count(), 1u) << "a type never announced is ignored";
    land_all();
    EXPECT_EQ(record->remaining(), 2u);
    EXPECT_EQ(task->release_timers().size(), 1u);
    scene->update(2.0f);
    EXPECT_EQ(shows()->requests(), 0) << "the panel is let go two seconds after the landing";
    EXPECT_FALSE(items["key2"]->scene()) << "a counted item leaves the scene at the next update";

    run("take_object", {{"name", "key4; nothing; key5"}, {"instantly", "true"}});
    EXPECT_EQ(log, (std::vector<std::string>{"take_object_by_type key2", "take_object_by_type key4",
                                             "take_object_by_type key5", "set_task_context after_keys",
                                             "necessary_objects_by_type_taked"}))
        << "the type's own actions run before the task's completion";
    EXPECT_TRUE(task->types().empty());
    scene->update(0.1f);
    EXPECT_TRUE(items["key1"]->scene() && items["key3"]->scene()) << "the two not needed stay";
    inventory->update(0.0f);
    ASSERT_EQ(inventory->slot_count(), 1u);
    EXPECT_EQ(inventory->item(0).lock()->name(), "key_collected") << "the found type takes its slot's place";
    click("key1");
    EXPECT_EQ(task->in_flight_count(), 0u) << "a completed type takes nothing";
}

TEST_F(FindByTypeTest, AnInstantTakeCountsAtOnceWithoutFlightOrSound) {
    open();
    run("items_by_type_task", {{"name", "key"}});
    const size_t before = announced.size();
    run("take_object", {{"name", "key3"}, {"instantly", "true"}});
    EXPECT_EQ(task->types()[0]->remaining(), 4u);
    EXPECT_EQ(announced.size(), before) << "no flight";
    EXPECT_EQ(task->in_flight_count(), 0u);
    run("take_object", {{"name", "key1"}});
    EXPECT_EQ(task->types()[0]->remaining(), 4u) << "without \"instantly\" nothing happens";
    scene->update(0.1f);
    EXPECT_FALSE(items["key3"]->scene());
}

TEST_F(FindByTypeTest, ASavedGameKeepsOneRecordForTaskAndSlotAndCountsItemsInTheAir) {
    open();
    run("items_by_type_task", {{"name", "key"}});
    scene->update(0.1f);
    click("key4");
    click("key2");
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << std::static_pointer_cast<kolta::io::Object>(task) << inventory->item(0).lock();
    }
    std::string bytes = buffer.str();
    std::stringbuf again{bytes, std::ios::in | std::ios::out};
    kolta::io::IStream in(&again);
    in.read_header();
    std::shared_ptr<NecessaryObjectsByTypeSceneObject> read_task;
    std::shared_ptr<InventoryItemsByTypeGameObject> read_slot;
    in >> read_task >> read_slot;
    ASSERT_TRUE(in.ok());
    ASSERT_TRUE(read_task && read_slot);
    ASSERT_EQ(read_task->types().size(), 1u);
    EXPECT_EQ(read_slot->items(), read_task->types()[0]) << "one record after the load";
    ASSERT_EQ(read_task->in_flight_count(), 2u);
    EXPECT_EQ(read_task->in_flight_item(0)->name(), "key4") << "in click order";
    // The read items are copies outside any scene, whose attach reads their type again.
    for (size_t i = 0; i < read_task->in_flight_count(); ++i) read_task->in_flight_item(i)->set_type_name("key");
    read_task->update(0.0f);
    EXPECT_EQ(read_task->in_flight_count(), 0u);
    EXPECT_EQ(read_slot->items()->remaining(), 3u) << "the slot shows what the task counted";
    std::vector<std::string> order;
    for (const auto& item : read_task->taken()) order.push_back(item->name());
    EXPECT_EQ(order, (std::vector<std::string>{"key4", "key2"}));
}

TEST_F(FindByTypeTest, DetachingWhileAnItemFliesOrJustLandedLetsThePanelGo) {
    open();
    run("items_by_type_task", {{"name", "key"}});
    scene->update(0.1f);
    click("key1");
    land_all();
    click("key2");
    EXPECT_EQ(shows()->requests(), 2);
    scene->update(1.0f);
    EXPECT_EQ(shows()->requests(), 2);
    task->deactivate();
    EXPECT_EQ(shows()->requests(), 0) << "one for the landed item, one for the item still in the air";
    EXPECT_TRUE(task->release_timers().empty());
    EXPECT_EQ(task->types()[0]->remaining(), 4u) << "the dropped flight did not land";
    task->update(0.1f);
    EXPECT_EQ(task->types()[0]->remaining(), 3u) << "its item counts at the next update instead of staying hidden";
}

TEST_F(FindByTypeTest, WithoutAnInventoryAClickCountsAtOnce) {
    open("", false);
    run("items_by_type_task", {{"name", "key"}});
    click("key1");
    EXPECT_EQ(task->types()[0]->remaining(), 4u);
    EXPECT_EQ(task->pending_slots().size(), 1u) << "kept for an inventory to come";
}

TEST_F(FindByTypeTest, ANewerOrTruncatedBlockFailsTheLoadCleanly) {
    open();
    run("items_by_type_task", {{"name", "key"}});
    click("key1");
    const std::string good = saved_reference(std::static_pointer_cast<kolta::io::Object>(task));
    for (size_t cut = 0; cut + 1 < good.size(); cut += 7)
        read_reference<NecessaryObjectsByTypeSceneObject>(good.substr(0, cut));
    std::stringbuf newer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&newer);
        out << uint32_t(1);
    }
    kolta::io::IStream in(&newer);
    NecessaryObjectsByTypeSceneObject fresh;
    fresh.load(in);
    EXPECT_FALSE(in.ok());
    EXPECT_TRUE(fresh.types().empty());
    std::stringbuf huge{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&huge);
        out << uint32_t(0) << uint32_t(0x7FFFFFFF);
    }
    kolta::io::IStream big(&huge);
    fresh.load(big);
    EXPECT_FALSE(big.ok()) << "a count beyond the bytes left is refused before anything is read";
}

TEST(ItemsByTypeRecordLoad, ANewerVersionFailsAndRemainingNeverExceedsNeeded) {
    register_engine_classes();
    std::stringbuf bytes{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&bytes);
        out << uint32_t(0);
        kolta::io::write_string(out, "key");
        out << uint32_t(5) << uint32_t(3) << uint32_t(9);
        out << uint32_t(1);
    }
    kolta::io::IStream in(&bytes);
    ItemsByType record;
    record.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(record.remaining(), 3u);
    EXPECT_EQ(record.current(), 0u);
    ItemsByType newer;
    newer.load(in);
    EXPECT_FALSE(in.ok());
}

}  // namespace

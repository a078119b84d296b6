#include "fw_game/lw_engine/game_objects/inventory_item_task.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/controls/inventory_item_task_control.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"

namespace {

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;
using Records = std::vector<ItemTaskRecord>;

class SlotItem : public InventorySlotGameObject {
public:
    explicit SlotItem(std::string slot) : slot_(std::move(slot)) {}
    std::string scene_name() const override { return "engine_hall"; }
    std::string sub_scene_name() const override { return ""; }
    std::string name() const override { return slot_ + "_1"; }
    std::string slot_name() const override { return slot_; }
    std::string properties_path() const override { return ""; }

private:
    std::string slot_;
};

// The hall with the task in its game, the sample's gui pictures and fonts as the game's
// resources, and the item texts in the language file.
class InventoryItemTaskTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        const auto data = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
        std::filesystem::copy(data / "fonts", "data/fonts", std::filesystem::copy_options::recursive);
        write_file("lang.xml", R"(<root><gui><inventory_item_task items_font="by_name"/></gui></root>)");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        skins = std::make_unique<gui_test::Skins>(
            scratch, "<root/>",
            R"(<root><inventory_item_task rope="Rope" lamp="Lamp" multi_item_slot="%item%: %current% of %total%, %left% to go"/></root>)");
        write_level("");
        open_scene();
        session.game_resources =
            std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        task = std::make_shared<InventoryItemTaskGameObject>();
        game->add_object(task);
    }
    void TearDown() override {
        task.reset();
        skins.reset();
        SceneObjectsTest::TearDown();
    }
    void set_task(const char* names, const char* view) {
        NamedProperties block("inventory_item_task");
        if (names) block.parameters["item_names"] = names;
        if (view) block.parameters["view_type"] = view;
        session.action_dispatcher().dispatch(CustomAction(block));
    }
    void take(const std::string& slot) {
        session.action_dispatcher().dispatch(
            InventoryItemAction(take_inventory_item_action(), std::make_shared<SlotItem>(slot)));
    }
    Records records() const {
        Records all;
        for (size_t i = 0; i < task->records_count(); ++i) all.push_back(task->entry(i));
        return all;
    }
    std::vector<std::string> shown_names() const {
        std::vector<std::string> names;
        for (const auto& [name, entry] : task->control()->entries()) names.push_back(name);
        return names;
    }

    gui_test::Scratch scratch{"inventory_item_task"};
    std::unique_ptr<gui_test::Skins> skins;
    std::shared_ptr<InventoryItemTaskGameObject> task;
};

TEST_F(InventoryItemTaskTest, TheTaskListsEachNameOnceWithItsCount) {
    struct Case {
        const char* names;
        const char* view;
        Records expected;
        uint32_t view_type;
    };
    const Case cases[] = {
        {"rope; lamp; rope", "names", {{"rope", 2, 2}, {"lamp", 1, 1}}, 0},
        {"lamp;rope", "image", {{"lamp", 1, 1}, {"rope", 1, 1}}, 1},
        {"rope", "Image", {{"rope", 1, 1}}, 0},
        {"rope; ; rope;", "image", {{"rope", 2, 2}}, 1},
        // Without either parameter the list stays as the case before left it.
        {"lamp", nullptr, {{"rope", 2, 2}}, 1},
        {nullptr, "names", {{"rope", 2, 2}}, 1},
    };
    for (const Case& c : cases) {
        set_task(c.names, c.view);
        EXPECT_EQ(records(), c.expected) << (c.names ? c.names : "(none)");
        EXPECT_EQ(task->view_type(), c.view_type) << (c.view ? c.view : "(none)");
    }
}

TEST_F(InventoryItemTaskTest, TakenItemsLowerTheirRecordButNeverBelowZero) {
    set_task("rope; lamp; rope", "names");
    take("rope");
    EXPECT_EQ(records(), (Records{{"rope", 1, 2}, {"lamp", 1, 1}}));
    EXPECT_FALSE(task->is_done(0));
    take("rope");
    take("rope");
    take("rope");
    take("Lamp");
    EXPECT_EQ(records(), (Records{{"rope", 0, 2}, {"lamp", 1, 1}})) << "names match exactly";
    EXPECT_TRUE(task->is_done(0));
    EXPECT_THROW(task->entry(2), std::out_of_range);
}

TEST_F(InventoryItemTaskTest, ThePanelShowsOpenEntriesWithTheirCounts) {
    EXPECT_TRUE(task->control_hidden()) << "the mode is not among the enabled ones by default";
    set_task("rope; lamp; rope", "names");
    auto panel = task->control();
    ASSERT_TRUE(panel);
    EXPECT_EQ(InventoryItemTaskControl::entry_text("rope", 2, 2), L"Rope: 0 of 2, 2 to go");
    EXPECT_EQ(InventoryItemTaskControl::entry_text("rope", 1, 2), L"Rope");
    EXPECT_EQ(InventoryItemTaskControl::entry_text("rope", 2, 3), L"Rope: 1 of 3, 2 to go");
    panel->on_update(0.0f);
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"lamp", "rope"}));
    const auto lamp = panel->entries().at("lamp").second;
    ASSERT_TRUE(lamp->image()) << "a picture of the text in the items font";
    take("lamp");
    EXPECT_TRUE(panel->rebuild_needed());
    panel->on_update(0.0f);
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"rope"})) << "a done entry disappears";
    take("nothing");
    EXPECT_FALSE(panel->rebuild_needed()) << "an item of no record changes nothing";
}

TEST_F(InventoryItemTaskTest, OpaqueBackgroundPixelsKeepClicksFromTheScene) {
    auto panel = task->control();
    ASSERT_TRUE(panel);
    panel->set_position({100, 100});
    panel->set_dimensions({300, 60});
    std::vector<std::string> cursors;
    session.action_dispatcher().subscribe(kolta::fw_game::logic::set_cursor_action(), [&](const auto& action) {
        cursors.push_back(static_cast<const kolta::fw_game::logic::SetCursorAction&>(action).cursor);
    });
    kolta::fw::Input input;
    // The sample background is opaque in its middle and clear in its rounded corners.
    input.set_cursor_position({250, 130});
    EXPECT_TRUE(panel->process_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_EQ(cursors, (std::vector<std::string>{"normal"}));
    input.set_cursor_position({100, 100});
    EXPECT_FALSE(panel->process_event(kolta::fw::SelectPressEvent(input)));
    input.set_cursor_position({99, 130});
    EXPECT_FALSE(panel->process_event(kolta::fw::SelectPressEvent(input)));
    input.set_cursor_position({250, 130});
    kolta::fw::SelectPressEvent taken(input);
    taken.set_processed_by(panel.get());
    EXPECT_FALSE(panel->process_event(taken)) << "an event another control took is left alone";
    EXPECT_EQ(cursors.size(), 1u);
}

TEST_F(InventoryItemTaskTest, TheListSurvivesASaveAndDamagedBlocksFailCleanly) {
    set_task("rope; lamp; rope", "image");
    take("rope");
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        task->save(out);
    }
    const std::string bytes = buffer.str();
    InventoryItemTaskGameObject copy;
    {
        std::stringbuf in_buffer{bytes, std::ios::in};
        kolta::io::IStream in(&in_buffer);
        copy.load(in);
        ASSERT_TRUE(in.ok());
    }
    ASSERT_EQ(copy.records_count(), 2u);
    EXPECT_EQ(copy.entry(0), (ItemTaskRecord{"rope", 1, 2}));
    EXPECT_EQ(copy.view_type(), 1u);
    EXPECT_TRUE(copy.control_hidden());

    std::string newer = bytes;
    newer[0] = 1;
    std::string huge = bytes;
    huge[8] = '\xFF';
    huge[9] = '\xFF';
    huge[10] = '\xFF';
    huge[11] = '\x7F';
    for (const std::string& damaged : {newer, huge, bytes.substr(0, bytes.size() - 1)}) {
        std::stringbuf in_buffer{damaged, std::ios::in};
        kolta::io::IStream in(&in_buffer);
        copy.load(in);
        EXPECT_FALSE(in.ok());
        EXPECT_EQ(copy.records_count(), 2u) << "a failed load keeps the list";
    }
}

}  // namespace

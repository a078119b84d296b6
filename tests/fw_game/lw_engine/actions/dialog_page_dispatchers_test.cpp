#include "fw_game/lw_engine/actions/dialog_page_dispatchers.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/engine_dialogs.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "kolta/fakes.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"

namespace {

using namespace kolta::fw_game::lw_engine;
using kolta::fw_game::logic::BaseAction;
using lw_engine_fakes::read_reference;
using lw_engine_fakes::saved_reference;

// A dialog of n pages under "root/scenes/engine_hall/dialogs/<name>"; page k runs the
// catalogue action "set_mark" named "page_<k>".
std::string dialog_xml(const std::string& name, int pages) {
    std::string xml = "<" + name + " pages_count=\"" + std::to_string(pages) + "\">";
    for (int k = 1; k <= pages; ++k) {
        const std::string page = "page_" + std::to_string(k);
        xml += "<" + page + " spots=\"\"><actions actions=\"set_mark\"><set_mark name=\"" + page +
               "\"/></actions></" + page + ">";
    }
    return xml + "</" + name + ">";
}

// The sample hall with item dialogs of one, two and three pages and a question's
// answers, its custom actions and hand-overs recorded in order.
class DialogPageDispatchersTest : public lw_engine_fakes::SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("", "<dialogs>" + dialog_xml("one", 1) + dialog_xml("two", 2) + dialog_xml("three", 3) +
                            "<ask><page_1><question><actions><yes><active conditions=\"guarded\"/></yes>"
                            "<no><active/></no></actions></question></page_1></ask></dialogs>");
        open_scene();
        recorder.subscribe(custom_action_action(), [this](const BaseAction& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            const auto name = block.parameters.find("name");
            events.push_back(block.name + " " + (name == block.parameters.end() ? "" : name->second));
        });
        recorder.subscribe(take_inventory_item_from_dialog_action(), [this](const BaseAction& action) {
            events.push_back("hand over " + static_cast<const TakeInventoryItemFromDialogAction&>(action).name);
        });
    }

    // Starts the dialog in the scene's manager with the dispatcher.
    void start(const std::string& name, const std::shared_ptr<kolta::fw_game::gui::DialogPageActionDispatcher>& dispatcher,
               int32_t page = 0) {
        auto& manager = scene->dialog_manager();
        manager.clear();
        manager.push_dialog(std::make_shared<DialogResources>(resources), dispatcher,
                            "root/scenes/engine_hall/dialogs/" + name, "engine_hall", nullptr);
        manager.update(0.0f);
        ASSERT_TRUE(manager.control());
        if (page > 0) {
            for (int32_t i = 0; i < page; ++i) manager.control()->next_page();
        }
    }
    void leave_page() { scene->dialog_manager().control()->next_page(); }

    kolta::fw_game::logic::ActionSubscriptions recorder{session.action_dispatcher()};
    std::vector<std::string> events;
};

TEST_F(DialogPageDispatchersTest, PageActionsRunAsTheScenesCustomActions) {
    start("two", std::make_shared<DialogPageSceneActionDispatcher>(scene));
    leave_page();
    leave_page();
    EXPECT_EQ(events, (std::vector<std::string>{"set_mark page_1", "set_mark page_2"}));
}

struct HandOverCase {
    const char* dialog;
    std::vector<std::string> expected;
};

TEST_F(DialogPageDispatchersTest, AnItemIsHandedOverWhenTheNextToLastPageIsLeft) {
    const HandOverCase cases[] = {
        {"one", {"set_mark page_1"}},
        {"two", {"set_mark page_1", "hand over coin", "set_mark page_2"}},
        {"three", {"set_mark page_1", "set_mark page_2", "hand over coin", "set_mark page_3"}},
    };
    for (const auto& test : cases) {
        events.clear();
        auto dispatcher = std::make_shared<DialogPageInventoryItemActionDispatcher>(scene, "coin");
        start(test.dialog, dispatcher);
        while (scene->dialog_manager().control() && !scene->dialog_manager().control()->pages().empty()) leave_page();
        EXPECT_EQ(events, test.expected) << test.dialog;
        EXPECT_EQ(dispatcher->item_given(), test.expected.size() > 1u) << test.dialog;
        EXPECT_FALSE(dispatcher->dispatching);
    }
}

TEST_F(DialogPageDispatchersTest, TheHandOverNeedsALeftPageNotItsActions) {
    auto dispatcher = std::make_shared<DialogPageInventoryItemActionDispatcher>(scene, "coin");
    start("two", dispatcher);
    dispatcher->dispatch({});
    EXPECT_TRUE(events.empty()) << "no page is being left";
    dispatcher->dispatching = true;
    dispatcher->dispatch({});
    dispatcher->dispatch({});
    dispatcher->dispatching = false;
    EXPECT_EQ(events, std::vector<std::string>{"hand over coin"}) << "an empty list hands over, once";
}

TEST_F(DialogPageDispatchersTest, TheItemIsHandedOverOnceAcrossSaveAndLoad) {
    start("three", std::make_shared<DialogPageInventoryItemActionDispatcher>(scene, "coin"), 2);
    ASSERT_EQ(events.back(), "hand over coin");
    auto loaded = read_reference<BrevinorScene>(saved_reference(scene));
    ASSERT_TRUE(loaded);
    const auto& request = loaded->dialog_manager().pushed_dialogs().front();
    auto restored = std::dynamic_pointer_cast<DialogPageInventoryItemActionDispatcher>(request.action_dispatcher);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->item_name(), "coin");
    EXPECT_TRUE(restored->item_given());
    EXPECT_EQ(request.start_page, 2);

    // The loaded scene takes the place of the saved one in the game.
    game->remove_object(scene.get());
    scene = loaded;
    game->add_object(scene);
    events.clear();
    scene->dialog_manager().update(0.0f);
    ASSERT_TRUE(scene->dialog_manager().control());
    leave_page();
    EXPECT_EQ(events, std::vector<std::string>{"set_mark page_3"});

    // A fresh one of three pages, saved on its first page, hands over after loading.
    scene->dialog_manager().clear();
    start("three", std::make_shared<DialogPageInventoryItemActionDispatcher>(scene, "coin"));
    auto again = read_reference<BrevinorScene>(saved_reference(scene));
    ASSERT_TRUE(again);
    game->remove_object(scene.get());
    scene = again;
    game->add_object(scene);
    events.clear();
    scene->dialog_manager().update(0.0f);
    leave_page();
    leave_page();
    EXPECT_EQ(events, (std::vector<std::string>{"set_mark page_1", "set_mark page_2", "hand over coin"}));
}

TEST_F(DialogPageDispatchersTest, AnAnswerWithoutConditionsIsActiveAndItsKeyIsCreated) {
    DialogPageSceneActionDispatcher dispatcher(scene);
    const std::string answer = "root/scenes/engine_hall/dialogs/ask/page_1/question/actions/no/active";
    auto* manager = registry.manager("engine_hall");
    ASSERT_TRUE(manager);
    EXPECT_TRUE(dispatcher.check_conditions(answer));
    const auto* set = manager->properties(answer);
    ASSERT_TRUE(set);
    ASSERT_TRUE(set->own_property("conditions"));
    EXPECT_EQ(set->own_property("conditions")->value(), "");

    std::vector<std::string> asked;
    set_condition_checker([&](const std::string& path, const std::string& manager_id, BrevinorScene* in) {
        asked.push_back(path + " in " + manager_id);
        EXPECT_EQ(in, scene.get());
        return false;
    });
    EXPECT_FALSE(dispatcher.check_conditions("root/scenes/engine_hall/dialogs/ask/page_1/question/actions/yes/active"));
    set_condition_checker(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "root/scenes/engine_hall/dialogs/ask/page_1/question/actions/yes/active/guarded in engine_hall");
}

TEST_F(DialogPageDispatchersTest, WithoutItsSceneADispatcherRunsNothingAnswersTrueAndSaysSoOnce) {
    kolta::testing::CapturedLog log("dispatchers.log");
    kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
    auto restored = read_reference<DialogPageInventoryItemActionDispatcher>(
        saved_reference(std::make_shared<DialogPageInventoryItemActionDispatcher>(nullptr, "coin")));
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->scene());
    restored->dispatching = true;
    restored->dispatch({std::make_shared<kolta::fw_game::NamedProperties>("set_mark")});
    restored->dispatching = false;
    EXPECT_TRUE(restored->check_conditions("root/scenes/engine_hall/dialogs/ask/page_1/question/actions/yes/active"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(restored->item_given());
    log.stream().flush();
    const std::string text = log.text();
    size_t count = 0;
    for (size_t at = text.find("no scene"); at != std::string::npos; at = text.find("no scene", at + 1)) ++count;
    EXPECT_EQ(count, 1u) << text;
}

// The scene dispatcher's bytes: u32 0 and the scene's reference; the item dispatcher's:
// u32 0, that block, the name with its byte count and the hand-over byte.
TEST_F(DialogPageDispatchersTest, SavedBlocksFollowTheirTables) {
    DialogPageInventoryItemActionDispatcher dispatcher(scene, "coin");
    start("two", std::shared_ptr<DialogPageInventoryItemActionDispatcher>(&dispatcher, [](auto*) {}));
    leave_page();
    ASSERT_TRUE(dispatcher.item_given());
    scene->dialog_manager().clear();
    std::stringbuf expected_buffer;
    std::stringbuf buffer;
    {
        kolta::io::OStream expected(&expected_buffer);
        expected.write_header();
        expected << uint32_t{0} << uint32_t{0} << scene;
        kolta::io::write_string(expected, "coin");
        kolta::io::write_byte(expected, uint8_t{1});
        kolta::io::OStream out(&buffer);
        out.write_header();
        dispatcher.save(out);
    }
    EXPECT_EQ(buffer.str(), expected_buffer.str());
}

// Each cut of a saved item dispatcher, and each damaged field, fails its load and keeps
// nothing of it.
TEST_F(DialogPageDispatchersTest, DamagedBlocksFailTheirLoad) {
    auto write = [](auto&& fill) {
        std::stringbuf buffer;
        {
            kolta::io::OStream out(&buffer);
            out.write_header();
            fill(out);
        }
        return buffer.str();
    };
    const std::shared_ptr<BrevinorScene> none;
    const std::string cases[] = {
        // A newer outer version.
        write([&](auto& out) { out << uint32_t{1} << uint32_t{0} << none << uint32_t{0}; }),
        // A newer scene block.
        write([&](auto& out) { out << uint32_t{0} << uint32_t{1} << none << uint32_t{0}; }),
        // A reference to another class in the scene's place.
        write([&](auto& out) {
            out << uint32_t{0} << uint32_t{0} << std::make_shared<KeyHolderSceneObject>() << uint32_t{0};
        }),
        // A name longer than the stream, claiming four gigabytes.
        write([&](auto& out) { out << uint32_t{0} << uint32_t{0} << none << uint32_t{0xFFFFFFF0u}; }),
        // A name cut short.
        write([&](auto& out) {
            out << uint32_t{0} << uint32_t{0} << none << uint32_t{4};
            kolta::io::write_byte(out, 'c');
        }),
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        DialogPageInventoryItemActionDispatcher dispatcher(scene, "kept");
        std::stringbuf buffer{cases[i], std::ios::in};
        kolta::io::IStream in(&buffer);
        in.read_header();
        dispatcher.load(in);
        EXPECT_FALSE(in.ok()) << i;
        EXPECT_EQ(dispatcher.item_name(), "") << i;
        EXPECT_FALSE(dispatcher.item_given()) << i;
    }
}

}  // namespace

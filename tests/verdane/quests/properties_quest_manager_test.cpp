#include "verdane/quests/properties_quest_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/logic/action_dispatcher.h"
#include "properties/property_wnd.h"
#include "properties/value_selecters.h"
#include "verdane/quests/fakes.h"
#include "verdane/quests/quest_named_action.h"

namespace {

using namespace quests_test;
using kolta::verdane::QuestNamedAction;

constexpr const char* files = R"(<root><quests><location_1><quests quests="q1; q2; q3">
  <q1 enabled_at_start="true">
    <actions actions="set_mark_1; set_this_quest_status">
      <set_mark_1 name="m1"/>
      <set_this_quest_status quest_status="quest_status_done"/>
    </actions>
    <sub_quests sub_quests="talk; collect"><talk enabled_at_start="true"/><collect/></sub_quests>
  </q1>
  <q2 quest_group_id="b" enabled_at_start="true"><sub_quests sub_quests="inner"><inner enabled_at_start="true"/></sub_quests></q2>
  <q3/>
</quests></location_1></quests></root>)";

class QuestManagerTest : public QuestFiles {
protected:
    std::unique_ptr<pq::PropertiesQuestManager> make(bool with_builder = true) {
        std::shared_ptr<FakeBuilder> builder = with_builder ? builder_ : nullptr;
        auto manager = std::make_unique<pq::PropertiesQuestManager>(builder, read_game_actions,
                                                                    std::make_shared<FakeDispatcher>(), nullptr);
        manager->load(root, manager_id);
        journal().clear();
        return manager;
    }
    static std::string saved(const pq::PropertiesQuestManager& manager) {
        std::stringbuf buffer;
        {
            kolta::io::OStream out(&buffer);
            manager.write(out);
        }
        return buffer.str();
    }

    std::shared_ptr<FakeBuilder> builder_ = std::make_shared<FakeBuilder>();
};

TEST_F(QuestManagerTest, CreatesTheListedQuestsOnce) {
    use_files(files);
    auto manager = make();
    EXPECT_EQ(manager->quests().size(), 3u);
    EXPECT_EQ(builder_->created, 6);
    set_key(std::string(root) + "/quests", "quests", "q1; q4");
    EXPECT_EQ(builder_->created, 7) << "only the new name is made";
    EXPECT_NE(manager->quest("q2"), nullptr) << "a removed name stays";
    EXPECT_NE(manager->quest("q4"), nullptr);
    EXPECT_TRUE(make(false)->quests().empty());
}

TEST_F(QuestManagerTest, UpdatesOnlyTheCurrentGroup) {
    use_files(files);
    auto manager = make();
    manager->update();
    EXPECT_EQ(manager->quest("q1")->status(), pq::quest_status_active);
    EXPECT_EQ(manager->quest("q2")->status(), pq::quest_status_none);
    EXPECT_EQ(manager->quest("q2")->sub_quest("inner")->status(), pq::quest_status_none);
    manager->set_quest_group_id("a");
    journal().clear();
    manager->update();
    EXPECT_TRUE(journal().empty()) << "group b is not updated under group a, nor is the empty group";
    manager->set_quest_group_id("b");
    manager->update();
    EXPECT_EQ(manager->quest("q2")->status(), pq::quest_status_active);
    EXPECT_EQ(manager->quest("q2")->sub_quest("inner")->status(), pq::quest_status_active);
}

TEST_F(QuestManagerTest, QuestByPath) {
    use_files(files);
    auto manager = make();
    pq::PropertiesBaseQuest* talk = manager->quest("q1")->sub_quest("talk");
    const struct {
        const char* path;
        pq::PropertiesBaseQuest* quest;
    } cases[] = {
        {"q1/talk", talk},  {"/q1/talk", talk}, {"q1/talk/", talk},
        {"q1", manager->quest("q1")}, {"q1//talk", nullptr}, {"q9/talk", nullptr},
        {"", nullptr},      {"Q1/talk", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(manager->quest_by_path(c.path), c.quest) << c.path;
    // Answered from the cache after the first look-up.
    EXPECT_EQ(manager->quest_by_path("/q1/talk"), talk);
}

TEST_F(QuestManagerTest, AMissIsFoundOnceCreated) {
    use_files(files);
    auto manager = make();
    EXPECT_EQ(manager->quest_by_path("q1/later"), nullptr);
    set_key(std::string(root) + "/quests/q1/sub_quests", "sub_quests", "talk; collect; later");
    ASSERT_NE(manager->quest_by_path("q1/later"), nullptr);
    EXPECT_EQ(manager->quest_by_path("q1/later")->path(), "q1/later");
}

TEST_F(QuestManagerTest, AppliesTheQuestKindsPostedOnTheBus) {
    use_files(files);
    kolta::fw_game::logic::ActionDispatcher bus;  // outlives the manager's subscription
    auto manager = make();
    manager->connect(bus);
    pq::PropertiesBaseQuest* q1 = manager->quest("q1");
    pq::PropertiesBaseQuest* talk = q1->sub_quest("talk");
    pq::PropertiesBaseQuest* collect = q1->sub_quest("collect");
    const auto post = [&](pq::PropertiesBaseQuest* quest, const std::string& kind,
                          std::map<std::string, std::string> keys) {
        NamedProperties record(kind);
        record.parameters = std::move(keys);
        bus.dispatch(QuestNamedAction(record, quest));
    };
    post(q1, "enable_sub_quest", {{"name", "collect"}});
    EXPECT_TRUE(collect->enabled());
    post(talk, "disable_quest", {{"name", "collect"}});
    EXPECT_FALSE(collect->enabled());
    post(talk, "enable_quest", {{"name", "collect"}});
    EXPECT_TRUE(collect->enabled());
    post(q1, "disable_sub_quest", {{"name", "talk"}});
    EXPECT_FALSE(talk->enabled());
    post(talk, "enable_this_quest", {});
    EXPECT_TRUE(talk->enabled());
    post(q1, "set_sub_quest_status", {{"name", "talk"}, {"quest_status", "quest_status_done"}});
    EXPECT_EQ(talk->status(), pq::quest_status_done);
    post(talk, "set_quest_status", {{"name", "collect"}, {"quest_status", "quest_status_debug"}});
    EXPECT_EQ(collect->status(), pq::quest_status_debug);
    post(q1, "set_this_quest_status", {{"quest_status", "quest_status_active"}});
    EXPECT_EQ(q1->status(), pq::quest_status_active);
    post(q1, "disable_this_quest", {});
    EXPECT_FALSE(q1->enabled());

    // Nothing happens without the keys, without a parent or for names that are not there.
    journal().clear();
    post(q1, "set_quest_status", {{"name", "q2"}, {"quest_status", "quest_status_done"}});
    post(q1, "set_sub_quest_status", {{"name", "nobody"}, {"quest_status", "quest_status_done"}});
    post(q1, "set_sub_quest_status", {{"name", "talk"}});
    post(q1, "set_this_quest_status", {});
    post(q1, "enable_sub_quest", {});
    post(q1, "set_mark", {{"name", "m"}});
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(manager->quest("q2")->status(), pq::quest_status_none);
    EXPECT_EQ(q1->status(), pq::quest_status_active);

    // A set_mark and then a set_this_quest_status: the quest record goes over first.
    journal().clear();
    manager->update();
    EXPECT_EQ(journal(), (std::vector<std::string>{}));
    q1->set_enabled(true);
    manager->update();
    ASSERT_GE(journal().size(), 2u);
    EXPECT_EQ(journal()[0], "quest action set_this_quest_status q1");
    EXPECT_EQ(journal()[1], "action set_mark");
}

TEST_F(QuestManagerTest, ConnectingAgainReplacesTheSubscription) {
    use_files(files);
    auto manager = make();
    kolta::fw_game::logic::ActionDispatcher first;
    kolta::fw_game::logic::ActionDispatcher second;
    manager->connect(first);
    manager->connect(second);
    EXPECT_EQ(first.subscription_count(), 0u);
    EXPECT_EQ(second.subscription_count(), 1u);
    manager.reset();
    EXPECT_EQ(second.subscription_count(), 0u);
}

TEST_F(QuestManagerTest, RecordRoundTripsByteExactly) {
    use_files(files);
    auto manager = make();
    manager->update();
    manager->quest("q2")->sub_quest("inner")->set_status(pq::quest_status_done);
    manager->set_quest_group_id("b");
    const std::string bytes = saved(*manager);

    auto copy = make();
    std::stringbuf buffer(bytes);
    kolta::io::IStream in(&buffer);
    copy->read(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in.bytes_left(), 0);
    EXPECT_EQ(copy->quest_group_id(), "b");
    EXPECT_EQ(copy->quest("q1")->status(), pq::quest_status_active);
    EXPECT_EQ(copy->quest("q2")->sub_quest("inner")->status(), pq::quest_status_done);
    EXPECT_EQ(saved(*copy), bytes);
}

// A quest the files no longer list is stepped over: the read goes on with the next quest
// and the group, and nothing of the stale quest reaches the property files.
TEST_F(QuestManagerTest, StaleQuestIsSkipped) {
    use_files(files);
    auto manager = make();
    manager->quest("q1")->set_status(pq::quest_status_done);
    manager->quest("q3")->set_status(pq::quest_status_active);
    manager->set_quest_group_id("g");
    set_key(std::string(root) + "/quests", "quests", "q1; q2; q3; old");
    const std::string bytes = saved(*manager);
    manager.reset();  // its holders go before their database

    use_files(R"(<root><quests><location_1><quests quests="q1; q3"><q1/><q3/></quests></location_1></quests></root>)");
    auto copy = make();
    std::stringbuf buffer(bytes);
    kolta::io::IStream in(&buffer);
    copy->read(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(copy->quests().size(), 2u);
    EXPECT_EQ(copy->quest("q1")->status(), pq::quest_status_done);
    EXPECT_EQ(copy->quest("q3")->status(), pq::quest_status_active);
    EXPECT_EQ(copy->quest_group_id(), "g");
    EXPECT_FALSE(has_node(std::string(root) + "/quests/q2"));
    EXPECT_FALSE(has_node(std::string(root) + "/quests/q2/sub_quests/inner"));
    EXPECT_FALSE(has_node(std::string(root) + "/quests/old"));

    // Without a builder a stale quest cannot be stepped over: the read fails.
    auto bare = make(false);
    std::stringbuf again(bytes);
    kolta::io::IStream bare_in(&again);
    bare->read(bare_in);
    EXPECT_FALSE(bare_in.ok());
}

TEST_F(QuestManagerTest, DamagedRecordsFailTheStream) {
    use_files(files);
    const auto record = [](const std::string& manager, std::uint32_t count) {
        std::stringbuf buffer;
        {
            kolta::io::OStream out(&buffer);
            out << std::uint32_t(0);
            kolta::io::write_string(out, root);
            kolta::io::write_string(out, manager);
            out << count;
        }
        return buffer.str();
    };
    const std::pair<const char*, std::string> cases[] = {
        {"unregistered database", record("nobody", 0)},
        {"count beyond the bytes left", record(manager_id, 1000000)},
        {"the count marker -2", record(manager_id, 0xFFFFFFFEu)},
        {"no group after the quests", record(manager_id, 0)},
    };
    for (const auto& [what, bytes] : cases) {
        auto manager = make();
        std::stringbuf buffer(bytes);
        kolta::io::IStream in(&buffer);
        manager->read(in);
        EXPECT_FALSE(in.ok()) << what;
    }
}

TEST_F(QuestManagerTest, ReReadQuestsCommandInDesignMode) {
    use_files(files);
    kolta::properties::PropertyValueSelecters selecters;
    kolta::properties::set_property_value_selecters(&selecters);
    int reads = 0;
    {
        pq::PropertiesQuestManager manager(
            builder_,
            [&reads](const std::string& names, const std::string& path, const std::string& id, pq::ActionList& out) {
                ++reads;
                read_game_actions(names, path, id, out);
            },
            std::make_shared<FakeDispatcher>(), nullptr);
        manager.load(root, manager_id);
        manager.quest("q1")->set_status(pq::quest_status_done);
        const std::string q1_path = std::string(root) + "/quests/q1/actions";
        EXPECT_EQ(kolta::fw::property_wnd().commands(q1_path), std::vector<std::string>{"ReRead Quests"});
        EXPECT_TRUE(kolta::fw::property_wnd().commands("root/other").empty());
        const int before = reads;
        kolta::fw::property_wnd().run_command("ReRead Quests", "root/other");
        kolta::fw::property_wnd().run_command("Other", q1_path);
        EXPECT_EQ(reads, before);
        kolta::fw::property_wnd().run_command("ReRead Quests", q1_path);
        EXPECT_EQ(reads, before + 3 * 6) << "three lists of each of the six quests";
        EXPECT_EQ(manager.quest("q1")->status(), pq::quest_status_done) << "statuses stay";
    }
    EXPECT_TRUE(kolta::fw::property_wnd().commands(root).empty()) << "the manager's end cancels its command";
    kolta::properties::set_property_value_selecters(nullptr);
}

}  // namespace

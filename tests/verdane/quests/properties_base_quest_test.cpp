#include "verdane/quests/properties_base_quest.h"

#include <gtest/gtest.h>

#include <sstream>

#include "verdane/quests/fakes.h"

namespace {

using namespace quests_test;
using pq::QuestStatus;

constexpr const char* tree = R"(<root><quests><location_1><quests quests="q1">
  <q1 enabled_at_start="true" quest_group_id="a" own_title="true">
    <actions actions="set_mark_1; set_this_quest_status;; set_quest_status_2; unknown_kind">
      <set_mark_1 name="m1"/>
      <set_this_quest_status quest_status="quest_status_done"><conditions conditions="this_quest_enabled"/></set_this_quest_status>
      <set_quest_status_2 name="sibling" quest_status="quest_status_active"/>
    </actions>
    <sub_quests sub_quests="talk; collect">
      <talk enabled_at_start="true"><sub_quests sub_quests="deep"><deep/></sub_quests></talk>
      <collect/>
    </sub_quests>
  </q1>
</quests></location_1></quests></root>)";

class BaseQuestTest : public QuestFiles {
protected:
    std::shared_ptr<FakeQuest> load_q1(bool with_builder = true) {
        auto quest = std::make_shared<FakeQuest>();
        quest->set_actions_reader(read_game_actions);
        if (with_builder) quest->set_builder(builder_);
        quest->load("q1", std::string(root) + "/quests", manager_id);
        return quest;
    }

    std::shared_ptr<FakeBuilder> builder_ = std::make_shared<FakeBuilder>();
};

TEST(QuestStatusText, NamesAndCaseSensitiveParsing) {
    const std::pair<std::string, QuestStatus> cases[] = {
        {"quest_status_active", pq::quest_status_active}, {"quest_status_done", pq::quest_status_done},
        {"quest_status_debug", pq::quest_status_debug},   {"quest_status_none", pq::quest_status_none},
        {"Quest_Status_Done", pq::quest_status_none},     {"", pq::quest_status_none},
        {"quest_status_done ", pq::quest_status_none},
    };
    for (const auto& [text, status] : cases) EXPECT_EQ(pq::quest_status_from_string(text), status) << text;
    EXPECT_EQ(pq::quest_status_to_string(pq::quest_status_debug), "quest_status_debug");
    EXPECT_EQ(pq::quest_status_to_string(static_cast<QuestStatus>(7)), "quest_status_none");
    EXPECT_EQ(pq::quest_status_to_string(static_cast<QuestStatus>(-1)), "quest_status_none");
}

TEST_F(BaseQuestTest, LoadsKeysAndSubQuestsDepthFirst) {
    use_files(tree);
    auto q1 = load_q1();
    EXPECT_EQ(journal(), (std::vector<std::string>{"loaded q1/talk/deep", "loaded q1/talk", "loaded q1/collect",
                                                   "loaded q1"}));
    EXPECT_TRUE(q1->enabled());
    EXPECT_TRUE(q1->own_title());
    EXPECT_EQ(q1->quest_group_id(), "a");
    EXPECT_EQ(q1->status(), pq::quest_status_none);
    ASSERT_NE(q1->sub_quest("talk"), nullptr);
    EXPECT_EQ(q1->sub_quest("talk")->sub_quest("deep")->path(), "q1/talk/deep");
    EXPECT_EQ(q1->sub_quest("talk")->parent(), q1.get());
    EXPECT_FALSE(q1->sub_quest("collect")->enabled()) << "enabled_at_start defaults to false";
    EXPECT_EQ(q1->sub_quest("Talk"), nullptr);
    EXPECT_EQ(q1->holder()->path(), "root/quests/location_1/quests/q1");
    // Missing keys are created with their defaults.
    EXPECT_EQ(key("root/quests/location_1/quests/q1/sub_quests/collect", "enabled_at_start"), "false");
    EXPECT_EQ(key("root/quests/location_1/quests/q1/select_actions", "actions"), "");
}

TEST_F(BaseQuestTest, ListHoldsGenericActionsThenQuestKindsWithTheirNodesKeys) {
    use_files(tree);
    auto q1 = load_q1();
    const pq::ActionList& list = q1->actions();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->name, "set_mark");
    EXPECT_EQ(list[0]->parameters.count("quest_name"), 0u);
    EXPECT_EQ(list[1]->name, "set_this_quest_status");
    const std::string base = "root/quests/location_1/quests/q1/actions/";
    EXPECT_EQ(list[1]->parameters, (std::map<std::string, std::string>{
                                       {"conditions", "this_quest_enabled"},
                                       {"conditions_prop_base", base + "set_this_quest_status/conditions"},
                                       {"prop_base", base + "set_this_quest_status"},
                                       {"property_manager_id", manager_id},
                                       {"quest_name", "q1"},
                                       {"quest_status", "quest_status_done"},
                                   }));
    EXPECT_EQ(list[2]->name, "set_quest_status");
    EXPECT_EQ(list[2]->parameters.at("name"), "sibling");
    EXPECT_EQ(list[2]->parameters.at("prop_base"), base + "set_quest_status_2");
    EXPECT_FALSE(has_node(base + "/conditions")) << "an empty id names no node";
}

TEST_F(BaseQuestTest, ListChangesAreReadAtOnce) {
    use_files(tree);
    auto q1 = load_q1();
    set_key("root/quests/location_1/quests/q1/actions", "actions", "enable_this_quest");
    ASSERT_EQ(q1->actions().size(), 1u);
    EXPECT_EQ(q1->actions()[0]->name, "enable_this_quest");
    set_key("root/quests/location_1/quests/q1/actions", "actions", "");
    EXPECT_TRUE(q1->actions().empty());
}

TEST_F(BaseQuestTest, SubQuestListThatGrowsOrShrinksKeepsExistingOnes) {
    use_files(tree);
    auto q1 = load_q1();
    pq::PropertiesBaseQuest* talk = q1->sub_quest("talk");
    set_key("root/quests/location_1/quests/q1/sub_quests", "sub_quests", "talk; later");
    EXPECT_EQ(q1->sub_quest("talk"), talk);
    EXPECT_NE(q1->sub_quest("collect"), nullptr) << "a removed name stays";
    ASSERT_NE(q1->sub_quest("later"), nullptr);
    EXPECT_EQ(q1->sub_quest("later")->path(), "q1/later");
}

TEST_F(BaseQuestTest, EnabledAtStartTakesEffectOnlyAtLoad) {
    use_files(tree);
    auto q1 = load_q1();
    pq::PropertiesBaseQuest* collect = q1->sub_quest("collect");
    set_key("root/quests/location_1/quests/q1/sub_quests/collect", "enabled_at_start", "true");
    EXPECT_TRUE(collect->enabled_at_start());
    EXPECT_FALSE(collect->enabled());
}

TEST_F(BaseQuestTest, WithoutBuilderNoSubQuestIsMade) {
    use_files(tree);
    auto q1 = load_q1(false);
    EXPECT_TRUE(q1->sub_quests().empty());
}

TEST_F(BaseQuestTest, RecordRoundTripsByteExactly) {
    use_files(tree);
    auto q1 = load_q1();
    q1->set_status(pq::quest_status_active);
    q1->sub_quest("talk")->sub_quest("deep")->set_status(pq::quest_status_done);
    q1->sub_quest("collect")->set_enabled(true);
    std::stringbuf first;
    {
        kolta::io::OStream out(&first);
        q1->write(out);
    }
    auto copy = load_q1();
    kolta::io::IStream in(&first);
    copy->read(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in.bytes_left(), 0);
    EXPECT_EQ(copy->status(), pq::quest_status_active);
    EXPECT_EQ(copy->sub_quest("talk")->sub_quest("deep")->status(), pq::quest_status_done);
    EXPECT_TRUE(copy->sub_quest("collect")->enabled());
    std::stringbuf second;
    {
        kolta::io::OStream out(&second);
        copy->write(out);
    }
    EXPECT_EQ(second.str(), first.str());
}

TEST_F(BaseQuestTest, ReadingTakesTheStatusWithoutHook) {
    use_files(tree);
    auto q1 = load_q1();
    q1->set_status(pq::quest_status_done);
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        q1->write(out);
    }
    auto copy = load_q1();
    journal().clear();
    kolta::io::IStream in(&buffer);
    copy->read(in);
    EXPECT_EQ(copy->status(), pq::quest_status_done);
    for (const std::string& line : journal()) EXPECT_EQ(line.rfind("status ", 0), std::string::npos) << line;
}

// A saved sub-quest that the files no longer list is stepped over: nothing of it is loaded
// (its node is not written back into the files) and the rest of the record still reads.
TEST_F(BaseQuestTest, StaleSubQuestIsSkippedWithoutLoadingIt) {
    use_files(R"(<root><quests><location_1><quests><q1 enabled_at_start="true">
      <sub_quests sub_quests="talk; gone"><talk/><gone><sub_quests sub_quests="inner"><inner/></sub_quests></gone></sub_quests>
    </q1></quests></location_1></quests></root>)");
    auto q1 = load_q1();
    q1->sub_quest("talk")->set_status(pq::quest_status_done);
    static_cast<FakeQuest*>(q1.get())->location = "here";
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        q1->write(out);
    }
    q1.reset();  // its holders go before their database
    use_files(R"(<root><quests><location_1><quests><q1><sub_quests sub_quests="talk"><talk/></sub_quests>
      </q1></quests></location_1></quests></root>)");
    auto copy = load_q1();
    kolta::io::IStream in(&buffer);
    copy->read(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in.bytes_left(), 0);
    EXPECT_TRUE(copy->enabled());
    EXPECT_EQ(copy->sub_quest("talk")->status(), pq::quest_status_done);
    EXPECT_EQ(copy->sub_quest("gone"), nullptr);
    EXPECT_FALSE(has_node("root/quests/location_1/quests/q1/sub_quests/gone"));
    EXPECT_FALSE(has_node("root/quests/location_1/quests/q1/sub_quests/gone/sub_quests/inner"));
}

TEST_F(BaseQuestTest, StaleSubQuestWithoutBuilderFailsTheRead) {
    use_files(R"(<root><quests><location_1><quests><q1><sub_quests sub_quests="gone"><gone/></sub_quests>
      </q1></quests></location_1></quests></root>)");
    auto q1 = load_q1();
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        q1->write(out);
    }
    q1.reset();
    use_files(R"(<root/>)");
    auto copy = load_q1(false);
    kolta::io::IStream in(&buffer);
    copy->read(in);
    EXPECT_FALSE(in.ok());
}

// Damaged records fail the stream instead of allocating, recursing or loading from an
// unregistered database.
TEST_F(BaseQuestTest, DamagedRecordsFailTheStream) {
    use_files(tree);
    const auto record = [](const std::string& manager, std::uint32_t sub_count, int nesting) {
        std::stringbuf buffer;
        {
        kolta::io::OStream out(&buffer);
        for (int level = 0; level <= nesting; ++level) {
            out << std::uint32_t(0);
            kolta::io::write_string(out, "q1");
            kolta::io::write_string(out, manager);
            kolta::io::write_string(out, std::string(root) + "/quests");
            out << std::uint32_t(1);
            kolta::io::write_byte(out, true);
            out << (level < nesting ? std::uint32_t(1) : sub_count);
            if (level < nesting) kolta::io::write_string(out, "stale");
        }
        }
        return buffer.str();
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unregistered database", record("nobody", 0, 0)},
        {"count beyond the bytes left", record(manager_id, 0x7FFFFFFF, 0)},
        {"the count marker -2", record(manager_id, 0xFFFFFFFEu, 0)},
        {"nesting without end", record(manager_id, 0, 200)},
        {"cut short", record(manager_id, 0, 0).substr(0, 30)},
    };
    for (const auto& c : cases) {
        auto q1 = load_q1();
        std::stringbuf buffer(c.bytes);
        kolta::io::IStream in(&buffer);
        q1->read(in);
        EXPECT_FALSE(in.ok()) << c.what;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "kolta/config/config.h"
#include "kolta/config/config_keys.h"
#include "kolta/fakes.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"
#include "verdane/quests/fakes.h"
#include "verdane/quests/properties_base_quest.h"

namespace {

using namespace quests_test;

constexpr const char* quest_path = "root/quests/location_1/quests/q1";

constexpr const char* tree = R"(<root><quests><location_1><quests>
  <q1 enabled_at_start="true">
    <actions actions="set_mark_1; set_this_quest_status">
      <set_mark_1 name="m1"/>
      <set_this_quest_status quest_status="quest_status_active"/>
    </actions>
    <activate_actions actions="set_mark_2"><set_mark_2 name="started"/></activate_actions>
    <select_actions actions="set_mark_3"><set_mark_3 name="chosen"/></select_actions>
    <sub_quests sub_quests="talk; collect">
      <talk enabled_at_start="true"/>
      <collect enabled_at_start="true"/>
    </sub_quests>
  </q1>
  <off/>
  <params>
    <sub_quest_status name="nobody" quest_status="quest_status_done"/>
    <sub_quest_status_1 name="talk" quest_status="quest_status_active"/>
    <sub_quest_status_2 name="talk" quest_status="quest_status_done"/>
    <sub_quest_status_not name="talk" quest_status="quest_status_done"/>
    <this_quest_status_not quest_status="quest_status_none"/>
    <this_quest_status_not_1 quest_status="quest_status_done"/>
    <sub_quest_enabled_2 name="collect"/>
    <sub_quest_disabled name="talk"/>
  </params>
</quests></location_1></quests></root>)";

using Setting = kolta::testing::SettingOn;

class QuestUpdateTest : public QuestFiles {
protected:
    std::shared_ptr<FakeQuest> load(const std::string& name) {
        auto quest = std::make_shared<FakeQuest>();
        quest->set_actions_reader(read_game_actions);
        quest->set_builder(std::make_shared<FakeBuilder>());
        quest->set_actions_dispatcher(std::make_shared<FakeDispatcher>());
        quest->load(name, std::string(root) + "/quests", manager_id);
        journal().clear();
        return quest;
    }
    // A record whose conditions' parameters lie below "params".
    static NamedProperties conditions(const std::string& list) {
        NamedProperties record;
        record.parameters = {{"conditions", list},
                             {"conditions_prop_base", std::string(root) + "/quests/params"},
                             {"property_manager_id", manager_id}};
        return record;
    }
};

TEST_F(QuestUpdateTest, FirstUpdateActivatesThenHandsTheActionsOnInTheSameUpdate) {
    use_files(tree);
    auto q1 = load("q1");
    q1->update();
    EXPECT_EQ(q1->status(), pq::quest_status_active);
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "status q1 quest_status_active", "action set_mark", "activated q1",
                             "quest action set_this_quest_status q1", "action set_mark",
                             // The sub-quests start within their parent's update.
                             "status q1/collect quest_status_active", "activated q1/collect",
                             "status q1/talk quest_status_active", "activated q1/talk"}));
    journal().clear();
    q1->update();
    EXPECT_EQ(journal(), (std::vector<std::string>{"quest action set_this_quest_status q1", "action set_mark"}))
        << "activation runs once; the actions run on every update";
}

TEST_F(QuestUpdateTest, DisabledDoneOrBlockedQuestsDoNothing) {
    use_files(tree);
    auto off = load("off");
    const int checks = off->checks;  // loading evaluates the conditions once
    off->update();
    EXPECT_EQ(off->status(), pq::quest_status_none) << "a disabled quest stays none";
    EXPECT_EQ(off->checks, checks);

    auto q1 = load("q1");
    q1->game_conditions = false;
    q1->update();
    EXPECT_EQ(q1->status(), pq::quest_status_none) << "the game's conditions do not hold";

    q1->set_status(pq::quest_status_done);
    journal().clear();
    q1->update();
    EXPECT_TRUE(journal().empty()) << "a done quest and its sub-quests do nothing";
}

TEST_F(QuestUpdateTest, DebugStatusRunsLikeActive) {
    use_files(tree);
    auto q1 = load("q1");
    q1->set_status(pq::quest_status_debug);
    journal().clear();
    q1->update();
    EXPECT_EQ(journal().at(0), "quest action set_this_quest_status q1");
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "activated q1"), 0);
}

TEST_F(QuestUpdateTest, SelectRunsOnlyOnRunningEnabledQuests) {
    use_files(tree);
    auto q1 = load("q1");
    q1->select();
    EXPECT_TRUE(journal().empty());
    q1->set_status(pq::quest_status_active);
    q1->sub_quest("talk")->set_status(pq::quest_status_active);
    journal().clear();
    q1->select();
    EXPECT_EQ(journal(), (std::vector<std::string>{"action set_mark", "selected q1", "selected q1/talk"}));
}

TEST_F(QuestUpdateTest, QuestLevelConditions) {
    use_files(tree);
    auto q1 = load("q1");
    pq::PropertiesBaseQuest& talk = *q1->sub_quest("talk");
    q1->sub_quest("collect")->set_enabled(false);
    talk.set_status(pq::quest_status_done);
    q1->set_status(pq::quest_status_done);
    const struct {
        const char* conditions;
        bool holds;
    } cases[] = {
        {"", true},
        {"this_quest_enabled", true},
        {"this_quest_disabled", false},
        {"sub_quest_status", true},  // names no sub-quest
        {"sub_quest_status_1", false},
        {"sub_quest_status_2", true},
        {"sub_quest_status_not", false},
        {"this_quest_status_not", true},
        {"this_quest_status_not_1", false},
        {"sub_quest_enabled_2", false},  // its own node names collect, which is disabled
        {"sub_quest_disabled", false},
        {"quest_enabled", true},  // a top-level quest has no siblings
        {"some_game_condition", true},
        {"sub_quest_status_2; this_quest_disabled", false},
    };
    for (const auto& c : cases) EXPECT_EQ(q1->try_active(conditions(c.conditions), *q1), c.holds) << c.conditions;
}

TEST_F(QuestUpdateTest, QuestLevelConditionsReadTheirOwnParameterNodes) {
    use_files(tree);
    auto q1 = load("q1");
    q1->sub_quest("talk")->set_status(pq::quest_status_done);
    q1->set_status(pq::quest_status_done);
    const auto holds = [&](const std::string& list) { return q1->try_active(conditions(list), *q1); };
    // Parameter nodes are named by the unstripped condition names.
    set_key(std::string(root) + "/quests/params/sub_quest_status_3", "name", "talk");
    set_key(std::string(root) + "/quests/params/sub_quest_status_3", "quest_status", "quest_status_done");
    EXPECT_TRUE(holds("sub_quest_status_3"));
    set_key(std::string(root) + "/quests/params/sub_quest_status_3", "quest_status", "quest_status_active");
    EXPECT_FALSE(holds("sub_quest_status_3")) << "an edit takes effect on the next evaluation";
    set_key(std::string(root) + "/quests/params/this_quest_status_not", "quest_status", "quest_status_done");
    const int checks = q1->checks;
    EXPECT_FALSE(holds("this_quest_status_not"));
    EXPECT_EQ(q1->checks, checks) << "a failing quest-level condition ends before the game's check";
    set_key(std::string(root) + "/quests/params/quest_disabled", "name", "collect");
    EXPECT_FALSE(q1->sub_quest("talk")->try_active(conditions("quest_disabled"), *q1->sub_quest("talk")));
}

TEST_F(QuestUpdateTest, DKeyGuardHoldsStateChangesWhileDialogsAreDebugged) {
    use_files(tree);
    auto q1 = load("q1");
    bool held = false;
    pq::PropertiesBaseQuest::set_key_down_query([&](int key) { return key == 0x44 && held; });
    {
        Setting guard(kolta::fw::settings::config_keys().properties_quests_debug_debug_dont_skip_dialog);
        q1->set_status(pq::quest_status_done);
        q1->set_enabled(false);
        EXPECT_EQ(q1->status(), pq::quest_status_none);
        EXPECT_TRUE(q1->enabled());
        held = true;
        q1->set_status(pq::quest_status_done);
        q1->set_enabled(false);
        EXPECT_EQ(q1->status(), pq::quest_status_done);
        EXPECT_FALSE(q1->enabled());
    }
    pq::PropertiesBaseQuest::set_key_down_query({});
    held = false;
    q1->set_enabled(true);
    EXPECT_TRUE(q1->enabled()) << "without the setting the key does not matter";
}

TEST_F(QuestUpdateTest, DesignModeColoursTheQuestNodeByState) {
    use_files(tree);
    kolta::properties::PropertyValueSelecters selecters;
    kolta::properties::set_property_value_selecters(&selecters);
    kolta::properties::PropertyWndStyleHolder& styles = kolta::properties::PropertyWndStyleHolder::create();
    auto q1 = load("q1");
    const struct {
        pq::QuestStatus status;
        bool enabled;
        std::int32_t color;
        bool third_flag;
    } cases[] = {
        {pq::quest_status_active, true, 0xFF0000, false}, {pq::quest_status_done, true, 0x00BE00, true},
        {pq::quest_status_none, true, 0x000000, false},   {pq::quest_status_debug, true, 0x000000, false},
        {pq::quest_status_active, false, 0x5A5A5A, false}, {pq::quest_status_done, false, 0x5A5A5A, true},
    };
    for (const auto& c : cases) {
        q1->set_enabled(c.enabled);
        q1->set_status(c.status);
        const kolta::properties::PropertyWndStyle* style = styles.style(quest_path);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(*style, kolta::properties::PropertyWndStyle("", c.color, false, false, c.third_flag, false, 0, true))
            << c.status << " " << c.enabled;
    }
    kolta::properties::PropertyWndStyleHolder::destroy();
    kolta::properties::set_property_value_selecters(nullptr);
}

TEST_F(QuestUpdateTest, DebugKeysMirrorTheStateBothWays) {
    use_files(tree);
    Setting debug(kolta::fw::settings::config_keys().properties_quests_debug_debug_quests);
    auto q1 = load("q1");
    EXPECT_EQ(key(quest_path, "debug_quest_status"), "quest_status_none");
    EXPECT_EQ(key(quest_path, "debug_enabled"), "true");
    EXPECT_EQ(key(quest_path + std::string("/sub_quests/talk"), "debug_quest_path"), "q1/talk");
    EXPECT_EQ(key(quest_path, "debug_quest_path"), "q1");

    // The game's changes reach the keys within one update...
    q1->set_status(pq::quest_status_done);
    q1->set_enabled(false);
    q1->update();
    EXPECT_EQ(key(quest_path, "debug_quest_status"), "quest_status_done");
    EXPECT_EQ(key(quest_path, "debug_enabled"), "false");
    // ...and the designer's edits reach the quest at once.
    set_key(quest_path, "debug_quest_status", "quest_status_active");
    EXPECT_EQ(q1->status(), pq::quest_status_active);
    set_key(quest_path, "debug_enabled", "true");
    EXPECT_TRUE(q1->enabled());
    q1->update();
    EXPECT_EQ(key(quest_path, "debug_quest_status"), "quest_status_active");
}

TEST_F(QuestUpdateTest, WithoutDebuggingNoDebugKeyIsMade) {
    use_files(tree);
    auto q1 = load("q1");
    q1->update();
    EXPECT_EQ(key(quest_path, "debug_quest_status"), "<no key>");
    EXPECT_EQ(key(quest_path, "debug_enabled"), "<no key>");
}

}  // namespace

// The farm's quests, their dispatcher, talker animations, the quest commands and the
// farm's tasks, on a game over the sample farm and a small quests database.
#include "verdane/quests/vd_quest.h"

#include <gtest/gtest.h>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game_session.h"
#include "kolta/fw/web_statistics.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/profiles/user.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/quest_commands.h"
#include "verdane/quests/quest_named_action.h"
#include "verdane/quests/quests_info.h"
#include "verdane/quests/read_actions.h"
#include "verdane/quests/vd_task.h"

namespace {

namespace pq = kolta::fw::properties_quests;
namespace pt = kolta::fw::properties_tasks;
using kolta::fw::ActionList;
using kolta::fw_game::NamedProperties;
using kolta::verdane::Game;
using kolta::verdane::NamedAction;
using kolta::verdane::QuestHolders;
using kolta::verdane::QuestNamedAction;
using kolta::verdane::QuestTown;

constexpr const char* quests_id = "quests_location_1";

constexpr const char* tree = R"(<root><quests><location_2><quests quests="q1; q9">
  <q1 enabled_at_start="true" quest_group_id="a">
    <sub_quests sub_quests="q2; q3">
      <q2><sub_quests sub_quests="q4"><q4/></sub_quests></q2>
      <q3/>
    </sub_quests>
    <tasks><collect><conditions conditions=""/></collect></tasks>
    <commands commands="start_task_1; start_task_2; start_dialog; add_exp; do_select_3; set_root_quest_status; reg_quest_on_holder">
      <start_task_1 name="collect"/><start_task_2 name="sell"/><start_dialog name="hello"/>
      <set_root_quest_status quest_status="quest_status_done"><conditions conditions="have_marks"/></set_root_quest_status>
      <reg_quest_on_holder holder_name="baker; miller"/>
    </commands>
  </q1>
  <q9 enabled_at_start="true"/>
</quests></location_2></quests></root>)";

class FarmQuestsTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        kolta::verdane::register_farm_classes();
        use_sample_farm();
        write_file("quests.xml", tree);
        register_database(quests_id, "quests.xml");
        user = std::make_shared<kolta::verdane::User>(L"Player", "1");
        session.set_user(user);
        game = std::make_unique<Game>("champing");
        game->set_session(&session);
        auto dispatcher = std::make_shared<kolta::verdane::VDQuestActionsDispatcher>(game.get());
        manager = std::make_unique<pq::PropertiesQuestManager>(
            std::make_shared<kolta::verdane::VDQuestBuilder>(game.get(), "location_2"),
            kolta::verdane::utils::read_actions, dispatcher, kolta::verdane::read_quest_commands);
        manager->load("root/quests/location_2", quests_id);
        tasks = std::make_unique<pt::PropertiesTasksManager>(
            kolta::verdane::utils::read_actions, std::make_shared<kolta::verdane::VDTaskBuilder>(game.get()),
            std::make_shared<kolta::verdane::VDTasksActionsDispatcher>(game.get()));
        kolta::verdane::set_quest_town_lookup([this](Game&, const std::string& location) -> std::optional<QuestTown> {
            if (location != "location_2" && location != "location_1") return std::nullopt;
            QuestTown town;
            town.location = location;
            town.opened = true;
            town.quests = manager.get();
            town.tasks = location == "location_2" ? tasks.get() : nullptr;
            town.holders = &holders;
            return town;
        });
        kolta::verdane::set_talker_recorder([this](const std::string& file) { recorded.push_back(file); });
        for (const char* type : {"custom_action", "properties_quest_custom_action"}) {
            game->action_dispatcher().subscribe(kolta::fw_game::logic::ActionType(type),
                                                [this](const kolta::fw_game::logic::BaseAction& action) {
                                                    const auto& named = static_cast<const NamedAction&>(action);
                                                    posted.push_back(named.properties);
                                                    const bool for_quest =
                                                        action.type == kolta::verdane::properties_quest_custom_action_type();
                                                    posted_quests.push_back(
                                                        for_quest ? static_cast<const QuestNamedAction&>(action).quest
                                                                  : nullptr);
                                                });
        }
    }
    void TearDown() override {
        kolta::verdane::set_quest_town_lookup({});
        kolta::verdane::set_talker_recorder({});
        tasks.reset();
        manager.reset();
        game.reset();
        FarmDataTest::TearDown();
    }
    pq::PropertiesBaseQuest& quest(const std::string& path) { return *manager->quest_by_path(path); }
    static std::shared_ptr<NamedProperties> action(const std::string& kind, std::map<std::string, std::string> keys) {
        auto record = std::make_shared<NamedProperties>(kind);
        record->parameters = std::move(keys);
        return record;
    }

    kolta::fw_game::logic::BaseGameSession session;
    std::shared_ptr<kolta::verdane::User> user;
    std::unique_ptr<Game> game;
    std::unique_ptr<pq::PropertiesQuestManager> manager;
    std::unique_ptr<pt::PropertiesTasksManager> tasks;
    QuestHolders holders;
    std::vector<std::string> recorded;
    std::vector<NamedProperties> posted;
    std::vector<const pq::PropertiesBaseQuest*> posted_quests;
};

TEST_F(FarmQuestsTest, ADoneQuestCompletesItsWholeSubtree) {
    quest("q1").set_status(pq::quest_status_done);
    for (const char* path : {"q1/q2", "q1/q3", "q1/q2/q4"})
        EXPECT_EQ(quest(path).status(), pq::quest_status_done) << path;
    EXPECT_NE(quest("q9").status(), pq::quest_status_done);
}

TEST_F(FarmQuestsTest, HeadersComeFromTheRootQuestUnlessTheQuestHasItsOwnTitle) {
    EXPECT_EQ(quest("q1/q2/q4").holder()->value("title_text", ""), "root/quests/location_2/q1/@quest_header");
}

TEST_F(FarmQuestsTest, SavedQuestsKeepTheLocationGivenAtCreation) {
    kolta::verdane::VDQuest saved(game.get(), "location_4");
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    saved.write_extra(out);
    kolta::verdane::VDQuest loaded(game.get(), "location_2");
    std::stringbuf in_buffer(buffer.str(), std::ios::in);
    kolta::io::IStream in(&in_buffer);
    loaded.read_extra(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.bytes_left(), 0);
    EXPECT_EQ(loaded.location(), "location_2");
}

TEST_F(FarmQuestsTest, TalkerFilesAreTheHolderAndItsLowerCasedVariants) {
    const std::string folder = "talkers";
    for (const char* file : {"Baker_Idle.A3D", "baker_talk.a3d", "bakery.a3d", "miller_idle.a3d"})
        write_file(folder + "/" + file, "x");
    EXPECT_EQ(kolta::verdane::collect_talker_animations(folder, "Baker"),
              (std::set<std::string>{"Baker.a3d", "baker_idle.a3d", "baker_talk.a3d"}));
    EXPECT_EQ(kolta::verdane::collect_talker_animations("no_folder", "miller"), std::set<std::string>{"miller.a3d"});
}

TEST_F(FarmQuestsTest, TalkersWithNothingLeftToTellAreRegisteredWhenAQuestIsDone) {
    holders = {{"q1", {"baker", "miller"}}, {"q9", {"miller"}}};
    quest("q1").set_status(pq::quest_status_done);
    EXPECT_EQ(recorded, std::vector<std::string>{"data/game/towns/quests/quest_a3d_talker/baker.a3d"})
        << "the miller still has q9 to tell";
}

TEST_F(FarmQuestsTest, ActionsCarryALocationAndWaitForTheirDelay) {
    game->set_current_location("location_1");
    auto dispatcher = std::make_shared<kolta::verdane::VDQuestActionsDispatcher>(game.get());
    dispatcher->dispatch_actions({action("set_mark", {{"name", "a"}}),
                                  action("set_mark", {{"name", "b"}, {"location", "location_3"}}),
                                  action("set_mark", {{"name", "c"}, {"action_delay", "0.50"}})});
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].parameters.at("location"), "location_1");
    EXPECT_EQ(posted[1].parameters.at("location"), "location_3");
    game->update(0.25f);
    EXPECT_EQ(posted.size(), 2u);
    game->update(0.25f);
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[2].parameters.at("name"), "c");

    dispatcher->dispatch_quest_actions({action("start_dialog", {{"name", "hi"}, {"location", "location_9"}})},
                                       quest("q1/q2"));
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[3].parameters.at("location"), "location_2");
    EXPECT_EQ(posted_quests[3], &quest("q1/q2"));
}

TEST_F(FarmQuestsTest, DelayedQuestActionsWaitWithTheirQuestAndGoWithIt) {
    auto dispatcher = std::make_shared<kolta::verdane::VDQuestActionsDispatcher>(game.get());
    dispatcher->dispatch_quest_actions({action("do_select", {{"action_delay", "-1.00"}})}, quest("q1/q2"));
    dispatcher->dispatch_quest_actions({action("do_select", {{"action_delay", "0.50"}})}, quest("q9"));
    EXPECT_TRUE(posted.empty());
    game->update(0.0f);
    ASSERT_EQ(posted.size(), 1u) << "a negative delay runs at the next update";
    EXPECT_EQ(posted_quests[0], &quest("q1/q2"));
    manager.reset();
    game->update(1.0f);
    EXPECT_EQ(posted.size(), 1u) << "the quest is gone, and its action with it";
}

TEST_F(FarmQuestsTest, QuestCommandsKeepTheirKindsAndCarryTheQuestName) {
    ActionList out;
    kolta::verdane::read_quest_commands(
        "start_task_1; start_task_2; start_dialog; add_exp; do_select_3; set_root_quest_status; reg_quest_on_holder",
        "root/quests/location_2/quests/q1/commands", quests_id, out, "q1");
    ASSERT_EQ(out.size(), 6u) << "add_exp is left to the game's reader";
    EXPECT_EQ(out[0]->name, "start_task");
    EXPECT_EQ(out[0]->parameters.at("name"), "collect");
    EXPECT_EQ(out[1]->parameters.at("name"), "sell");
    EXPECT_EQ(out[2]->name, "start_dialog");
    EXPECT_EQ(out[3]->name, "do_select");
    EXPECT_EQ(out[3]->parameters.size(), 5u);
    EXPECT_EQ(out[4]->parameters.at("quest_status"), "quest_status_done");
    EXPECT_EQ(out[4]->parameters.at("conditions"), "have_marks");
    EXPECT_EQ(out[4]->parameters.at("conditions_prop_base"),
              "root/quests/location_2/quests/q1/commands/set_root_quest_status/conditions");
    EXPECT_EQ(out[5]->parameters.at("holder_name"), "baker; miller");
    for (const auto& record : out) EXPECT_EQ(record->parameters.at("quest_name"), "q1");

    ActionList unnamed;
    kolta::verdane::read_quest_commands("do_select", "root/quests/location_2/quests/q1/commands", quests_id, unnamed,
                                        "");
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0]->parameters.count("quest_name"), 1u);
}

TEST_F(FarmQuestsTest, TasksLightTheQuestButtonCountAndReportTheirCompletion) {
    auto& statistics = kolta::fw::WebStatistics::instance();
    statistics.set_enabled(true);
    game->set_current_location("location_1");
    for (const char* name : {"collect", "sell"}) {
        pt::PropertiesBaseTask* task =
            tasks->create_task("root/quests/location_2/quests/q1/tasks", quests_id, name, "q1");
        ASSERT_NE(task, nullptr);
        task->activate();
    }
    EXPECT_TRUE(game->quests_info().has_new_quest());
    tasks->task_by_path("q1/collect")->complete();
    EXPECT_TRUE(game->quests_info().has_new_quest()) << "location_2's town still holds tasks";
    EXPECT_EQ(game->user_properties()->parameters.at("task_completed"), "1");
    std::uint64_t first = 0;
    const auto lines = statistics.pending_lines(100000, first);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().ends_with("task_completed&name=location_1/q1/collect")) << lines.back();
    tasks->task_by_path("q1/sell")->complete();
    EXPECT_EQ(game->user_properties()->parameters.at("task_completed"), "2");
}

TEST_F(FarmQuestsTest, CompletingTheLastTaskAnywhereClearsTheQuestButton) {
    auto lone = std::make_unique<pt::PropertiesTasksManager>(
        kolta::verdane::utils::read_actions, std::make_shared<kolta::verdane::VDTaskBuilder>(game.get()),
        std::make_shared<kolta::verdane::VDTasksActionsDispatcher>(game.get()));
    pt::PropertiesBaseTask* task = lone->create_task("root/quests/location_2/quests/q1/tasks", quests_id, "collect", "q1");
    task->activate();
    task->complete();
    EXPECT_FALSE(game->quests_info().has_new_quest()) << "no opened town holds a task";
}

}  // namespace

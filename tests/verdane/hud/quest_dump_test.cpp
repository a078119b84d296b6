// The field's quest dump: the tree and the title file of the current town's quests,
// written without starting any task, never outside the working folder, and a failed
// write reported.
#include "verdane/hud/quest_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "verdane/bouquets/town.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/quests/fakes.h"
#include "verdane/quests/properties_quest_manager.h"

namespace {

using namespace farm_fakes;

constexpr const char* quest_files = R"(<root><quests><location_1><quests quests="q2; q1">
  <q1><tasks><t2 title="x"/><t1 title="y"/></tasks>
    <sub_quests sub_quests="talk"><talk own_title="true"/></sub_quests></q1>
  <q2/>
</quests></location_1></quests></root>)";

// A town whose quests are the test's; it counts every look at its task manager.
class QuestTown : public SimpleTown {
public:
    using SimpleTown::SimpleTown;
    kolta::fw::properties_quests::PropertiesQuestManager* quest_manager() override { return quests; }
    kolta::fw::properties_tasks::PropertiesTasksManager* tasks_manager() override {
        ++task_looks;
        return nullptr;
    }
    kolta::fw::properties_quests::PropertiesQuestManager* quests = nullptr;
    int task_looks = 0;
};

class QuestDumpTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("quests.xml", quest_files);
        register_database(quests_test::manager_id, "quests.xml");
        manager = std::make_unique<kolta::fw::properties_quests::PropertiesQuestManager>(
            std::make_shared<quests_test::FakeBuilder>(), quests_test::read_game_actions,
            std::make_shared<quests_test::FakeDispatcher>(), nullptr);
        manager->load(quests_test::root, quests_test::manager_id);
        Game::set_town_factory([this](Game* game, const std::string& location) {
            auto town = std::make_shared<QuestTown>(game, location);
            town->quests = manager.get();
            towns.push_back(town);
            return town;
        });
    }
    void TearDown() override {
        Game::set_town_factory(nullptr);
        towns.clear();
        manager.reset();
        FarmDataTest::TearDown();
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::unique_ptr<kolta::fw::properties_quests::PropertiesQuestManager> manager;
    std::vector<std::shared_ptr<QuestTown>> towns;
};

TEST_F(QuestDumpTest, WritesTheTreeAndTheTitlesWithoutStartingTasks) {
    FakeGame game;
    game.set_current_location("location_1");
    const auto dump = kolta::verdane::dump_quests(game);
    EXPECT_EQ(dump.tree,
              "Quest Name:q1 Quest status:quest_status_none\nTask name:t1\nTask name:t2\nSub quests:\n"
              " Quest Name:talk Quest status:quest_status_none\n"
              "Quest Name:q2 Quest status:quest_status_none\n");
    ASSERT_EQ(dump.file, "quest_titles_location_1.txt");
    const std::string expected =
        "root/quests/location_1/q1/@quest_header\t\r\n"
        "root/quests/location_1/q1/talk/@quest_header\t\r\n"
        "root/quests/location_1/q2/@quest_header\t\r\n"
        "root/quests/location_1/quests/q1/tasks/@title\t\r\n";
    EXPECT_EQ(read(dump.file), expected);
    for (const auto& town : towns) EXPECT_EQ(town->task_looks, 0) << "the dump starts no task";
}

TEST_F(QuestDumpTest, ALocationNameThatLeavesTheFolderOrAFailedWriteGivesNoFile) {
    FakeGame game;
    for (const std::string name : {"../up", "a/b", "a\\b", ""}) {
        game.set_current_location(name);
        EXPECT_TRUE(kolta::verdane::dump_quests(game).file.empty()) << name;
    }
    std::filesystem::create_directory("quest_titles_location_1.txt");
    game.set_current_location("location_1");
    const auto dump = kolta::verdane::dump_quests(game);
    EXPECT_FALSE(dump.tree.empty());
    EXPECT_TRUE(dump.file.empty()) << "the file could not be written";
}

}  // namespace

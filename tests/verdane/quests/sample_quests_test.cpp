#include "verdane/quests/sample_quests.h"

#include <gtest/gtest.h>

#include <cctype>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "fw_game/logic/action_dispatcher.h"
#include "verdane/quests/fakes.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/quest_named_action.h"
#include "verdane/quests/vd_quest.h"

namespace {

using namespace quests_test;

// Runs the quest records whose conditions hold by posting them on the bus, as the game's
// dispatcher does; the generic actions are only logged.
class PostingDispatcher : public FakeDispatcher {
public:
    explicit PostingDispatcher(kolta::fw_game::logic::ActionDispatcher& bus) : bus_(bus) {}
    void dispatch_quest_actions(const pq::ActionList& actions, pq::PropertiesBaseQuest& quest) override {
        for (const auto& record : actions)
            if (quest.try_active(*record, quest)) bus_.dispatch(kolta::verdane::QuestNamedAction(*record, &quest));
    }

private:
    kolta::fw_game::logic::ActionDispatcher& bus_;
};

class SampleQuestsTest : public QuestFiles {};

// The sample town's story runs with the generic quests: q1 opens talk, talk opens collect,
// and q1 is done once both are; q2 waits for its group.
TEST_F(SampleQuestsTest, TheSampleStoryRunsToItsEnd) {
    const auto folder = std::filesystem::temp_directory_path() / ("vd_sample_quests_" + std::to_string(::getpid()));
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_sample_quests(folder.string(), error)) << error;
    std::ifstream in(folder / "xml" / "locations" / "quests_location_1.xml", std::ios::binary);
    use_files(std::string(std::istreambuf_iterator<char>(in), {}));
    const std::string talkers = (folder / kolta::verdane::quest_talker_folder).string();
    EXPECT_EQ(kolta::verdane::collect_talker_animations(talkers, "Baker"),
              (std::set<std::string>{"Baker.a3d", "baker_idle.a3d"}));
    EXPECT_TRUE(std::filesystem::exists(folder / kolta::verdane::quest_talker_folder / "Baker.a3d"));
    std::filesystem::remove_all(folder);

    kolta::fw_game::logic::ActionDispatcher bus;
    pq::PropertiesQuestManager manager(std::make_shared<FakeBuilder>(), read_game_actions,
                                       std::make_shared<PostingDispatcher>(bus), nullptr);
    manager.load(root, manager_id);
    manager.connect(bus);
    pq::PropertiesBaseQuest* q1 = manager.quest_by_path("q1");
    pq::PropertiesBaseQuest* talk = manager.quest_by_path("q1/talk");
    pq::PropertiesBaseQuest* collect = manager.quest_by_path("/q1/collect");
    pq::PropertiesBaseQuest* q2 = manager.quest("q2");
    pq::PropertiesBaseQuest* q3 = manager.quest("q3");
    ASSERT_TRUE(q1 && talk && collect && q2 && q3);
    EXPECT_TRUE(has_node(std::string(root) + "/quests/q3/tasks/pick_pear/complete_actions"));
    EXPECT_TRUE(has_node(std::string(root) + "/quests/q3/dialogs/greeting/page_1/vd_baloon_1"));
    EXPECT_EQ(q2->quest_group_id(), "b");
    EXPECT_TRUE(has_node(std::string(root) + "/quests/q1/tasks/bring_wings/conditions"));

    manager.update();
    EXPECT_EQ(q1->status(), pq::quest_status_active);
    EXPECT_EQ(talk->status(), pq::quest_status_done);
    EXPECT_TRUE(collect->enabled());
    manager.update();
    EXPECT_EQ(collect->status(), pq::quest_status_done);
    EXPECT_EQ(q1->status(), pq::quest_status_active);
    manager.update();
    EXPECT_EQ(q1->status(), pq::quest_status_done);
    EXPECT_EQ(q2->status(), pq::quest_status_none);
    manager.set_quest_group_id("b");
    manager.update();
    EXPECT_EQ(q2->status(), pq::quest_status_active);
}

}  // namespace

// Every text of the sample town's quests is said by the baker or of him: he is a man, and
// no text calls him "she" or "her".
TEST(SampleQuestTexts, TheBakerIsSpokenOfAsAMan) {
    pugi::xml_document texts;
    const auto loaded = texts.load_file((std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/en/en.xml").c_str());
    ASSERT_TRUE(loaded) << loaded.description();
    const pugi::xml_node quests = texts.child("root").child("quests").child("location_1").child("quests");
    ASSERT_TRUE(quests);
    int seen = 0;
    std::string wrong;
    const auto look = [&](const pugi::xml_node& node, const auto& self) -> void {
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            ++seen;
            std::istringstream words(attribute.value());
            for (std::string word; words >> word;) {
                std::erase_if(word, [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); });
                for (char& c : word) c = char(std::tolower(static_cast<unsigned char>(c)));
                if (word == "she" || word == "her" || word == "hers" || word == "herself")
                    wrong += std::string(attribute.value()) + "\n";
            }
        }
        for (const pugi::xml_node& child : node.children()) self(child, self);
    };
    look(quests, look);
    EXPECT_GT(seen, 5);
    EXPECT_EQ(wrong, "");
}

namespace {

// The sample's quests of location_1, written into a folder of their own and read back.
testing::AssertionResult load_sample_quests(pugi::xml_document& quests, const std::string& tag) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("vd_sample_" + tag + "_" + std::to_string(::getpid()));
    std::string error;
    if (!kolta::verdane::write_sample_quests(folder.string(), error)) return testing::AssertionFailure() << error;
    const auto loaded = quests.load_file((folder / "xml" / "locations" / "quests_location_1.xml").c_str());
    std::filesystem::remove_all(folder);
    if (!loaded) return testing::AssertionFailure() << loaded.description();
    return testing::AssertionSuccess();
}

}  // namespace

// A balloon comes in by its "show" action and stands where its position puts it: one
// without them is a dialog the player sees as an empty screen he must click away.
TEST(SampleQuestDialogs, EveryBalloonHasItsPlaceAndComesIn) {
    pugi::xml_document quests;
    ASSERT_TRUE(load_sample_quests(quests, "balloons"));
    int balloons = 0;
    std::string wrong;
    const auto look = [&](const pugi::xml_node& node, const std::string& path, const auto& self) -> void {
        const std::string name = node.name();
        if (name.starts_with("vd_baloon_") || name.starts_with("buttons_baloon_")) {
            ++balloons;
            const std::string actions = node.attribute("actions").value();
            if (actions.find("show") == std::string::npos || !node.child("show")) wrong += path + ": no show\n";
            // A dialog's buttons may stand under the hero's balloon, which the location places.
            if (!node.attribute("position") && name.starts_with("vd_baloon_")) wrong += path + ": no position\n";
        }
        for (const pugi::xml_node& child : node.children()) self(child, path + "/" + child.name(), self);
    };
    look(quests.document_element(), "root", look);
    EXPECT_GT(balloons, 5);
    EXPECT_EQ(wrong, "");
}

// The baker thanks the player for the pear when he asks his next errand: the errand that
// wants the pear takes it from the player as it completes, the one pear it asked for, as the
// first errand takes its wings. It had only looked at the pear, which the player then sold
// in the bouquet shop, and was thanked for all the same.
TEST(SampleQuestDialogs, TheBakerIsThankedForAPearHeWasGiven) {
    pugi::xml_document texts;
    ASSERT_TRUE(texts.load_file((std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/en/en.xml").c_str()));
    const std::string thanks = texts.select_node("//quests/location_1/quests/q4/dialogs/ask/page_1")
                                   .node()
                                   .attribute("text")
                                   .value();
    ASSERT_NE(thanks.find("for the pear"), std::string::npos) << thanks;

    pugi::xml_document quests;
    ASSERT_TRUE(load_sample_quests(quests, "pear"));
    const pugi::xml_node q3 = quests.select_node("//quests/q3").node();
    ASSERT_TRUE(q3);
    const pugi::xml_node wanted = q3.select_node("tasks/pick_pear/conditions/have_items_1").node();
    ASSERT_STREQ(wanted.attribute("name").value(), "pear");
    const pugi::xml_node done = q3.child("tasks").child("pick_pear").child("complete_actions");
    const std::string actions = done.attribute("actions").value();
    ASSERT_NE(actions.find("remove_items_1"), std::string::npos) << actions;
    const pugi::xml_node taken = done.child("remove_items_1");
    EXPECT_STREQ(taken.attribute("name").value(), "pear");
    EXPECT_EQ(taken.attribute("count").as_int(), wanted.attribute("count").as_int());
    EXPECT_STREQ(taken.attribute("location").value(), wanted.attribute("location").value());
    // The thanks come from the errand that waits for the delivery.
    const pugi::xml_node asks = quests.select_node("//quests/q4/conditions/have_marks_1").node();
    EXPECT_STREQ(asks.attribute("marks").value(), "pear_delivered");
    EXPECT_NE(std::string(done.attribute("actions").value()).find("set_mark_1"), std::string::npos);
    EXPECT_STREQ(done.child("set_mark_1").attribute("name").value(), "pear_delivered");
}

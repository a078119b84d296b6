// The quest information model: the needs read from a task's condition nodes, the refresh
// over the towns' active tasks, the text placeholders and the saved block.
#include "verdane/quests/quests_info.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fw_game/named_properties.h"
#include "kolta/io/stream.h"
#include "kolta/text_params.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/properties_tasks.h"
#include "verdane/quests/read_actions.h"

namespace {

using kolta::fw_game::NamedProperties;
using kolta::verdane::Game;
using kolta::verdane::QuestsInfo;
using kolta::verdane::QuestTown;
namespace pt = kolta::fw::properties_tasks;

constexpr const char* quests_id = "quests_location_1";
constexpr const char* conditions_path = "root/quests/q1/tasks/collect/conditions";

struct NoDispatch : pt::PropertiesTasksActionDispatcher {
    void dispatch(kolta::fw::ActionList&) override {}
};
struct Task : pt::PropertiesBaseTask {
    void write_extra(kolta::io::OStream&) const override {}
    void read_extra(kolta::io::IStream&) override {}
};
struct Builder : pt::PropertiesBaseTaskBuilder {
    pt::PropertiesBaseTaskPtr create() override { return std::make_shared<Task>(); }
};

QuestTown opened_town(const std::string& location, pt::PropertiesTasksManager* tasks) {
    QuestTown town;
    town.location = location;
    town.opened = true;
    town.tasks = tasks;
    return town;
}

class QuestsInfoTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        kolta::verdane::register_farm_classes();
        use_sample_farm();
        game = std::make_unique<Game>("champing");
    }
    void TearDown() override {
        game.reset();
        FarmDataTest::TearDown();
    }
    // The quests database with one task "q1/collect" whose condition nodes are given.
    void use_conditions(const std::string& list, const std::string& nodes) {
        write_file("quests.xml", R"(<root><quests><q1><tasks title="t"><collect holder="baker"><conditions conditions=")" +
                                     list + "\">" + nodes + "</conditions></collect></tasks></q1></quests></root>");
        register_database(quests_id, "quests.xml");
    }
    static NamedProperties record(const std::string& list) {
        NamedProperties r;
        r.parameters["conditions"] = list;
        r.parameters["conditions_prop_base"] = conditions_path;
        r.parameters["property_manager_id"] = quests_id;
        return r;
    }
    std::vector<QuestsInfo::NeedData> needs(const std::string& list) {
        QuestsInfo::QuestData entry;
        entry.location = "location_1";
        info.read_needs(record(list), entry, *game);
        return entry.needs;
    }

    std::unique_ptr<Game> game;
    QuestsInfo info;
};

TEST_F(QuestsInfoTest, MarksGiveOneNeedEachInListOrder) {
    use_conditions("have_marks", R"(<have_marks marks="a; b; c"/>)");
    game->set_mark("b");
    const auto got = needs("have_marks");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].name, "a");
    EXPECT_EQ(got[2].name, "c");
    EXPECT_FALSE(got[0].complete);
    EXPECT_TRUE(got[1].complete);
    EXPECT_EQ(got[1].kind, QuestsInfo::need_kind_mark);
}

TEST_F(QuestsInfoTest, ItemNeedsCountWhatTheyCanAndStayOpenOtherwise) {
    use_conditions("have_items; have_items_2; have_items_3; have_vegetations_count_from_list; other",
                   R"(<have_items name="" count="3"/><have_items_2 name="money" count="10" location="location_2"/>)"
                   R"(<have_items_3 name="no_such_item" count="2"/>)"
                   R"(<have_vegetations_count_from_list name="rose; tulip" count="2"/>)");
    game->set_money(25);
    const auto got = needs("have_items; have_items_2; have_items_3; have_vegetations_count_from_list; other");
    ASSERT_EQ(got.size(), 3u) << "an empty item name and an unknown kind give no need";
    EXPECT_EQ(got[0].name, "money");
    EXPECT_EQ(got[0].have, 25) << "money counts the task's location whatever the node names";
    EXPECT_TRUE(got[0].complete);
    EXPECT_EQ(got[0].location, "location_2");
    EXPECT_EQ(got[1].have, -1);
    EXPECT_FALSE(got[1].complete);
    EXPECT_TRUE(got[1].show_count);
    EXPECT_EQ(got[2].name, "rose_tulip");
    EXPECT_EQ(got[2].name_list, "rose; tulip");
    EXPECT_EQ(got[2].kind, QuestsInfo::need_kind_items);
}

TEST_F(QuestsInfoTest, BouquetCountsWithoutABaselineHaveNothingYet) {
    use_conditions("bouqets_selled_counts", R"(<bouqets_selled_counts id="week" count="1"/>)");
    const auto got = needs("bouqets_selled_counts");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].have, 0);
    EXPECT_EQ(got[0].param_name, "bouqets_selled_counts");
    EXPECT_FALSE(got[0].complete);
}

TEST_F(QuestsInfoTest, ARecordMissingAKeyGivesNoNeed) {
    use_conditions("have_marks", R"(<have_marks marks="a"/>)");
    NamedProperties partial = record("have_marks");
    partial.parameters.erase("property_manager_id");
    QuestsInfo::QuestData entry;
    info.read_needs(partial, entry, *game);
    EXPECT_TRUE(entry.needs.empty());
}

TEST_F(QuestsInfoTest, RefreshShowsActiveTasksAndTheLaterTownWins) {
    use_conditions("have_marks", R"(<have_marks marks="a"/>)");
    auto make_manager = [] {
        return std::make_unique<pt::PropertiesTasksManager>(kolta::verdane::utils::read_actions,
                                                            std::make_shared<Builder>(), std::make_shared<NoDispatch>());
    };
    auto first = make_manager();
    auto second = make_manager();
    auto idle = make_manager();
    first->create_task("root/quests/q1/tasks", quests_id, "collect", "q1")->activate();
    second->create_task("root/quests/q1/tasks", quests_id, "collect", "q1")->activate();
    idle->create_task("root/quests/q1/tasks", quests_id, "collect", "q9");
    info.refresh(*game, {opened_town("location_1", first.get()), opened_town("location_2", second.get()),
                         opened_town("location_3", idle.get())});
    ASSERT_EQ(info.infos().size(), 1u) << "a task that is not active has no entry";
    const QuestsInfo::QuestData& entry = info.infos().at("q1/collect");
    EXPECT_EQ(entry.location, "location_2");
    EXPECT_EQ(entry.holder, "baker");
    EXPECT_EQ(entry.title_key, "root/quests/q1/tasks/@title");
    EXPECT_EQ(entry.task_path, "q1/collect");

    kolta::TextParams params;
    info.set_text_params(params, *game);
    std::wstring text = L"%q1/collect/%";
    params.apply(text);
    EXPECT_EQ(text, L"0");
}

std::string saved(const QuestsInfo& info) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    kolta::verdane::write_quests_info(out, info);
    return buffer.str();
}

bool load(const std::string& bytes, QuestsInfo& info) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    kolta::verdane::read_quests_info(in, info);
    return in.ok();
}

TEST(QuestsInfoRecord, AVersionZeroBlockLoadsWithTheFlagOff) {
    QuestsInfo info;
    info.set_has_new_quest(true);
    std::string bytes(8, '\0');
    ASSERT_TRUE(load(bytes, info));
    EXPECT_FALSE(info.has_new_quest());
    EXPECT_TRUE(info.infos().empty());
}

TEST(QuestsInfoRecord, TheCurrentBlockKeepsEntriesAndTheFlag) {
    QuestsInfo info;
    info.set_has_new_quest(true);
    QuestsInfo::QuestData entry;
    entry.holder = "baker";
    entry.title_key = "root/quests/q1/tasks/@title";
    entry.quest_path = "q1";
    entry.task_path = "q1/collect";
    entry.location = "location_1";
    QuestsInfo::NeedData need;
    need.kind = QuestsInfo::need_kind_bouquets;
    need.name = "bouquets_count";
    need.show_count = need.complete = true;
    need.have = -1;
    need.count = 4;
    need.id = "week";
    need.param_name = "bouqets_selled_counts";
    need.tooltip_key = "tip";
    entry.needs = {need, QuestsInfo::NeedData{}};
    info.infos()["q1/collect"] = entry;

    QuestsInfo copy;
    ASSERT_TRUE(load(saved(info), copy));
    EXPECT_TRUE(copy.has_new_quest());
    entry.task_path.clear();
    EXPECT_EQ(copy.infos().at("q1/collect"), entry) << "everything but the task path comes back";
    EXPECT_EQ(saved(copy), saved(info));
}

TEST(QuestsInfoRecord, DamagedCountsFailWithoutReadingOn) {
    QuestsInfo info;
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out << std::uint32_t(1) << std::uint32_t(0xFFFFFFF0u);
    EXPECT_FALSE(load(buffer.str(), info));
    EXPECT_TRUE(info.infos().empty());

    // An entry whose needs count takes the long form with a huge real count.
    std::stringbuf entry_buffer;
    kolta::io::OStream entry(&entry_buffer);
    entry << std::uint32_t(1) << std::uint32_t(1);
    kolta::io::write_string(entry, "q1/collect");
    entry << std::uint32_t(2);
    kolta::io::write_string(entry, "baker");
    entry << std::uint32_t(0xFFFFFFFEu) << std::uint32_t(0x7FFFFFFF);
    EXPECT_FALSE(load(entry_buffer.str(), info));
}

}  // namespace

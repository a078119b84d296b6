// The action handlers against a campaign on the sample farm, with towns that record what
// they are asked and a town quest with dialogs, tasks and a sub-quest.
#include "verdane/quests/action_handlers.h"

#include "fakes.h"
#include "game_fixture.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/web_statistics.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/game/profiles/high_scores.h"
#include "verdane/game/items/items.h"
#include "verdane/game/shared_tables_lock.h"
#include "verdane/quests/conditions.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/properties_tasks.h"
#include "verdane/screens/trophies/high_scores_opener.h"
#include "verdane/shop/shop_item.h"
#include "verdane/shop/storages.h"

namespace {

using namespace quests_game_test;
namespace pq = kolta::fw::properties_quests;
namespace pt = kolta::fw::properties_tasks;
namespace vd = kolta::verdane;

struct PlainTask : pt::PropertiesBaseTask {
    void write_extra(kolta::io::OStream&) const override {}
    void read_extra(kolta::io::IStream&) override {}
};
struct PlainTaskBuilder : pt::PropertiesBaseTaskBuilder {
    pt::PropertiesBaseTaskPtr create() override { return std::make_shared<PlainTask>(); }
};
struct NoTaskActions : pt::PropertiesTasksActionDispatcher {
    void dispatch(pt::ActionList&) override {}
};

constexpr const char* quests_id = "quests_location_1";

class HandlersTest : public GameQuestsTest {
protected:
    void SetUp() override {
        GameQuestsTest::SetUp();
        write_file("quests.xml", R"(<root><quests><location_1><quests quests="q1">
            <q1 own_title="true">
              <dialogs><intro pages_count="1"/></dialogs>
              <tasks><collect hint="c"/><talk hint="t"/></tasks>
              <sub_quests sub_quests="sub"><sub><tasks><find hint="f"/></tasks></sub></sub_quests>
            </q1></quests></location_1></quests></root>)");
        register_database(quests_id, "quests.xml");
        quests = std::make_unique<pq::PropertiesQuestManager>(std::make_shared<quests_test::FakeBuilder>(),
                                                              quests_test::read_game_actions,
                                                              std::make_shared<quests_test::FakeDispatcher>(), nullptr);
        quests->load("root/quests/location_1", quests_id);
        town().quests = quests.get();
        town().tasks = &tasks;
    }
    void TearDown() override {
        game.reset();
        quests.reset();
        vd::set_shop_item_finder(nullptr);
        vd::set_high_scores_screen_opener(nullptr);
        GameQuestsTest::TearDown();
    }
    static std::unique_ptr<pt::PropertiesTasksManager> new_tasks() {
        return std::make_unique<pt::PropertiesTasksManager>(vd::utils::read_actions, std::make_shared<PlainTaskBuilder>(),
                                                            std::make_shared<NoTaskActions>());
    }
    static std::vector<std::string> active(const pt::PropertiesTasksManager& manager) {
        std::vector<std::string> paths;
        for (const auto& [path, task] : manager.tasks())
            if (task->is_active()) paths.push_back(path);
        return paths;
    }

    farm_fakes::SharedTablesLock tables_lock;
    std::unique_ptr<pq::PropertiesQuestManager> quests;
    std::unique_ptr<pt::PropertiesTasksManager> tasks_owner = new_tasks();
    pt::PropertiesTasksManager& tasks = *tasks_owner;
};

TEST_F(HandlersTest, ADialogGoesToTheTownWithItsNodeAndScreen) {
    post(record("start_dialog_path", {{"name", "intro"}, {"q_path", "q1"}, {"location", "location_1"}, {"screen", "town_screen"}}));
    post(record("start_dialog_path", {{"name", "intro"}, {"q_path", "q1"}, {"location", "location_1"}}));
    post(record("start_dialog_path", {{"name", "intro"}, {"q_path", "nowhere"}, {"location", "location_1"}}));
    const std::string node = quests->quest("q1")->holder()->path() + "/dialogs/intro";
    EXPECT_EQ(town().calls, (std::vector<std::string>{"dialog " + node + " q1 [town_screen]", "dialog " + node + " q1 []"}));
}

TEST_F(HandlersTest, TasksStartCompleteAndActivateInTheirOwnTown) {
    post(record("start_task_path", {{"name", "collect"}, {"path", "q1"}, {"location", "location_1"}}));
    EXPECT_EQ(active(tasks), (std::vector<std::string>{"q1/collect"}));
    EXPECT_TRUE(vd::can_complete_task_path("location_1", "q1/collect", *game));
    post(record("complete_task_path", {{"path", "q1/collect"}, {"location", "location_1"}}));
    EXPECT_EQ(tasks.task_by_path("q1/collect")->status(), pt::task_status_done);
    EXPECT_FALSE(vd::can_complete_task_path("location_1", "q1/collect", *game));

    // Another location's town receives its own quests' tasks; the current town's stay.
    auto other = new_tasks();
    game->farm("location_2");
    auto& second = static_cast<RecordingTown&>(*game->town("location_2"));
    second.quests = quests.get();
    second.tasks = other.get();
    vd::activate_all_task_action("location_2", *game);
    EXPECT_EQ(active(*other), (std::vector<std::string>{"q1/collect", "q1/sub/find", "q1/talk"}));
    EXPECT_EQ(active(tasks), std::vector<std::string>{});
    game.reset();
}

TEST_F(HandlersTest, QuestStatusesAndEnablingFollowThePath) {
    struct Case {
        const char* status;
        pq::QuestStatus expected;
    };
    for (const Case& c : {Case{"quest_status_done", pq::quest_status_done}, Case{"Quest_status_done", pq::quest_status_none},
                          Case{"quest_status_active", pq::quest_status_active}, Case{"other", pq::quest_status_none}}) {
        post(record("set_quest_status_by_path", {{"quest_path", "q1/sub"}, {"location", "location_1"}, {"quest_status", c.status}}));
        EXPECT_EQ(quests->quest_by_path("q1/sub")->status(), c.expected) << c.status;
    }
    vd::quest_enable_by_path_action("", "q1", *game);
    EXPECT_FALSE(quests->quest("q1")->enabled()) << "an empty location does nothing";
    vd::quest_enable_by_path_action("location_1", "q1", *game);
    EXPECT_TRUE(quests->quest("q1")->enabled());
}

TEST_F(HandlersTest, AnEqualAttackKeepsTheWeapon) {
    // The weapons go into the process-wide cache that add_weapon reads from.
    write_file("weapons.xml", R"(<weapons><qt_a attack="2" cursor="a"/><qt_b attack="2" cursor="b"/>
                                 <qt_c attack="3" cursor="c"/></weapons>)");
    kolta::fw::xml::XmlNodeReader items;
    ASSERT_TRUE(items.load("weapons.xml"));
    for (const char* name : {"qt_a", "qt_b", "qt_c"}) vd::Weapon().configure(items, name);
    struct Case {
        const char* added;
        const char* kept;
    };
    for (const Case& c : {Case{"qt_a", "qt_a"}, Case{"qt_b", "qt_a"}, Case{"qt_c", "qt_c"}, Case{"qt_a", "qt_c"}}) {
        vd::add_weapon_action(c.added, *game);
        ASSERT_TRUE(user->weapon());
        EXPECT_EQ(user->weapon()->name(), c.kept) << c.added;
    }
}

TEST_F(HandlersTest, AChallengeWinMarksTheUserAndPostsItsTable) {
    auto& statistics = kolta::fw::WebStatistics::instance();
    statistics.set_enabled(true);
    const std::size_t before = statistics.queue().size();
    std::vector<std::string> opened;
    vd::set_high_scores_screen_opener([&](Game&, const std::string& table) { opened.push_back(table); });
    game.reset();
    game = std::make_unique<Game>("champing");
    game->set_session(&session);
    game->set_champing_name("spring");
    vd::win_game_action(true, *game);

    EXPECT_TRUE(user->has_mark("spring_completed"));
    EXPECT_EQ(opened, (std::vector<std::string>{"champing_spring"}));
    EXPECT_TRUE(session.end_game_requested());
    const auto lines = statistics.queue();
    ASSERT_EQ(lines.size(), before + 1);
    const std::string expected = "game_champing_spring&action=complete&money=" + std::to_string(game->total_money()) +
                                 "&days=" + std::to_string(game->day());
    EXPECT_NE(lines.back().find(expected), std::string::npos) << lines.back();
    EXPECT_EQ(vd::HighScores::instance("champing_spring")->records().front().champing_name, "spring");
    statistics.set_enabled(false);

    // The campaign adds no mark and plays for its difficulty's table.
    opened.clear();
    game.reset();
    game = std::make_unique<Game>("adventure");
    game->set_session(&session);
    vd::win_game_no_total_money_action(false, *game);
    EXPECT_EQ(opened, (std::vector<std::string>{"adventure_casual"}));
    EXPECT_EQ(user->marks().count("_completed"), 0u);
    vd::HighScores::drop_instances();
}

TEST_F(HandlersTest, ShopItemsThatCannotBeFoundOrSellNothingAddNothing) {
    // A shop item that sells the item it is given.
    struct Selling : vd::ShopItem {
        explicit Selling(std::shared_ptr<vd::InventoryItem> item) : sold(std::move(item)) {}
        int depth_key() const override { return 0; }
        void draw(Fw::Graphics&) override {}
        const std::wstring& title() override { return text; }
        int price() override { return 0; }
        std::shared_ptr<Fw::Image> icon() override { return nullptr; }
        const std::wstring& description() override { return text; }
        bool is_locked() override { return false; }
        std::string kind() override { return "test"; }
        std::shared_ptr<vd::ShopItem> clone() const override { return std::make_shared<Selling>(sold); }
        int cursor() override { return 1; }
        std::shared_ptr<vd::InventoryItem> inventory_item() const override { return sold; }
        std::shared_ptr<vd::InventoryItem> sold;
        std::wstring text;
    };
    vd::set_shop_item_finder([](const std::string& name) -> std::shared_ptr<vd::ShopItem> {
        if (name == "barrel") return std::make_shared<Selling>(std::make_shared<vd::Water>());
        if (name == "statue") return std::make_shared<Selling>(nullptr);
        return nullptr;
    });
    const int water = game->water_count();
    for (const char* name : {"", "unknown", "statue"}) {
        vd::add_shop_item_action(name, 3, *game);
        EXPECT_EQ(game->water_count(), water) << name;
    }
    vd::add_shop_item_action("barrel", 0, *game);
    EXPECT_EQ(game->water_count(), water);
    vd::add_shop_item_action("barrel", 2, *game);
    EXPECT_EQ(game->water_count(), water + 2);
}

TEST_F(HandlersTest, BarrelsFillTheTankAndStop) {
    vd::WaterStorageObj& tank = farm().water_storage();
    const int level = tank.level();
    for (int count : {-1, tank.levels_count() + 1}) {
        vd::set_barrels_action(count, *game);
        EXPECT_EQ(tank.level(), level) << count;
        EXPECT_GE(game->water_count(), farm().water_capacity());
    }
    // An item that cannot be created is reported once per list item and skipped.
    const int money = game->money();
    vd::add_items_action("no_such_item; money", 3, *game);
    EXPECT_EQ(game->money(), money + 3);
    vd::add_items_action("water", 5, *game);
    EXPECT_EQ(game->water_count(), farm().water_capacity()) << "a full tank takes no water";
}

TEST_F(HandlersTest, ADecorationLevelBringsTheBonusesOfEveryLevelUpToIt) {
    auto pond = std::make_shared<vd::Decoration>("pond", 3);
    for (int level = 1; level <= 3; ++level) pond->set_bonuses(level, {{"veg_produce_per_add", float(level)}});
    farm().decorations().push_back(pond);
    vd::set_decoration_level_action("pond", "location_1", 3, *game);
    EXPECT_EQ(farm().decoration_level("pond"), 3);
    EXPECT_FLOAT_EQ(farm().bonuses()->veg_produce_per_add, 6.0f) << "levels 1, 2 and 3";
    // A level set behind the farm's back, then a refused one: the record follows the level.
    pond->set_level(1, nullptr);
    vd::set_decoration_level_action("pond", "location_1", 9, *game);
    EXPECT_EQ(farm().decoration_level("pond"), 1);
    EXPECT_FLOAT_EQ(farm().bonuses()->veg_produce_per_add, 1.0f);
    vd::set_decoration_level_action("", "location_1", 2, *game);
    EXPECT_EQ(farm().decoration_level("pond"), 1) << "no name: nothing";
}

TEST_F(HandlersTest, CountersOfAnotherLocationStartFromItsOwnFarm) {
    game->farm("location_2");
    game->town("location_2");
    EXPECT_TRUE(vd::bouqets_selled_counts("b1", "location_2", 0, *game));
    EXPECT_EQ(town("location_2").bouquet_counts().count("b1"), 1u);
    EXPECT_TRUE(town().bouquet_counts().empty());
    EXPECT_FALSE(vd::bouqets_selled_counts("b1", "location_9", 0, *game));

    vd::reset_delay_action("d1", *game);
    EXPECT_EQ(town().day_delays().at("d1"), game->day());
    vd::store_state_action("s1", *game);
    vd::show_town_decoration_action("fountain", "", 1.5f, *game);
    EXPECT_EQ(town().calls, (std::vector<std::string>{"store_state s1", "show fountain 1.500000"}));
}

TEST_F(HandlersTest, QuestTextsKeepOnlyWhatTheQuestsUse) {
    gui_test::Scratch scratch("quest_texts");
    gui_test::Skins skins(scratch, "<root/>",
                          "<root><quests><location_1><q1 quest_header='Hello'/><old text='gone'/></location_1>"
                          "<location_2 text='other'/></quests></root>");
    const std::string tasks_title = quests->quest("q1")->holder()->path() + "/tasks/@title";
    vd::clear_quests_texts_action("location_9", *game);
    EXPECT_TRUE(skins.main().exists("root/quests/location_1/old")) << "a location without a town is ignored";

    vd::clear_quests_texts_action("location_1", *game);
    EXPECT_EQ(skins.main().get_text("root/quests/location_1/q1/@quest_header"), L"Hello");
    EXPECT_FALSE(skins.main().exists("root/quests/location_1/old"));
    EXPECT_TRUE(skins.main().exists("root/quests/location_2"));
    EXPECT_EQ(skins.main().get_text(tasks_title), std::wstring(tasks_title.begin(), tasks_title.end()));
    EXPECT_TRUE(tasks.tasks().empty()) << "the task manager is left alone";
}

}  // namespace

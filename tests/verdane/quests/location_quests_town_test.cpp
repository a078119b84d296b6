// A headless farm day of a new adventure on the sample farm with the sample town's
// quests: the game's own towns carry the quests of location_1, the baker's quest starts,
// its task completes once a pear is harvested, pays and sets its mark, and all of it is
// still there after the autosave is written and loaded again.
#include "verdane/quests/location_quests_town.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "kolta/io/stream.h"
#include "kolta/screens/screen_system.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/shared_tables_lock.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/profiles/users.h"
#include "verdane/quests/action_handlers.h"
#include "verdane/quests/conditions.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/properties_tasks.h"
#include "verdane/quests/sample_quests.h"
#include "verdane/vegetation/vegetation.h"

namespace {

namespace pq = kolta::fw::properties_quests;
using kolta::verdane::Game;

class LocationQuestsTownTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        kolta::verdane::register_farm_classes();
        use_sample_farm();
        std::string error;
        ASSERT_TRUE(kolta::verdane::write_sample_quests(".", error)) << error;
        register_database("quests_location_1", "xml/locations/quests_location_1.xml");
        kolta::verdane::register_location_quests_town();
        const auto folder = std::filesystem::absolute(".");
        session = std::make_unique<kolta::verdane::GameSession>(nullptr, &screens, (folder / "profiles").string(),
                                                                (folder / "legacy").string());
        auto& users = session->users();
        auto profile = users.create_user(L"Player");
        users.save_user(profile);
        session->set_user(std::dynamic_pointer_cast<kolta::verdane::User>(profile));
    }
    void TearDown() override {
        session.reset();
        Game::set_town_factory(nullptr);
        FarmDataTest::TearDown();
    }
    Game& game() { return *session->game(); }
    std::shared_ptr<kolta::verdane::Vegetation> plant(const std::string& kind) {
        auto made = std::make_shared<kolta::verdane::Vegetation>();
        made->init_kind(kind, "location_1");
        made->create_functions();
        return made;
    }
    pq::PropertiesQuestManager& quests() { return *game().town("location_1")->quest_manager(); }
    // One frame as the farm screen and the town run it.
    void frame(float dt = 0.1f) {
        game().update(dt);
        game().current_farm()->update(dt);
        quests().update();
    }

    farm_fakes::SharedTablesLock tables_lock;
    kolta::screens::ScreenSystem screens;
    std::unique_ptr<kolta::verdane::GameSession> session;
};

TEST_F(LocationQuestsTownTest, TheBakersQuestRunsThroughAFarmDayAndSurvivesTheAutosave) {
    session->new_or_continue_game("adventure");
    ASSERT_NE(session->game(), nullptr);
    ASSERT_NE(game().town("location_1")->quest_manager(), nullptr);
    ASSERT_NE(game().town("location_1")->tasks_manager(), nullptr);
    EXPECT_EQ(game().town("location_2")->quest_manager(), nullptr) << "no quest database there";
    pq::PropertiesBaseQuest* q3 = quests().quest("q3");
    ASSERT_NE(q3, nullptr);

    // The start plants are read once per process: the daisy the quests want is planted
    // here unless the game planted one.
    kolta::verdane::Farm& farm = *game().current_farm();
    bool daisy = false;
    for (const auto& ridge : farm.ridges()) daisy = daisy || ridge->vegetation_name() == "daisy";
    if (!daisy) {
        ASSERT_TRUE(farm.plant_vegetation(plant("daisy")));
    }
    farm.start_day();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(game().have_mark("q1_started"));
    EXPECT_EQ(q3->status(), pq::quest_status_active);
    auto& tasks = *game().town("location_1")->tasks_manager();
    ASSERT_NE(tasks.task_by_path("q3/pick_pear"), nullptr);
    EXPECT_TRUE(tasks.task_by_path("q3/pick_pear")->is_active());
    const int money = game().money_at("location_1");
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(q3->status(), pq::quest_status_active) << "no pear yet";

    // A tulip, on a free ridge or in place of a daisy, carries a pear, which a click harvests.
    auto tulip = plant("tulip");
    if (!farm.plant_vegetation(tulip)) {
        farm.ridges().back()->remove_vegetation();
        ASSERT_TRUE(farm.plant_vegetation(tulip));
    }
    tulip->add_product("pear", 0);
    ASSERT_TRUE(tulip->product_nodes().has_products());
    const auto hanging = tulip->product_nodes().product_position(*tulip->product_nodes().products().front());
    farm.on_click({static_cast<int>(hanging.x + 0.5f), static_cast<int>(hanging.y + 0.5f)});
    EXPECT_FALSE(tulip->product_nodes().has_products()) << "the pear was harvested";

    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(tasks.task_by_path("q3/pick_pear")->is_active());
    EXPECT_EQ(q3->status(), pq::quest_status_done);
    EXPECT_TRUE(game().have_mark("pear_delivered"));
    EXPECT_EQ(game().money_at("location_1"), money + 25);

    session->save();
    session->end_game();
    ASSERT_EQ(session->game(), nullptr);
    session->load_slot(0);
    ASSERT_NE(session->game(), nullptr);
    ASSERT_NE(game().town("location_1")->quest_manager(), nullptr);
    EXPECT_EQ(quests().quest("q3")->status(), pq::quest_status_done);
    EXPECT_EQ(quests().quest("q1")->status(), pq::quest_status_active);
    ASSERT_NE(game().town("location_1")->tasks_manager()->task_by_path("q3/pick_pear"), nullptr);
    EXPECT_EQ(game().town("location_1")->tasks_manager()->task_by_path("q3/pick_pear")->status(),
              kolta::fw::properties_tasks::task_status_done);
    EXPECT_TRUE(game().have_mark("pear_delivered"));
    EXPECT_EQ(game().money_at("location_1"), money + 25);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(quests().quest("q3")->status(), pq::quest_status_done) << "a loaded done quest stays done";

    // The baker's wings: the quest's own task waits for three, then takes them with the
    // sub-quest and the quest.
    auto& loaded_tasks = *game().town("location_1")->tasks_manager();
    auto* wings = loaded_tasks.task_by_path("q1/bring_wings");
    ASSERT_NE(wings, nullptr) << "the collect sub-quest starts the quest's task";
    EXPECT_TRUE(wings->is_active());
    const int exp = game().hero_exp();
    kolta::verdane::add_items_action("wing", 2, game());
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(wings->is_active()) << "two wings are not three";
    EXPECT_EQ(quests().quest("q1")->status(), pq::quest_status_active);
    kolta::verdane::add_items_action("wing", 1, game());
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(wings->status(), kolta::fw::properties_tasks::task_status_done);
    EXPECT_EQ(quests().quest("q1")->status(), pq::quest_status_done);
    EXPECT_EQ(game().hero_exp(), exp + 10);
    EXPECT_FALSE(kolta::verdane::have_items("wing", 1, "location_1", game())) << "the wings were handed over";
}

// A town record without managers (a plain town's) and one whose managers' text is
// damaged both leave the town with its quests from the files.
TEST_F(LocationQuestsTownTest, AReadTownWithoutUsableManagersStartsItsQuestsFromTheFiles) {
    session->new_or_continue_game("adventure");
    ASSERT_NE(session->game(), nullptr);
    const struct {
        const char* name;
        std::uint32_t version;
        std::string managers;
    } cases[] = {{"plain record", 0, ""}, {"damaged managers", 1, std::string("\0\0\0\0\x05\0\0\0roo", 12)}};
    for (const auto& c : cases) {
        std::stringbuf buffer;
        {
            kolta::io::OStream out(&buffer);
            out << c.version;
            kolta::io::write_string(out, "location_1");
            if (c.version >= 1) kolta::io::write_string(out, c.managers);
        }
        kolta::verdane::LocationQuestsTown town(&game(), "");
        std::stringbuf in_buffer(buffer.str(), std::ios::in);
        kolta::io::IStream in(&in_buffer);
        town.load(in);
        EXPECT_TRUE(in.ok()) << c.name;
        EXPECT_EQ(town.location(), "location_1") << c.name;
        ASSERT_NE(town.quest_manager(), nullptr) << c.name;
        EXPECT_NE(town.quest_manager()->quest("q3"), nullptr) << c.name;
        EXPECT_EQ(town.quest_manager()->manager_id(), "quests_location_1") << c.name;
    }
}

}  // namespace

// A headless first day of a new adventure on the sample farm with the game's own towns:
// the first quest starts as the day runs and asks for its welcome dialog on the town
// screen; the dialog waits while the game screen is on top and opens once the town
// screen is.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "kolta/screens/screen_system.h"
#include "verdane/bouquets/game_town.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/shared_tables_lock.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/profiles/users.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/sample_quests.h"
#include "verdane/shop/shop_services.h"
#include "verdane/vegetation/vegetation.h"

namespace {

using namespace kolta::verdane;

class NamedScreen : public kolta::screens::Screen {
public:
    explicit NamedScreen(const std::string& name) { set_name(name); }
};

class TownDayOneTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_classes();
        use_sample_farm();
        std::string error;
        ASSERT_TRUE(write_sample_quests(".", error)) << error;
        register_database("quests_location_1", "xml/locations/quests_location_1.xml");
        register_town();
        TownScreens hooks;
        hooks.make_dialog = [this](Game&, const std::string& dialog, const std::string& quest) {
            opened.push_back(dialog + "|" + quest);
            return std::make_shared<NamedScreen>("quest_dialog");
        };
        hooks.current_screen_name = [this](Game&) { return top; };
        set_town_screens(hooks);
        set_shop_screen_pusher([this](Game&, const std::shared_ptr<kolta::screens::Screen>&) { ++pushed; });
        const auto folder = std::filesystem::absolute(".");
        session = std::make_unique<GameSession>(nullptr, &screens, (folder / "profiles").string(),
                                                (folder / "legacy").string());
        auto& users = session->users();
        auto profile = users.create_user(L"Player");
        users.save_user(profile);
        session->set_user(std::dynamic_pointer_cast<User>(profile));
    }
    void TearDown() override {
        session.reset();
        Game::set_town_factory(nullptr);
        set_town_screens({});
        set_shop_screen_pusher(nullptr);
        FarmDataTest::TearDown();
    }
    Game& game() { return *session->game(); }
    Town& town() { return dynamic_cast<Town&>(*game().town("location_1")); }
    // One frame as the farm screen runs it: the game, the farm, the town's quests.
    void frame(float dt = 0.1f) {
        game().update(dt);
        game().current_farm()->update(dt);
        town().quest_manager()->update();
    }

    farm_fakes::SharedTablesLock tables_lock;
    kolta::screens::ScreenSystem screens;
    std::unique_ptr<GameSession> session;
    std::string top = "game_screen";
    std::vector<std::string> opened;
    int pushed = 0;
};

TEST_F(TownDayOneTest, TheFirstQuestsWelcomeWaitsForTheTownScreen) {
    session->new_or_continue_game("adventure");
    ASSERT_NE(session->game(), nullptr);
    EXPECT_EQ(game().day(), 0) << "the first day";
    // The first quest wants a daisy: planted here unless the game's start plants hold one.
    Farm& farm = *game().current_farm();
    bool daisy = false;
    for (const auto& ridge : farm.ridges()) daisy = daisy || ridge->vegetation_name() == "daisy";
    if (!daisy) {
        auto made = std::make_shared<Vegetation>();
        made->init_kind("daisy", "location_1");
        made->create_functions();
        ASSERT_TRUE(farm.plant_vegetation(made));
    }
    farm.start_day();
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_TRUE(game().have_mark("q1_started"));

    const auto& pending = town().pending_dialogs();
    ASSERT_EQ(pending.count("town_screen"), 1u) << "the welcome waits for the town screen";
    ASSERT_EQ(pending.at("town_screen").size(), 1u);
    EXPECT_EQ(pending.at("town_screen").front().quest_path, "q1");
    // The baker's greeting of the third quest asks for no screen and opened at once.
    for (int i = 0; i < 3; ++i) town().update(0.1f);
    const auto before = opened;
    ASSERT_EQ(before.size(), 1u);
    EXPECT_NE(before[0].find("q3/dialogs/greeting|q3"), std::string::npos) << before[0];
    EXPECT_EQ(pushed, 1);

    top = "town_screen";
    town().update(0.1f);
    ASSERT_EQ(opened.size(), 2u) << "the welcome opens over the town screen";
    EXPECT_NE(opened[1].find("q1/dialogs/welcome|q1"), std::string::npos) << opened[1];
    EXPECT_EQ(pushed, 2);
    EXPECT_TRUE(town().pending_dialogs().empty());
    EXPECT_EQ(town().open_dialogs().size(), 2u);
    town().update(0.1f);
    EXPECT_EQ(opened.size(), 2u) << "opened once";
}

}  // namespace

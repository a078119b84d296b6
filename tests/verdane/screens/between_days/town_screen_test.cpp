// The town between farm days: the farm shop asks for a day and the town hands it to its
// start-day function; back on top after the day it calls its day-done function and sends
// the player to the bouquets screen when products are stored, else to the farm shop; and
// the reminder of the farm shop runs while the player idles during the first 14 days
// only; a level the experience has earned is taken when the town is back on top and no
// tutorial is about; the decorations the town holds are drawn at their places.
#include "verdane/screens/between_days/town_screen.h"

#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/bouquets/game_town.h"
#include "verdane/bouquets/town_decoration.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/fakes.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"
#include "verdane/game/profiles/user.h"
#include "verdane/shop/shop_services.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/base/loading_screen.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using kolta::verdane::Farm;
using kolta::verdane::TownScreen;

class Named : public kolta::verdane::VDBasicScreen {
public:
    Named(kolta::screens::ScreenSystem* system, const std::string& name) : VDBasicScreen(system, "root/" + name, name) {}
};

class TownScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        add_database("ambients_town_location_1", "<root/>");
        before_town();
        farm = std::make_shared<Farm>(&game(), "location_1");
        game().set_farm("location_1", farm);
        game().farm = farm.get();
        game().set_current_location("location_1");
        game().enable_town("location_1");
        game().set_town_opened(false);
        game().enable_farm("location_1");
        game().enter_town();
        kolta::verdane::TownScreenOpeners openers;
        openers.farm_shop = [this](std::shared_ptr<kolta::verdane::ScreenHost>, std::function<void()> start) {
            opened.push_back("shop");
            start_shop_day = std::move(start);
            return std::make_shared<Named>(&system(), "shop_screen_farm");
        };
        openers.bouquets = [this](std::shared_ptr<kolta::verdane::ScreenHost>) {
            opened.push_back("bouquets");
            return std::make_shared<Named>(&system(), "bouquets_screen");
        };
        kolta::verdane::set_town_screen_openers(openers);
        system().push(std::make_shared<Named>(&system(), "global_map_screen"));
        town = std::make_shared<TownScreen>(
            host(),
            [this] {
                ++days;
                game().enter_farm();
                system().push(std::make_shared<Named>(&system(), "game_screen"));
                game().next_day();
            },
            [this] { ++days_done; });
        system().push(town);
        run(0.6f);
    }
    // Before the game makes the town of location_1.
    virtual void before_town() {}
    // Frames of the game as it runs them: its tutorials' update, then the screens'.
    void game_frames(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.01f)); ++i) {
            game().tutorials.update(0.01f);
            frame();
        }
    }
    void TearDown() override {
        system().clear();
        town.reset();
        kolta::verdane::set_town_screen_openers({});
        game().farm = nullptr;
    }
    // The shop asks for the day and leaves; the day is played and its screen leaves.
    void play_a_day() {
        ASSERT_TRUE(start_shop_day);
        start_shop_day();
        system().pop();
        run(0.1f);
        ASSERT_EQ(top_name(), "game_screen");
        farm->begin_day();
        game().leave_farm();
        system().pop();
        run(0.1f);
    }

    std::shared_ptr<Farm> farm;
    std::shared_ptr<TownScreen> town;
    std::vector<std::string> opened;
    std::function<void()> start_shop_day;
    int days = 0;
    int days_done = 0;
};

TEST_F(TownScreenTest, AfterADayWithProductsStoredTheBouquetsComeFirstThenTheShop) {
    town->go_to_farm_shop();
    run(0.1f);
    ASSERT_EQ(top_name(), "shop_screen_farm");
    farm->inventory_manager().add(std::make_shared<kolta::verdane::Product>("rose", "location_1"));
    play_a_day();
    EXPECT_EQ(days, 1);
    EXPECT_EQ(days_done, 1);
    EXPECT_EQ(top_name(), "bouquets_screen");
    EXPECT_FALSE(farm->day_played());
    system().pop();
    run(0.1f);
    EXPECT_EQ(top_name(), "shop_screen_farm");
    EXPECT_EQ(opened, (std::vector<std::string>{"shop", "shop", "bouquets", "shop"}));
}

TEST_F(TownScreenTest, AfterADayWithNothingStoredTheShopOpens) {
    town->go_to_farm_shop();
    run(0.1f);
    play_a_day();
    EXPECT_EQ(days_done, 1);
    EXPECT_EQ(top_name(), "shop_screen_farm");
    EXPECT_EQ(opened, (std::vector<std::string>{"shop", "shop"}));
    const auto events = posted();
    EXPECT_EQ(std::count(events.begin(), events.end(), "town&to=shop_farm"), 2);
}

TEST_F(TownScreenTest, TheReminderRunsEveryTenIdleSecondsUntilDayFourteen) {
    run(9.0f);
    EXPECT_FALSE(game().have_tutorial_key(kolta::verdane::kGoToFarmTutorial));
    run(1.5f);
    EXPECT_TRUE(game().have_tutorial_key(kolta::verdane::kGoToFarmTutorial));
    EXPECT_GT(town->reminder_timer(), 8.0f);

    game().farm = nullptr;
    while (game().Game::day() <= kolta::verdane::kGoToFarmReminderLastDay) game().next_day();
    game().farm = farm.get();
    game().reset_tutorial_key(kolta::verdane::kGoToFarmTutorial);
    const float timer = town->reminder_timer();
    run(30.0f);
    EXPECT_FALSE(game().have_tutorial_key(kolta::verdane::kGoToFarmTutorial));
    EXPECT_EQ(town->reminder_timer(), timer);
}

// The reminder as the game's data describe it, in the town itself with the game's own
// tutorials: after ten idle seconds its balloon stands on the town, which is on top, and
// it goes after its eight seconds.
class TownReminderTest : public TownScreenTest {
protected:
    void before_town() override {
        using verdane_game_fakes::game_file;
        use_layout(game_file("properties.xml"), game_file("en/properties_en.xml"), game_file("en/en.xml"));
        add_database("tutorial", game_file("locations/tutorial.xml"));
    }
};

TEST_F(TownReminderTest, TheRemindersBalloonStandsOnTheTownAndGoesAfterItsEightSeconds) {
    auto& tutorials = game().tutorials;
    tutorials.set_screen_source([this] { return &system(); });
    float idle = 0.6f;  // the fixture's first frames
    while (!tutorials.dialog_running() && idle < 11.0f) {
        game_frames(0.1f);
        idle += 0.1f;
    }
    ASSERT_EQ(top_name(), kolta::verdane::kTownScreenName);
    ASSERT_TRUE(tutorials.dialog_running()) << "the reminder comes after ten idle seconds";
    EXPECT_GE(idle, 9.9f);
    EXPECT_EQ(tutorials.current_tutorial(), kolta::verdane::kGoToFarmTutorial);
    const auto control = tutorials.dialog_manager()->control();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->is_screen_on_top()) << "the balloon is on the town";
    EXPECT_TRUE(control->is_visible());
    game_frames(7.5f);
    EXPECT_TRUE(tutorials.dialog_running()) << "it stays while the player reads";
    game_frames(1.0f);
    EXPECT_FALSE(tutorials.dialog_running()) << "and goes after its eight seconds";
}

TEST_F(TownScreenTest, APressInTheTownRestartsTheReminder) {
    run(6.0f);
    EXPECT_LT(town->reminder_timer(), 5.0f);
    town->restart_reminder();
    EXPECT_EQ(town->reminder_timer(), 10.0f);
}

// The pointer over the town's exit area wears the exit cursor and the normal one again
// off it; the town plays its ambient list; under a dialog the town's buttons fade out
// (over 0.2 s) and come back when the town is on top again.
TEST_F(TownScreenTest, TheExitAreaShowsTheExitCursorAndTheButtonsFadeUnderADialog) {
    kolta::verdane::CursorManager* cursors = kolta::verdane::farm_cursors(&system());
    ASSERT_NE(cursors, nullptr);
    // Clear of the buttons, which stand at the top left without a layout.
    town->exit_area().set_position({300, 300});
    town->exit_area().set_dimensions({200, 60});
    const auto at = town->exit_area().get_absolute_position();
    const auto size = town->exit_area().get_dimensions();
    widgets().MouseMove(at.x + size.width / 2, at.y + size.height / 2);
    frame();
    EXPECT_EQ(cursors->kind(), kolta::verdane::kCursorExit);
    widgets().MouseMove(700, 500);
    frame();
    EXPECT_EQ(cursors->kind(), kolta::verdane::kCursorNormal);
    EXPECT_NE(town->ambient_player(), nullptr);

    ASSERT_TRUE(town->to_global_map_button()->is_visible());
    ASSERT_NE(town->to_global_map_button()->get_visibility_effect(), nullptr);
    system().push_over(std::make_shared<Named>(&system(), "dialog"));
    run(0.3f);
    EXPECT_FALSE(town->to_global_map_button()->is_visible());
    EXPECT_FALSE(town->farm_shop_button()->is_visible());
    system().pop();
    run(0.3f);
    EXPECT_TRUE(town->to_global_map_button()->is_visible());
    EXPECT_TRUE(town->farm_shop_button()->is_visible());
    // A dialog gone again while the buttons still fade out: they come back all the same.
    system().push_over(std::make_shared<Named>(&system(), "dialog"));
    run(0.05f);
    system().pop();
    run(0.5f);
    EXPECT_TRUE(town->to_global_map_button()->is_visible());
    EXPECT_TRUE(town->farm_shop_button()->is_visible());
}

// The town's buttons as a person's hand clicks them: the pointer rests on the button for two
// frames, the press comes in one frame and the release two frames later; over the button
// the release clicks once, off it the press is cancelled. `looked` seconds pass in the town
// first, with the game's tutorials running as the game runs them, so that the town's
// reminder has come up before the click.
struct HandClick {
    bool farm_shop;  // else "To the map"
    bool released_over;
    float looked;
};

class TownButtonHandTest : public TownScreenTest, public ::testing::WithParamInterface<HandClick> {
protected:
    // The game's tutorials, which describe no reminder of the town's.
    void before_town() override { add_database("tutorial", "<root><tutorials/></root>"); }
};

TEST_P(TownButtonHandTest, APressReleasedOverTheButtonFramesLaterClicksOnceAndOffItNot) {
    const HandClick row = GetParam();
    game().tutorials.set_screen_source([this] { return &system(); });
    using kolta::fw_game::gui::ButtonWithSpots;
    ButtonWithSpots* button = row.farm_shop ? static_cast<ButtonWithSpots*>(town->farm_shop_button())
                                            : static_cast<ButtonWithSpots*>(town->to_global_map_button());
    ASSERT_NE(button, nullptr);
    button->set_position({400, 300});
    make_clickable(*button, 160, 48);
    game_frames(row.looked);
    ASSERT_EQ(top_name(), kolta::verdane::kTownScreenName);
    const auto at = button->get_absolute_position();
    const int x = at.x + 80, y = at.y + 24;
    widgets().MouseMove(x, y);
    game_frames(0.02f);
    widgets().MouseDown(x, y, 1);
    game_frames(0.01f);
    if (!row.released_over) widgets().MouseMove(800, 700);
    game_frames(0.01f);
    widgets().MouseUp(row.released_over ? x : 800, row.released_over ? y : 700, 1);
    game_frames(0.3f);
    const int clicks = row.farm_shop ? int(std::count(opened.begin(), opened.end(), "shop"))
                                     : int(top_name() == "global_map_screen");
    EXPECT_EQ(clicks, row.released_over ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, TownButtonHandTest,
                         ::testing::Values(HandClick{true, true, 0.0f}, HandClick{true, false, 0.0f},
                                           HandClick{false, true, 0.0f}, HandClick{false, false, 0.0f},
                                           HandClick{true, true, 15.0f}, HandClick{false, true, 15.0f}),
                         [](const ::testing::TestParamInfo<HandClick>& info) {
                             return std::string(info.param.farm_shop ? "FarmShop" : "ToTheMap") +
                                    (info.param.released_over ? "ReleasedOver" : "ReleasedOff") +
                                    (info.param.looked > 0.0f ? "AfterLooking" : "AtOnce");
                         });

// A quest dialog page whose animation wants nothing drawn under it hides the town while
// it shows; the next page, without one, shows the town again.
TEST_F(TownScreenTest, ADialogPageWithAFullAnimationHidesTheTownUntilThePageMovesOn) {
    add_database("challenge_dialogs", R"(<root><dialogs><scene pages_count="2">
        <page_1 spots="vd_animation_1"><vd_animation_1 draw_under_anim="false"/></page_1>
        <page_2/></scene></dialogs></root>)");
    game().set_champing_name("challenge_dialogs");
    auto dialog = std::make_shared<kolta::verdane::QuestDialogScreen>(host(), "root/dialogs/scene", game(), "q1");
    system().push_over(dialog);
    run(0.2f);
    ASSERT_EQ(top_name(), kolta::verdane::kQuestDialogScreenName);
    EXPECT_FALSE(town->control().is_visible());
    dialog->dialog_manager().control()->next_page();
    run(0.2f);
    EXPECT_TRUE(town->control().is_visible());
}

TEST(TownScreenQuestChoice, ALoneQuestIsTakenUpAtOnceAndOnlyUnfinishedTasksLeaveTheChoice) {
    using Task = TownScreen::QuestTask;
    const struct {
        std::vector<Task> quests;
        int chosen;
    } cases[] = {
        {{Task::unfinished}, 0},
        {{Task::ready}, 0},
        {{Task::none}, 0},
        {{Task::unfinished, Task::none}, 1},
        {{Task::unfinished, Task::ready, Task::none}, 1},
        {{Task::none, Task::ready}, 0},
        {{Task::unfinished, Task::unfinished}, -1},
        {{}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TownScreen::holder_quest_choice(c.quests), c.chosen) << c.quests.size();
}

}  // namespace

class TownLevelUpTest : public TownScreenTest {
protected:
    void SetUp() override {
        TownScreenTest::SetUp();
        user = std::make_shared<kolta::verdane::User>(L"Player", "1");
        session = std::make_unique<kolta::verdane::GameSession>(nullptr, nullptr, profiles, profiles);
        session->set_user(user);
        session->kolta::fw_game::logic::BaseGameSession::set_user(user);
        game().set_session(session.get());
        user->hero_exp_levels() = {100, 200, 300};
    }
    void TearDown() override {
        TownScreenTest::TearDown();
        game().set_session(nullptr);
    }
    // Another screen comes over the town and goes.
    void cover_and_uncover() {
        system().push_over(std::make_shared<Named>(&system(), "over_town"));
        run(0.1f);
        system().pop();
        run(0.1f);
    }

    std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_town_level_" + std::to_string(::getpid()))).string();
    std::shared_ptr<kolta::verdane::User> user;
    std::unique_ptr<kolta::verdane::GameSession> session;
};

TEST_F(TownLevelUpTest, AWaitingLevelIsTakenWhenTheTownIsBackOnTopAndNoTutorialIsAbout) {
    struct Row {
        bool dialog;
        bool queued;
        int level;
    };
    user->add_hero_exp(150);
    for (const Row row : {Row{true, false, 0}, Row{false, true, 0}, Row{false, false, 1}}) {
        fake_host().tutorials.dialog = row.dialog;
        fake_host().tutorials.queued = row.queued;
        cover_and_uncover();
        EXPECT_EQ(top_name(), kolta::verdane::kTownScreenName);
        EXPECT_EQ(user->hero_level(), row.level) << row.dialog << row.queued;
    }
    cover_and_uncover();
    EXPECT_EQ(user->hero_level(), 1) << "one level earned, one taken";
}

// A level waits while a quest's errand has its next step waiting to open over the town (a
// mini game it started, or its dialog for the town), and is taken once the errand's step
// has gone.
TEST_F(TownLevelUpTest, AWaitingLevelLetsTheErrandsNextStepGoFirst) {
    user->add_hero_exp(150);
    game().set_pending_mini_game("flycathcer");
    cover_and_uncover();
    EXPECT_EQ(user->hero_level(), 0) << "the mini game opens first";
    game().set_pending_mini_game("");
    cover_and_uncover();
    EXPECT_EQ(user->hero_level(), 1);
}

// The farm's town on the screen: the decorations of its list join the screen's controls
// and are drawn where their configuration puts them; one its list does not name is not
// drawn, even with a configuration that would show it.
class TownDecorationsOnScreenTest : public TownScreenTest {
protected:
    static constexpr std::uint32_t kFlag = 0xFFD03030u;
    static constexpr std::uint32_t kLantern = 0xFFF5C542u;

    void before_town() override {
        Fw::InitTriangleFillers();
        add_database("town_decoration_location_1", R"(<root><locations><location_1><town>
            <decorations decorations="flag">
              <flag draw_priority="3" position="200; 300" visible="true"/>
              <lantern draw_priority="4" position="600; 300" visible="true"/>
            </decorations></town></location_1></locations></root>)");
        kolta::verdane::set_shop_animation_source([](const std::string& path) {
            std::shared_ptr<kolta::fw::a3d::Animation> made;
            for (const auto& [name, colour] : {std::pair{"flag", kFlag}, {"lantern", kLantern}})
                if (path == std::string("data/game/towns/a3d/location_1/decoration/") + name + "/" + name + ".a3d") {
                    made = kolta::verdane::make_sample_plant_animation(48, 64, "picture.png");
                    made->set_texture("picture.png", a3d_test::solid_image(4, 4, colour));
                }
            return made;
        });
        kolta::verdane::register_town();
    }
    void TearDown() override {
        TownScreenTest::TearDown();
        kolta::verdane::set_shop_animation_source(nullptr);
        kolta::verdane::Game::set_town_factory(nullptr);
    }
    // Drawn through the renderer, a picture's colours may move by a few steps and its
    // edges are smoothed.
    static bool shows(Fw::MemoryImage& shown, int x, int y, std::uint32_t colour) {
        const std::uint32_t drawn = pixel(shown, x, y);
        if ((drawn >> 24) < 0x80) return false;
        for (int shift : {0, 8, 16})
            if (std::abs(int((drawn >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > 6) return false;
        return true;
    }
};

TEST_F(TownDecorationsOnScreenTest, TheTownsDecorationsAreDrawnAtTheirPlacesAndNoOther) {
    auto* held = dynamic_cast<kolta::verdane::Town*>(game().current_town().get());
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->decorations().size(), 1u);
    const auto& flag = held->decorations().at("flag");
    EXPECT_EQ(flag->control()->get_parent(), &town->control()) << "the decoration's control is on the screen";
    const auto shown = picture();
    const auto is = [&shown](int x, int y, std::uint32_t colour) { return shows(*shown, x, y, colour); };
    // A figure stands on its place: 48 pixels wide, 64 high above it.
    EXPECT_TRUE(is(200, 280, kFlag));
    EXPECT_TRUE(is(200, 250, kFlag));
    EXPECT_FALSE(is(200, 310, kFlag)) << "nothing below its place";
    EXPECT_FALSE(is(600, 280, kLantern)) << "the town does not hold the lantern";
    int flag_pixels = 0, flag_elsewhere = 0, lantern_pixels = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            if (is(x, y, kFlag)) ++(std::abs(x - 200) <= 24 && y >= 236 && y <= 300 ? flag_pixels : flag_elsewhere);
            lantern_pixels += is(x, y, kLantern);
        }
    EXPECT_GT(flag_pixels, 40 * 56);
    EXPECT_EQ(flag_elsewhere, 0);
    EXPECT_EQ(lantern_pixels, 0);
}

// The town's pictures are its group "town_location_1": leaving the town takes its buttons
// and queues the unloads of its group, the farm shop's and the farm day's; the next visit
// shows the loading screen while the group loads, builds the buttons once it is in, asks
// for the farm shop's and the farm day's groups, and the town's decorations, which the
// game keeps from visit to visit, are drawn as before.
TEST_F(TownDecorationsOnScreenTest, ASecondVisitAfterTheTownsGroupsWentShowsTheTownAsBefore) {
    ASSERT_TRUE(shows(*picture(), 200, 280, kFlag));
    gui_test::ScriptedGroupLoading groups;
    EXPECT_EQ(town->resource_group(), "town_location_1");
    town->go_to_global_map();
    run(0.1f);
    ASSERT_EQ(top_name(), "global_map_screen");
    EXPECT_EQ(town->farm_shop_button(), nullptr) << "off the stack the town's buttons are gone";
    EXPECT_EQ(town->to_global_map_button(), nullptr);
    EXPECT_EQ(groups.calls, (std::vector<std::string>{"pop", "unload town_location_1", "unload shop_location_1",
                                                      "unload location_1"}));

    groups.calls.clear();
    groups.status = {true, 100, 2};
    groups.idle = false;
    groups.real_progress = 0.0f;
    game().enter_town();
    town = std::make_shared<TownScreen>(host(), nullptr, nullptr);
    system().push(town);
    run(0.1f);
    auto* loading = dynamic_cast<kolta::verdane::LoadingScreen*>(system().top().get());
    ASSERT_NE(loading, nullptr) << "the farm loading screen is on top while the town's group loads";
    EXPECT_EQ(loading->groups(), std::set<std::string>{"town_location_1"});
    EXPECT_EQ(town->farm_shop_button(), nullptr) << "the buttons wait for the town's pictures";
    groups.real_progress = 1.0f;
    groups.idle = true;
    run(0.6f);
    ASSERT_EQ(top_name(), kolta::verdane::kTownScreenName);
    ASSERT_NE(town->farm_shop_button(), nullptr);
    EXPECT_TRUE(town->farm_shop_button()->is_visible());
    ASSERT_NE(town->to_global_map_button(), nullptr);
    EXPECT_TRUE(town->to_global_map_button()->is_visible());
    for (const char* wanted : {"push town_location_1", "load shop_location_1 3", "load location_1 3"})
        EXPECT_NE(std::find(groups.calls.begin(), groups.calls.end(), wanted), groups.calls.end()) << wanted;
    EXPECT_TRUE(shows(*picture(), 200, 280, kFlag)) << "the decoration is drawn on the second visit";
    EXPECT_TRUE(shows(*picture(), 200, 250, kFlag));
}

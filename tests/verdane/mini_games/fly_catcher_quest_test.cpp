// The baker's pest quest on the game's own data: once the pear is delivered the baker asks
// for help; the answer starts the quest's first task, whose action asks for the
// fly-catcher; the fly-catcher, won by clicks on the wanted bugs, completes the task, and
// the quest moves on to its second task, which asks for the hidden-object game.
#include <gtest/gtest.h>

#include <filesystem>

#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/skins/skin.h"
#include "framework/triangles/triangle_fillers.h"
#include "verdane/quests/location_quests_town.h"
#include "verdane/dialogs/buttons_baloon_spot.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/mini_games/fly_catcher_control.h"
#include "verdane/mini_games/mini_game_callback.h"
#include "verdane/mini_games/mini_game_screen.h"
#include "properties/fw_property_holder.h"
#include "verdane/game/fakes.h"
#include "verdane/game/road_walk.h"
#include "verdane/game/state/named_action.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/properties_tasks.h"
#include "verdane/quests/read_actions.h"
#include "verdane/quests/sample_quests.h"
#include "verdane/samples/fakes.h"
#include "verdane/samples/pictures/sample_panels.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/screens/base/vd_basic_screen.h"
#include "verdane/widgets/farm_text_controls.h"

namespace {

using kolta::verdane::FlyCathcerMiniGameControl;
using kolta::verdane::MiniGameScreen;
using Point = kolta::math::Point2<int>;
namespace pq = kolta::fw::properties_quests;
namespace pt = kolta::fw::properties_tasks;

using verdane_game_fakes::game_file;
using verdane_game_fakes::read_file;

// The quests' town, which writes down the dialogs its quests ask for.
class DialogTown : public kolta::verdane::LocationQuestsTown {
public:
    using LocationQuestsTown::LocationQuestsTown;
    void start_dialog(const std::string& dialog_path, const std::string&, const std::string&) override {
        asked.push_back(dialog_path);
    }
    std::vector<std::string> asked;
};

class FlyCatcherQuestTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        Fw::InitTriangleFillers();
        use_layout(game_file("properties.xml"), game_file("en/properties_en.xml"), game_file("en/en.xml"),
                   game_file("en/skin_en.xml"), game_file("common_skin.xml"));
        folder = (std::filesystem::current_path() / "fly_catcher_quest").string();
        std::string error;
        ASSERT_TRUE(kolta::verdane::write_sample_quests(folder, error)) << error;
        add_database("quests_location_1", read_file(folder + "/xml/locations/quests_location_1.xml"));
        add_database("mini_games", game_file("mini_games.xml"));
        ASSERT_TRUE(kolta::verdane::write_sample_panels(folder, error)) << error;
        for (const std::string& path : kolta::verdane::panel_sample_paths()) {
            if (path.find("flycatcherminigame") != std::string::npos && path.ends_with(".a3d"))
                resources.animations[path] = kolta::fw::a3d::load_animation_shared(folder + "/" + path, 0, textures);
        }

        kolta::verdane::Game::set_town_factory([](kolta::verdane::Game* game, const std::string& location) {
            return std::make_shared<DialogTown>(game, location);
        });
        below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/town_screen", "town_screen");
        system().push(below);
        frame();
        // The fake game is no adventure: its dialogs come from the database named for it.
        game().set_champing_name("quests_location_1");
        game().set_current_location("location_1");
    }
    void TearDown() override {
        kolta::verdane::Game::set_town_factory(nullptr);
        kolta::fw::a3d::TextureCache::instance().clear();
        resources.animations.clear();
        std::filesystem::remove_all(folder);
        FarmScreenTest::TearDown();
    }
    pq::PropertiesQuestManager& quests() { return *game().town("location_1")->quest_manager(); }
    // The dialogs the town's quests asked for.
    std::vector<std::string>& asked() { return static_cast<DialogTown&>(*game().town("location_1")).asked; }
    pt::PropertiesTasksManager& tasks() { return *game().town("location_1")->tasks_manager(); }
    pt::PropertiesBaseTask* task(const std::string& path) { return tasks().task_by_path(path); }
    // Clicks, whenever catching is on and nothing is on its way to the plant, a walking bug
    // of the next wanted kind, until the game is finished; the clicks made.
    int win_by_clicks(MiniGameScreen& screen, FlyCathcerMiniGameControl& fly) {
        int clicks = 0;
        for (int i = 0; i < 30000 && !screen.finished(); ++i) {
            frame();
            if (screen.finished()) break;
            if (const auto at = verdane_game_fakes::wanted_bug(fly)) {
                click(at->x, at->y);
                ++clicks;
            }
        }
        return clicks;
    }

    std::string folder;
    samples_fakes::PngTextures textures;
    std::shared_ptr<kolta::verdane::VDBasicScreen> below;
    // The baker's question as the town opens it over the town screen.
    static constexpr const char* kAsk = "root/quests/location_1/quests/q4/dialogs/ask";
    std::shared_ptr<kolta::verdane::QuestDialogScreen> open_ask() {
        auto screen = std::make_shared<kolta::verdane::QuestDialogScreen>(host(), kAsk, game(), "q4");
        system().push_over(screen);
        return screen;
    }
};

TEST_F(FlyCatcherQuestTest, TheBakersAnswerOpensTheFlyCatcherWhoseWinCompletesTheFirstTask) {
    quests().update();
    pq::PropertiesBaseQuest* q4 = quests().quest("q4");
    ASSERT_NE(q4, nullptr);
    EXPECT_EQ(q4->status(), pq::quest_status_none) << "the pear is not delivered yet";

    game().set_mark("pear_delivered");
    quests().update();
    EXPECT_EQ(q4->status(), pq::quest_status_active);
    auto dialog = open_ask();
    frame();
    ASSERT_TRUE(dialog->dialog_started());
    EXPECT_EQ(top_name(), dialog->name());
    const auto& control = dialog->dialog_manager().control();
    ASSERT_TRUE(control);
    ASSERT_EQ(control->pages().size(), 2u);
    EXPECT_EQ(task("q4/catch_flies"), nullptr) << "no task before the answer";
    dialog->request_next_page(true);
    frames(2);
    ASSERT_EQ(control->current_page(), 1);
    auto* answer = dynamic_cast<kolta::verdane::DialogPageButtonsBaloonSpot*>(
        control->pages().front()->spot("buttons_baloon_1").get());
    ASSERT_NE(answer, nullptr);
    // The request is taken or put off.
    ASSERT_EQ(answer->buttons().size(), 2u);
    EXPECT_EQ(kolta::fw::skin()->get_text("root/quests/location_1/quests/q4/dialogs/ask/page_2/@button_0"),
              L"Let me catch them.");
    EXPECT_EQ(kolta::fw::skin()->get_text("root/quests/location_1/quests/q4/dialogs/ask/page_2/@button_1"),
              L"Not now.");
    answer->press_button(0);
    ASSERT_NE(task("q4/catch_flies"), nullptr);
    EXPECT_TRUE(task("q4/catch_flies")->is_active()) << "the answer accepts the quest";
    EXPECT_EQ(game().pending_mini_game(), "flycathcer") << "the task asks for the fly-catcher";
    frames(6);
    EXPECT_TRUE(dialog->popped());
    EXPECT_EQ(top_name(), "town_screen");

    // The hand-off: with the town on top the fly-catcher opens in its own screen.
    auto screen = std::make_shared<MiniGameScreen>(host(), game().pending_mini_game());
    game().set_pending_mini_game("");
    system().push(screen);
    frame();
    auto* fly = dynamic_cast<FlyCathcerMiniGameControl*>(&screen->mini_game());
    ASSERT_NE(fly, nullptr);
    ASSERT_NE(fly->info_text(), nullptr);
    EXPECT_EQ(fly->info_text()->get_text(),
              L"The frames over the plant show the bugs to catch, left to right: click them in that order.")
        << "the information panel shows its English text, not its skin path";
    EXPECT_EQ(fly->info_text()->get_position(), (Point{730, 24}));
    const int exp_before = game().exp;

    const int clicks = win_by_clicks(*screen, *fly);
    ASSERT_TRUE(screen->finished());
    EXPECT_TRUE(screen->callback().is_complete());
    EXPECT_GE(clicks, 6);
    EXPECT_EQ(fly->catch_counter(), clicks) << "every click caught a bug";
    EXPECT_TRUE(game().have_mark("flycatcher_won"));
    EXPECT_EQ(task("q4/catch_flies")->status(), pt::task_status_done) << "the won fly-catcher completes the task";
    EXPECT_EQ(game().exp, exp_before + 10) << "the task pays its experience";
    ASSERT_NE(task("q4/find_things"), nullptr);
    EXPECT_TRUE(task("q4/find_things")->is_active()) << "the quest moves on to its second task";
    EXPECT_EQ(game().pending_mini_game(), "hidden_object_1");
    EXPECT_EQ(q4->status(), pq::quest_status_active);
    run(MiniGameScreen::kWonSeconds + 0.1f);
    EXPECT_EQ(top_name(), "town_screen");
}

// A fly-catcher left unwon leaves the promise standing: talked to again, the baker asks
// again, and the answer opens the fly-catcher again; once it is won he asks no more.
TEST_F(FlyCatcherQuestTest, TheBakerAsksAgainUntilTheFlyCatcherIsWon) {
    game().set_mark("pear_delivered");
    quests().update();
    pq::PropertiesBaseQuest* q4 = quests().quest("q4");
    ASSERT_NE(q4, nullptr);
    const auto answer_yes = [&](kolta::verdane::QuestDialogScreen& dialog) {
        frame();
        dialog.request_next_page(true);
        frames(2);
        auto* answer = dynamic_cast<kolta::verdane::DialogPageButtonsBaloonSpot*>(
            dialog.dialog_manager().control()->pages().front()->spot("buttons_baloon_1").get());
        ASSERT_NE(answer, nullptr);
        answer->press_button(0);
        frames(6);
    };
    answer_yes(*open_ask());
    ASSERT_EQ(game().pending_mini_game(), "flycathcer");
    ASSERT_TRUE(game().have_mark("flies_promised"));
    // The player left the fly-catcher without winning it.
    game().set_pending_mini_game("");
    ASSERT_EQ(top_name(), "town_screen");

    asked().clear();
    q4->select();
    frames(3);
    EXPECT_EQ(asked(), std::vector<std::string>{kAsk}) << "the baker asks again";
    answer_yes(*open_ask());
    EXPECT_EQ(game().pending_mini_game(), "flycathcer") << "the answer opens the fly-catcher again";
    EXPECT_TRUE(task("q4/catch_flies")->is_active());

    game().set_pending_mini_game("");
    game().set_mark("flycatcher_won");
    asked().clear();
    q4->select();
    frames(3);
    EXPECT_TRUE(asked().empty()) << "won, the fly-catcher is not asked for again";
    EXPECT_EQ(top_name(), "town_screen");
}

// The second task ends the quest: done and paid.
TEST_F(FlyCatcherQuestTest, TheHiddenObjectTaskEndsTheQuestWithItsReward) {
    game().set_mark("pear_delivered");
    quests().update();
    pq::PropertiesBaseQuest* q4 = quests().quest("q4");
    ASSERT_NE(q4, nullptr);
    auto& ask = *open_ask();
    frame();
    ask.request_next_page(true);
    frames(2);
    auto* answer = dynamic_cast<kolta::verdane::DialogPageButtonsBaloonSpot*>(
        ask.dialog_manager().control()->pages().front()->spot("buttons_baloon_1").get());
    ASSERT_NE(answer, nullptr);
    answer->press_button(0);
    frames(6);
    ASSERT_EQ(top_name(), "town_screen");
    task("q4/catch_flies")->complete();
    ASSERT_NE(task("q4/find_things"), nullptr);
    EXPECT_EQ(game().pending_mini_game(), "hidden_object_1");
    const int exp_before = game().exp;

    // What the hidden-object game's completion runs, from the game's own mini-game file.
    const std::string path = "root/mini_games/hidden_object_1/actions";
    const std::string ids = kolta::fw::FwPropertyHolder(path, "mini_games").value("compleat_actions", std::string());
    kolta::fw::ActionList actions;
    kolta::verdane::utils::read_actions(ids, path, "mini_games", actions);
    ASSERT_EQ(actions.size(), 2u);
    for (const auto& record : actions) game().action_dispatcher().dispatch(kolta::verdane::NamedAction(*record));
    EXPECT_TRUE(game().have_mark("hidden_object_1_won"));
    EXPECT_EQ(task("q4/find_things")->status(), pt::task_status_done);
    EXPECT_EQ(q4->status(), pq::quest_status_done);
    EXPECT_TRUE(game().have_mark("garden_saved"));
    EXPECT_EQ(game().exp, exp_before + 20);
}

}  // namespace

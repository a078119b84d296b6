// The fly-catcher inside its screen: spawning, catching, the flight to the plant, the
// wanted bugs with their progress, and the configurations that give nothing to catch.
#include "verdane/mini_games/fly_catcher_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/controls/events.h"
#include "fw_game/gui/design_subject_ways_control.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/controls/position_on_window_selecter.h"
#include "kolta/vitality.h"
#include "properties/property.h"
#include "properties/properties.h"
#include "properties/property_manager.h"
#include "properties/value_selecters.h"
#include "fw_game/logic/action_dispatcher.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "kolta/fw/gui/skins/skin.h"
#include "verdane/game/state/named_action.h"
#include "verdane/samples/fakes.h"
#include "verdane/samples/pictures/sample_panels.h"
#include "properties/fw_property_manager.h"
#include "properties/property_manager_selecter.h"
#include "verdane/mini_games/mini_game_callback.h"
#include "verdane/mini_games/mini_game_screen.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using kolta::verdane::FlyCathcerMiniGameControl;
using kolta::verdane::MiniGameScreen;
using Bug = FlyCathcerMiniGameControl::Bug;
using Point = kolta::math::Point2<int>;

// One short way from (100, 400) to (150, 400), walked in half a second; the plant's mouth at (500, 100).
std::string settings(const std::string& names, int count_bugs, const std::string& levels,
                     const std::string& extra = std::string(), const std::string& want = std::string()) {
    return R"(<root><mini_games><flycathcer skip_time="0" play_list="" count_ways="1" )"
           R"(postition_bug_to_eated="500; 100" )" +
           extra + ">" + R"(<bug_way_1 count="2" bug_names=")" + names + R"(" delay="0" count_bugs=")" +
           std::to_string(count_bugs) +
           R"(" start_point_name="point_1" end_point_name="point_2">)"
           R"(<point_1 position="100; 400" dimensions="0; 0" linked_points="point_2"/>)"
           R"(<point_2 position="150; 400" dimensions="0; 0"/></bug_way_1>)"
           "<want_control " + want + " " + levels + "></want_control></flycathcer></mini_games></root>";
}

class FlyCatcherGameTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/town_screen", "town_screen");
        system().push(below);
        frame();
        game();
    }
    FlyCathcerMiniGameControl& open(const std::string& xml) {
        add_database("mini_games", xml);
        screen = std::make_shared<MiniGameScreen>(host(), "flycathcer");
        system().push(screen);
        frame();
        auto* fly = dynamic_cast<FlyCathcerMiniGameControl*>(&screen->mini_game());
        EXPECT_NE(fly, nullptr);
        return *fly;
    }
    static std::shared_ptr<Bug> first_walking(FlyCathcerMiniGameControl& fly) {
        for (const auto& bug : fly.bugs())
            if (bug->kind() == Bug::walking && bug->alive()) return bug;
        return nullptr;
    }
    static std::shared_ptr<Bug> first_flying(FlyCathcerMiniGameControl& fly) {
        for (const auto& bug : fly.bugs())
            if (bug->kind() == Bug::flying) return bug;
        return nullptr;
    }
    // Frames until the predicate holds; the seconds it took, or -1 after the limit.
    template <class F>
    float seconds_until(F done, float limit = 10.0f) {
        for (int i = 0; i < int(limit / kFrameSeconds); ++i) {
            if (done()) return float(i) * kFrameSeconds;
            frame();
        }
        return -1.0f;
    }

    // The game's own fly-catcher with the generated pictures.
    FlyCathcerMiniGameControl& open_sample() {
        sample_folder = (std::filesystem::current_path() / "fly_catcher_sample").string();
        std::string error;
        EXPECT_TRUE(kolta::verdane::write_sample_panels(sample_folder, error)) << error;
        for (const std::string& path : kolta::verdane::panel_sample_paths()) {
            if (path.find("flycatcherminigame") != std::string::npos && path.ends_with(".a3d"))
                resources.animations[path] =
                    kolta::fw::a3d::load_animation_shared(sample_folder + "/" + path, 0, textures);
        }
        return open(game_file("mini_games.xml"));
    }
    void TearDown() override {
        if (sample_folder.empty()) return;
        kolta::fw::a3d::TextureCache::instance().clear();
        resources.animations.clear();
        std::filesystem::remove_all(sample_folder);
    }
    static std::string game_file(const std::string& name) {
        std::ifstream file(std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/" + name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Clicks a walking bug of the next wanted kind (or, when wrong, of another kind) once
    // catching is on, the cooldown over and neither a caught bug nor the plant busy; true
    // when it clicked.
    bool click_a_bug(FlyCathcerMiniGameControl& fly, bool wrong = false) {
        const auto& want = fly.want();
        if (fly.catch_state() != FlyCathcerMiniGameControl::catching || fly.click_cooldown() > 0.0f ||
            want.current_level() >= int(want.levels().size()) || first_flying(fly) || fly.ridge().state() != 0)
            return false;
        const auto& level = want.levels()[std::size_t(want.current_level())];
        if (want.position() >= level.names.size()) return false;
        for (const auto& bug : fly.bugs()) {
            if (bug->kind() != Bug::walking || !bug->alive() || (bug->name() == level.names[want.position()]) == wrong)
                continue;
            const Point at = bug->get_absolute_position();
            if (at.x < 20 || at.x > 1000) continue;
            click(at.x, at.y);
            return true;
        }
        return false;
    }

    std::shared_ptr<kolta::verdane::VDBasicScreen> below;
    std::shared_ptr<MiniGameScreen> screen;
    std::string sample_folder;
    samples_fakes::PngTextures textures;
};

TEST_F(FlyCatcherGameTest, OnlyTheExactNameGetsTheFlyCatcher) {
    EXPECT_NE(dynamic_cast<FlyCathcerMiniGameControl*>(kolta::verdane::make_mini_game_control("flycathcer").get()),
              nullptr);
    EXPECT_EQ(dynamic_cast<FlyCathcerMiniGameControl*>(kolta::verdane::make_mini_game_control("flycatcher").get()),
              nullptr);
    EXPECT_EQ(dynamic_cast<FlyCathcerMiniGameControl*>(kolta::verdane::make_mini_game_control("flycathcer_2").get()),
              nullptr);
}

TEST_F(FlyCatcherGameTest, AWayWithoutDelaySpawnsOneBugAFrame) {
    auto& fly = open(settings("fly", 3, R"(count_levels="1"><level_1 count="1"/)"));
    EXPECT_EQ(fly.spawn_names(), (std::vector<std::string>{"fly", "fly", "fly"}));
    const std::size_t now = fly.bugs().size();
    ASSERT_LT(now, 3u);
    frame();
    EXPECT_EQ(fly.bugs().size(), now + 1);
    frames(5);
    EXPECT_EQ(fly.bugs().size(), 3u);
}

TEST_F(FlyCatcherGameTest, ACatchNeedsTheCursorInsideTheRadiusAndOutsideTheCooldown) {
    auto& fly = open(settings("fly", 2, R"(count_levels="1"><level_1 count="2"/)"));
    run(1.0f);
    ASSERT_EQ(fly.catch_state(), FlyCathcerMiniGameControl::catching) << "no want animation: catching at once";
    auto bug = first_walking(fly);
    ASSERT_TRUE(bug);
    const Point at = bug->get_position();
    EXPECT_FALSE(fly.offer_cursor({at.x + 9, at.y + 12}, true)) << "distance 15 is not inside";
    EXPECT_TRUE(fly.offer_cursor({at.x + 10, at.y + 11}, false)) << "14.87 counts as 14";
    EXPECT_EQ(screen->callback().cursor_mode(), "enciting");
    EXPECT_TRUE(fly.offer_cursor({at.x + 10, at.y + 11}, true));
    EXPECT_FALSE(bug->alive());
    EXPECT_EQ(fly.catch_counter(), 1);
    ASSERT_TRUE(first_flying(fly));
    EXPECT_FLOAT_EQ(fly.click_cooldown(), 1.0f);
    auto other = first_walking(fly);
    ASSERT_TRUE(other);
    EXPECT_FALSE(fly.offer_cursor(other->get_position(), true)) << "inside the cooldown";
    EXPECT_EQ(fly.catch_counter(), 1);
}

TEST_F(FlyCatcherGameTest, CaughtBugsReachThePlantOneAfterAnother) {
    auto& fly = open(settings("fly", 2, R"(count_levels="1"><level_1 count="2"/)", R"(click_delay="0")"));
    run(1.0f);
    auto first = first_walking(fly);
    ASSERT_TRUE(first && fly.offer_cursor(first->get_position(), true));
    auto flying1 = first_flying(fly);
    auto second = first_walking(fly);
    ASSERT_TRUE(second && fly.offer_cursor(second->get_position(), true));
    std::shared_ptr<Bug> flying2;
    for (const auto& bug : fly.bugs())
        if (bug->kind() == Bug::flying && bug != flying1) flying2 = bug;
    ASSERT_TRUE(flying2);
    const auto in_list = [&](const std::shared_ptr<Bug>& bug) {
        return std::find(fly.bugs().begin(), fly.bugs().end(), bug) != fly.bugs().end();
    };
    const float t1 = seconds_until([&] { return !in_list(flying1); });
    EXPECT_NEAR(t1, 2.5f, 0.03f);
    EXPECT_EQ(fly.ridge().state(), 1) << "the plant took it";
    EXPECT_EQ(fly.ridge().caught_name(), "fly");
    frame();
    EXPECT_EQ(fly.progress().value(), 1.0f) << "without a catch animation the catch ends at once";
    EXPECT_EQ(fly.ridge().state(), 2);
    EXPECT_EQ(flying1->get_parent(), nullptr) << "a bug off the list is no longer drawn";
    const float t2 = seconds_until([&] { return !in_list(flying2); });
    EXPECT_NEAR(t1 + t2, 4.5f, 0.04f);
    frame();
    auto* selecter = kolta::fw::PropertyManagerSelecter::instance();
    EXPECT_EQ(selecter->manager("mini_games")->properties("for_remove/mini_games/bug_way.00001"), nullptr)
        << "the temporary way goes with its bug";
    EXPECT_EQ(fly.progress().value(), 2.0f) << "both were the wanted bug";
}

TEST_F(FlyCatcherGameTest, NoFlightTimeArrivesAtTheNextUpdate) {
    auto& fly = open(settings("fly", 1, R"(count_levels="1"><level_1 count="1"/)",
                              R"(lenght_to_ridge="0" delay_flycathcer_anim="0")"));
    run(1.0f);
    auto bug = first_walking(fly);
    ASSERT_TRUE(bug && fly.offer_cursor(bug->get_position(), true));
    auto flying = first_flying(fly);
    ASSERT_TRUE(flying);
    EXPECT_FLOAT_EQ(flying->animation_speed(), 1.0f);
    frame();
    EXPECT_TRUE(flying->mover().finished());
}

TEST_F(FlyCatcherGameTest, TenWantedBugsCompleteAboutEightTenthsOfASecondAfterTheTenth) {
    auto& fly = open(settings("fly", 5, R"(count_levels="2"><level_1 count="5"/><level_2 count="5"/)"));
    EXPECT_EQ(fly.progress().total(), 10.0f);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(fly.want().check_caught_bug("fly"));
    EXPECT_EQ(fly.want().current_level(), 1);
    run(10.0f);
    EXPECT_FLOAT_EQ(fly.progress().shown(), 9.0f);
    EXPECT_FALSE(screen->callback().is_complete());
    EXPECT_TRUE(fly.want().check_caught_bug("fly"));
    const float took = seconds_until([&] { return screen->callback().is_complete(); });
    EXPECT_NEAR(took, 0.8f, 0.03f);
}

TEST_F(FlyCatcherGameTest, AWrongBugWindsTheBarBackAndShowsTheLevelAgain) {
    auto& fly = open(settings("fly", 5, R"(count_levels="1"><level_1 count="4"/)"));
    EXPECT_TRUE(fly.want().check_caught_bug("fly"));
    EXPECT_TRUE(fly.want().check_caught_bug("fly"));
    run(3.0f);
    EXPECT_FLOAT_EQ(fly.progress().shown(), 2.0f);
    EXPECT_FALSE(fly.want().check_caught_bug("bee"));
    EXPECT_EQ(fly.want().position(), 0u);
    EXPECT_TRUE(fly.progress().falling());
    run(1.0f);
    EXPECT_NEAR(fly.progress().shown(), 1.0f, 0.02f) << "one unit a second";
    run(1.5f);
    EXPECT_FLOAT_EQ(fly.progress().shown(), 0.0f);
}

TEST_F(FlyCatcherGameTest, TheSpeedReductionStretchesTheDisplay) {
    resources.animations["data/want"] = a3d_test::timed_animation("want", 1.0f);
    resources.animations["data/bugs/fly/move_right_down.a3d"] = a3d_test::timed_animation("fly", 1.0f);
    const auto display_time = [&](const std::string& reduce) {
        auto& fly = open(settings("fly", 1, R"(count_levels="1"><level_1 count="1" speed_reduce_per=")" + reduce +
                                                R"("/)",
                                  "", R"(want_anim_name="data/want" show_time="0.5")"));
        EXPECT_EQ(fly.catch_state(), FlyCathcerMiniGameControl::showing);
        const float took = seconds_until([&] { return fly.catch_state() == FlyCathcerMiniGameControl::catching; });
        system().pop();
        frame();
        screen.reset();
        kolta::fw::PropertyManagerSelecter::instance()->unregister_property_manager("mini_games");
        return took;
    };
    const float plain = display_time("0");
    const float slow = display_time("0.5");
    EXPECT_NEAR(plain, 1.0f, 0.05f);
    EXPECT_NEAR(slow, 2.0f * plain, 0.06f);
}

TEST_F(FlyCatcherGameTest, EmptyLevelsArePassedOverAndNoWantedBugCompletesAtOnce) {
    auto& fly = open(settings("fly", 2, R"(count_levels="2"><level_1 count="0"/><level_2 count="1"/)"));
    EXPECT_EQ(fly.progress().total(), 1.0f);
    EXPECT_TRUE(fly.want().check_caught_bug("fly"));
    EXPECT_TRUE(fly.want().check_caught_bug("fly")) << "no level left: the check holds and does nothing";
    EXPECT_EQ(fly.progress().value(), 1.0f);
    system().pop();
    frame();
    screen.reset();
    kolta::fw::PropertyManagerSelecter::instance()->unregister_property_manager("mini_games");

    auto& none = open(settings("fly", 0, R"(count_levels="0")"));
    EXPECT_EQ(none.progress().total(), 0.0f);
    frames(3);
    EXPECT_TRUE(screen->callback().is_complete() || screen->finished());
}

TEST_F(FlyCatcherGameTest, ThePlantChecksAtTheCatchLimit) {
    resources.animations["data/catch"] = a3d_test::timed_animation("catch", 2.0f);
    auto& fly = open(settings(
        "fly", 1, R"(count_levels="1"><level_1 count="1"/)",
        R"(lenght_to_ridge="0" delay_flycathcer_anim="0"><ridge_control a3d_vegetation_animation_catch="data/catch" )"
        R"(anim_speed_faster_catch="1" a3d_vegetation_animation_catch_max_play_time="0.5"/)"));
    run(1.0f);
    auto bug = first_walking(fly);
    ASSERT_TRUE(bug && fly.offer_cursor(bug->get_position(), true));
    const float taken = seconds_until([&] { return fly.ridge().state() == 1; });
    ASSERT_GE(taken, 0.0f);
    EXPECT_EQ(fly.ridge().caught_name(), "fly");
    const float checked = seconds_until([&] { return fly.ridge().state() != 1; });
    EXPECT_NEAR(checked, 0.5f, 0.03f);
    EXPECT_EQ(fly.progress().value(), 1.0f);
}

TEST_F(FlyCatcherGameTest, FCompletesOnlyInDesignMode) {
    auto& fly = open(settings("fly", 1, R"(count_levels="1"><level_1 count="1"/)"));
    kolta::fw::Input input;
    fly.process_event(kolta::fw::KeyPressEvent(input, 70));
    fly.process_event(kolta::fw::KeyPressEvent(input, 27));
    EXPECT_FALSE(screen->callback().is_complete()) << "outside design mode the keys do nothing";
    kolta::properties::PropertyValueSelecters registry;
    kolta::properties::set_property_value_selecters(&registry);
    fly.process_event(kolta::fw::KeyPressEvent(input, 27));
    EXPECT_FALSE(screen->callback().is_complete()) << "Escape with no editor open does nothing";
    fly.process_event(kolta::fw::KeyPressEvent(input, 70));
    kolta::properties::set_property_value_selecters(nullptr);
    EXPECT_TRUE(screen->callback().is_complete());
}

// Two short ways; the first way's point_1 lies at (100, 400), the second's at (300, 200).
std::string two_ways() {
    return R"(<root><mini_games><flycathcer skip_time="0" play_list="" count_ways="2" )"
           R"(postition_bug_to_eated="500; 100">)"
           R"(<bug_way_1 count="2" bug_names="fly" count_bugs="1" start_point_name="point_1" end_point_name="point_2">)"
           R"(<point_1 position="100; 400" dimensions="0; 0" linked_points="point_2"/>)"
           R"(<point_2 position="150; 400" dimensions="0; 0"/></bug_way_1>)"
           R"(<bug_way_2 count="2" bug_names="fly" count_bugs="1" start_point_name="point_1" end_point_name="point_2">)"
           R"(<point_1 position="300; 200" dimensions="0; 0" linked_points="point_2"/>)"
           R"(<point_2 position="350; 200" dimensions="0; 0"/></bug_way_2>)"
           R"(<want_control count_levels="1"><level_1 count="1"/></want_control></flycathcer></mini_games></root>)";
}

const kolta::properties::Property* way_entry(int way) {
    const auto* manager = kolta::fw::property_manager("mini_games");
    const auto* set = manager ? manager->properties("root/mini_games/flycathcer/bug_way_" + std::to_string(way)) : nullptr;
    return set ? set->own_property("edit_way") : nullptr;
}

TEST_F(FlyCatcherGameTest, OutsideDesignModeTheWaysHaveNoEditor) {
    auto& fly = open(two_ways());
    EXPECT_EQ(way_entry(1), nullptr) << "no \"edit_way\" entry is made";
    fly.edit_way(0);
    kolta::fw::Input input;
    fly.process_event(kolta::fw::KeyPressEvent(input, 27));
    ASSERT_NE(fly.way_editor(), nullptr) << "the editor opened by a call stays: Escape is a design key";
}

TEST_F(FlyCatcherGameTest, InDesignModeEachWayHasAButtonThatOpensItsEditor) {
    kolta::properties::PropertyValueSelecters registry;
    kolta::properties::set_property_value_selecters(&registry);
    auto& fly = open(two_ways());
    const std::string base = "root/mini_games/flycathcer";
    for (int way : {1, 2}) {
        const kolta::properties::Property* entry = way_entry(way);
        ASSERT_NE(entry, nullptr) << way;
        EXPECT_EQ(entry->value(), "edit_way");
        EXPECT_TRUE(entry->is_transient()) << "the button is not saved";
    }
    EXPECT_NE(dynamic_cast<kolta::fw::PositionOnWindowPropertyValueSelecter*>(
                  registry.find(base, "postition_bug_to_eated").get()),
              nullptr)
        << "the plant's mouth is picked on the window";

    EXPECT_TRUE(fly.ridge().is_editable() && fly.want().is_editable() && fly.progress().is_editable())
        << "the designer moves them on the window";

    auto button = std::dynamic_pointer_cast<kolta::properties::CustomPropertyValueSelecter>(
        registry.find(base + "/bug_way_2", "edit_way"));
    ASSERT_TRUE(button);
    button->start_select("edit_way");
    EXPECT_FALSE(button->is_selected()) << "a press hands no value back";
    EXPECT_TRUE(button->is_cancelled());
    auto* second = fly.way_editor();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->get_parent(), &fly);
    // The editor edits the second way: a press on (300, 200) takes its point_1, a press on
    // the first way's point_1 at (100, 400) takes nothing.
    kolta::fw::Input input;
    input.set_cursor_position({100, 400});
    second->process_event(kolta::fw::SelectPressEvent(input));
    EXPECT_EQ(second->selected(), "");
    input.set_cursor_position({300, 200});
    second->process_event(kolta::fw::SelectPressEvent(input));
    EXPECT_EQ(second->selected(), "point_1");
    second->process_event(kolta::fw::SelectReleaseEvent(input));

    const kolta::VitalityWatcher first_editor(second);
    std::dynamic_pointer_cast<kolta::properties::CustomPropertyValueSelecter>(registry.find(base + "/bug_way_1", "edit_way"))
        ->start_select("edit_way");
    ASSERT_NE(fly.way_editor(), nullptr);
    EXPECT_EQ(fly.way_editor()->get_parent(), &fly);
    EXPECT_FALSE(first_editor.is_alive()) << "the first way's editor replaces the second's";
    frame();
    fly.process_event(kolta::fw::KeyPressEvent(input, 27));
    EXPECT_EQ(fly.way_editor(), nullptr) << "Escape closes the editor";
    EXPECT_FALSE(screen->callback().is_complete());
    fly.process_event(kolta::fw::KeyPressEvent(input, 70));
    EXPECT_TRUE(screen->callback().is_complete()) << "F completes the game";

    system().pop();
    frame();
    screen.reset();
    button->start_select("edit_way");  // the game has gone: nothing to open
    kolta::properties::set_property_value_selecters(nullptr);
}

TEST_F(FlyCatcherGameTest, EqualKeysKeepTheirOrderAndLowerKeysDrawFirst) {
    // The ridge's key is 400 + 0 / 2; the bugs walk at y 400 with a radius of 0, so their
    // key equals it; the decorations are listed b before a, with equal keys at y 500.
    auto& fly = open(settings("fly", 1, R"(count_levels="1"><level_1 count="1"/)",
                              R"(decorations="b;;a"><ridge_control position="0; 400" dimensions="0; 0"/><bugs><fly click_radius="0"/></bugs>)"
                              R"(<decorations><b position="0; 500"/><a position="10; 500"/></decorations)"));
    run(0.2f);
    ASSERT_EQ(fly.decorations().size(), 2u) << "an empty entry makes no decoration";
    const auto order = fly.drawing_order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], static_cast<kolta::verdane::SortableObjects*>(&fly.ridge()));
    EXPECT_EQ(order[1], static_cast<kolta::verdane::SortableObjects*>(fly.bugs().front().get()))
        << "a bug whose key equals the ridge's keeps the last frame's place";
    EXPECT_EQ(order[2], static_cast<kolta::verdane::SortableObjects*>(fly.decorations()[0].get()));
    EXPECT_EQ(order[3], static_cast<kolta::verdane::SortableObjects*>(fly.decorations()[1].get()));
    run(0.2f);
    EXPECT_EQ(fly.drawing_order(), order);
}

// The game's own fly-catcher with the generated pictures, played by clicks: each time
// catching is on and the cooldown is over, the player clicks a walking bug of the next
// wanted kind, once no caught bug is on its way or in the plant. The game is won, its
// actions run once, the won game stays on show with the words saying so, and then the
// town is back on top.
TEST_F(FlyCatcherGameTest, TheSampleFlyCatcherIsWonByClicks) {
    std::vector<std::string> dispatched;
    const int id = game().action_dispatcher().subscribe(
        kolta::verdane::custom_action_type(), [&](const kolta::fw_game::logic::BaseAction& action) {
            dispatched.push_back(static_cast<const kolta::verdane::NamedAction&>(action).properties.name);
        });
    auto& fly = open_sample();
    EXPECT_EQ(fly.ways().size(), 2u);
    EXPECT_EQ(fly.spawn_names().size(), 8u);
    EXPECT_EQ(fly.progress().total(), 6.0f);
    EXPECT_GT(fly.ridge().get_dimensions().width, 0) << "the ridge takes its animation's size";
    int clicks = 0;
    for (int i = 0; i < 30000 && !screen->finished(); ++i) {
        frame();
        if (!screen->finished() && click_a_bug(fly)) ++clicks;
    }
    EXPECT_TRUE(screen->finished());
    EXPECT_TRUE(screen->callback().is_complete());
    EXPECT_FALSE(screen->skipped());
    EXPECT_GE(clicks, 6);
    EXPECT_EQ(fly.catch_counter(), clicks) << "every click caught a bug";
    EXPECT_EQ(dispatched, (std::vector<std::string>{"set_mark", "complete_task_path"}))
        << "the completion actions ran once";
    frames(3);
    EXPECT_EQ(top_name(), "mini_games_flycathcer") << "the won game stays on show";
    ASSERT_TRUE(fly.info_text());
    EXPECT_EQ(fly.info_text()->get_text(), kolta::fw::skin_text("root/mini_games/flycatcher_minigame/@won"));
    EXPECT_FLOAT_EQ(fly.progress().render()->get_time(), fly.progress().render()->play_time()) << "the bar is full";
    run(MiniGameScreen::kWonSeconds);
    EXPECT_EQ(top_name(), "town_screen");
    game().action_dispatcher().unsubscribe(id);
}

// At a level's start its wanted bugs come up in their frames one after another and stand
// together in a row between the bar and the plant, the first on the left, each frame
// holding its wanted bug, long enough to be read.
TEST_F(FlyCatcherGameTest, TheSampleLevelsWantedBugsStandInARowInTheirOrder) {
    auto& fly = open_sample();
    const auto& want = fly.want();
    const auto& names = want.levels().front().names;
    ASSERT_EQ(names.size(), 3u);
    const float together = seconds_until([&] { return want.displays().size() == names.size(); });
    ASSERT_GE(together, 0.0f) << "the wanted bugs never stood together";
    std::vector<Point> middles;
    std::size_t k = 0;
    for (const auto& display : want.displays()) {
        ASSERT_TRUE(display.bug);
        EXPECT_EQ(display.bug->animation(), fly.animation(fly.bugs_folder() + "/" + names[k++] + "/move_right_down.a3d"))
            << "the frames show the level's bugs in its order";
        middles.push_back(want.shown_at(display));
    }
    const int bar_bottom = fly.progress().get_absolute_position().y + fly.progress().get_dimensions().height;
    for (std::size_t i = 0; i < middles.size(); ++i) {
        EXPECT_GT(middles[i].y - 48, bar_bottom - 1) << "below the bar";
        EXPECT_LT(middles[i].y + 48, fly.ridge().get_absolute_position().y + 10) << "over the plant";
        EXPECT_GT(middles[i].x, 100);
        if (i > 0) {
            EXPECT_GE(middles[i].x - middles[i - 1].x, 96) << "side by side, the first on the left";
        }
    }
    const float stood = seconds_until([&] { return want.displays().size() < names.size(); });
    EXPECT_GE(stood, 3.0f) << "the whole row stands long enough to be read";
}

// The sample's bugs walk at a pace a hand follows and take a click near their picture
// (28 pixels across), so that a person who reacts in 0.8 s catches the bug aimed at.
TEST_F(FlyCatcherGameTest, TheSampleBugsWalkAtAHandsPaceAndTakeAClickNearThem) {
    auto& fly = open_sample();
    ASSERT_GE(seconds_until([&] { return fly.catch_state() == FlyCathcerMiniGameControl::catching; }, 30.0f), 0.0f);
    // One in the middle of the meadow, far from its way's ends.
    std::shared_ptr<Bug> bug;
    ASSERT_GE(seconds_until([&] {
                  for (const auto& walker : fly.bugs())
                      if (walker->kind() == Bug::walking && walker->alive() && walker->get_position().x > 250 &&
                          walker->get_position().x < 750)
                          bug = walker;
                  return bug != nullptr;
              }, 30.0f), 0.0f);
    EXPECT_GE(bug->click_radius(), 24.0f) << "a click on the bug's edge takes it";
    // Its pace over a second on the same stretch of its way.
    const Point from = bug->get_position();
    run(0.5f);
    const Point to = bug->get_position();
    const float pace = 2.0f * std::hypot(float(to.x - from.x), float(to.y - from.y));
    EXPECT_GT(pace, 20.0f) << "the bug walks";
    EXPECT_LE(pace, 70.0f) << "pixels a second";
}

// The sample's Skip works within two minutes of play; a skipped game says it was skipped,
// not that every bug was caught.
TEST_F(FlyCatcherGameTest, TheSampleSkipWorksWithinTwoMinutesAndASkippedGameSaysSo) {
    use_layout("<root><debug/></root>", "<root/>",
               R"(<root><mini_games><flycatcher_minigame text="Rules" won="All caught!" skipped="Skipped."/>)"
               "</mini_games></root>");
    auto& fly = open_sample();
    EXPECT_GT(screen->skip_total(), 0.0f);
    EXPECT_LE(screen->skip_total(), 120.0f) << "seconds of play before Skip works";
    run(screen->skip_total() + 0.1f);
    ASSERT_TRUE(screen->skip_usable());
    screen->skip();
    frames(3);
    ASSERT_TRUE(fly.info_text());
    EXPECT_EQ(fly.info_text()->get_text(), L"Skipped.");
}

// The bar fills with each right bug; a wrong one shows the plant spitting it out for a
// moment, winds the bar back and shows the level's frames again.
TEST_F(FlyCatcherGameTest, TheSampleBarFillsAndAWrongBugIsSpatOutForAllToSee) {
    auto& fly = open_sample();
    const auto& bar = fly.progress().render();
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->play_time(), 0.0f) << "a bar that can fill";
    ASSERT_GE(seconds_until([&] { return click_a_bug(fly); }, 30.0f), 0.0f);
    ASSERT_GE(seconds_until([&] { return fly.progress().shown() >= 1.0f; }, 10.0f), 0.0f);
    frame();
    EXPECT_NEAR(bar->get_time(), bar->play_time() / 6.0f, 0.01f) << "one bug of six";
    ASSERT_GE(seconds_until([&] { return click_a_bug(fly, true); }, 30.0f), 0.0f) << "no bug of another kind came";
    ASSERT_GE(seconds_until([&] { return fly.ridge().state() == 3; }, 10.0f), 0.0f);
    const float spitting = seconds_until([&] { return fly.ridge().state() != 3; });
    EXPECT_GE(spitting, 0.5f) << "the plant spits the wrong bug out where the player sees it";
    EXPECT_EQ(fly.catch_state(), FlyCathcerMiniGameControl::showing);
    EXPECT_FALSE(fly.want().displays().empty()) << "the level's frames come again";
    run(1.5f);
    EXPECT_FLOAT_EQ(fly.progress().shown(), 0.0f);
    EXPECT_FLOAT_EQ(bar->get_time(), 0.0f);
}

// Under a screen laid over it (the game menu) the game waits: nothing walks, flies or
// plays on, so that the still frame costs nothing; it goes on where it stood.
TEST_F(FlyCatcherGameTest, UnderAScreenLaidOverItTheMeadowStandsStill) {
    auto& fly = open_sample();
    ASSERT_GE(seconds_until([&] { return fly.catch_state() == FlyCathcerMiniGameControl::catching; }, 20.0f), 0.0f);
    run(1.0f);
    ASSERT_FALSE(fly.bugs().empty());
    const auto where = [&] {
        std::vector<Point> at;
        for (const auto& bug : fly.bugs()) at.push_back(bug->get_position());
        return at;
    };
    const auto before = where();
    auto over = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/over", "over");
    system().push_over(over);
    run(1.0f);
    EXPECT_EQ(where(), before) << "the bugs walk on under the screen";
    system().pop();
    run(0.5f);
    EXPECT_NE(where(), before) << "the game goes on";
}

// The sample's skip button shows its word and its charge, and takes a click once charged.
TEST_F(FlyCatcherGameTest, TheSampleSkipButtonShowsAndTakesAClickOnceCharged) {
    use_layout(R"(<root><debug mini_game_fast_skip="true"/></root>)", "<root/>",
               R"(<root><button><corner><skip label="Skip"/></corner></button></root>)");
    auto plank = std::make_shared<Fw::MemoryImage>();
    const std::vector<std::uint32_t> opaque(72 * 28, 0xFF5A6E82u);
    plank->SetBits(opaque.data(), 72, 28, true);
    resources.images["data/farm_widgets/count_back"] = plank;
    open_sample();
    auto& button = screen->skip_button();
    const auto at = button.get_absolute_position();
    const auto size = button.get_dimensions();
    EXPECT_GT(size.width, 0);
    EXPECT_LE(at.x + size.width, 1024);
    EXPECT_LE(at.y + size.height, 768);
    // The click comes once the button could be seen.
    frames(3);
    click(at.x + size.width / 2, at.y + 10);
    frames(3);
    EXPECT_TRUE(screen->skipped()) << "the click on the button skips";
}

}  // namespace

// The farm's controls of the hidden-object mini game, on the game's first mini game: the
// hint asked for too early, the skip button's charge and what a skip does, the task panel,
// the interface's buttons; and the panel of things to find by their contour.
#include "verdane/mini_games/hidden_mini_game_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game/game_screen.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_show_controller.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/controls/macos_like_panel.h"
#include "kolta/fw/web_statistics.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/mini_games/hidden_mini_game_objects.h"
#include "verdane/mini_games/hidden_mini_game_scene.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using namespace lw_engine_fakes;
using kolta::verdane::HiddenMiniGameHintGameObjectControl;

class HiddenMiniGameControlsTest : public EngineTransitionsTest {
protected:
    void SetUp() override {
        EngineTransitionsTest::SetUp();
        kolta::verdane::register_farm_factories();
        write_file("lang.xml", "<root/>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        kolta::verdane::set_screen_statistics(&statistics);
        statistics.set_enabled(true);
    }
    void TearDown() override {
        control.reset();
        if (session.game()) session.detach_game();
        session.action_dispatcher().unsubscribe(watch);
        game.reset();
        kolta::verdane::set_screen_statistics(nullptr);
        EngineTransitionsTest::TearDown();
    }
    void common(const std::string& xml) {
        write_file("controls_common.xml", xml);
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "controls_common.xml");
    }
    void enter() {
        game = std::make_shared<kolta::verdane::HiddenMiniGameGame>();
        game->set_name("hidden_object_1");
        ASSERT_TRUE(game->start_scenario(kolta::verdane::HiddenMiniGameGame::scenario_folder));
        ASSERT_TRUE(game->make_next_scene(0));
        session.attach_game(game, false);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((game->is_loading_scene() || game->next_scene() || !game->current_scene()) &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            session.update(0.05f);
        }
        scene = std::dynamic_pointer_cast<kolta::verdane::HiddenMiniGameScene>(game->current_scene());
        ASSERT_TRUE(scene);
        hint = kolta::verdane::find_game_object<kolta::verdane::HiddenMiniGameHintGameObject>(*game);
        ASSERT_TRUE(hint);
        control = std::make_shared<HiddenMiniGameHintGameObjectControl>(*hint);
        watch = session.action_dispatcher().subscribe(custom_action_action(), [this](const auto& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            const std::string* name = block.find("name");
            blocks.push_back(block.name + (name ? " " + *name : std::string()));
        });
    }
    int posted(const std::string& text) const {
        int count = 0;
        for (const auto& line : statistics.queue()) count += line.find(text) != std::string::npos;
        return count;
    }

    kolta::fw::WebStatistics statistics;
    kolta::fw_game::logic::BaseGameSession session;
    std::shared_ptr<kolta::verdane::HiddenMiniGameGame> game;
    std::shared_ptr<kolta::verdane::HiddenMiniGameScene> scene;
    std::shared_ptr<kolta::verdane::HiddenMiniGameHintGameObject> hint;
    std::shared_ptr<HiddenMiniGameHintGameObjectControl> control;
    std::vector<std::string> blocks;
    int watch = -1;
};

TEST_F(HiddenMiniGameControlsTest, AnEarlyHintShowsTheLowBatteryTextAndCostsNothing) {
    common("<root/>");
    ASSERT_NO_FATAL_FAILURE(enter());
    hint->set_energy(0.3f);
    control->on_update(0.0f);
    EXPECT_NEAR(control->hint_charge().progress(), 0.3f, 1e-5);
    control->on_hint_click();
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), "set_hint root/hints/@cant_hint_low_battery"), blocks.end());
    EXPECT_NEAR(hint->energy(), 0.3f, 1e-5) << "no charge used";
}

TEST_F(HiddenMiniGameControlsTest, TheSkipFollowsTheSceneTimerAndASkipResetsItRunsOnSkipAndPostsOnce) {
    common("<root/>");
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_FLOAT_EQ(scene->skip_time(), 60.0f) << "the sample scene's setting";
    scene->charge_skip(30.0f);
    control->on_update(0.0f);
    EXPECT_NEAR(control->skip_charge().progress(), 0.5f, 1e-5);
    control->on_skip_click();
    EXPECT_FALSE(game->skipped()) << "half a charge skips nothing";
    scene->charge_skip(30.0f);
    control->on_update(0.0f);
    ASSERT_TRUE(control->skip_charge().is_finished());
    control->on_skip_click();
    EXPECT_EQ(scene->skip_elapsed(), 0.0f);
    EXPECT_TRUE(game->skipped());
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), "execute on_skip"), blocks.end());
    EXPECT_EQ(posted("hog_engine_hidden_object_1%26action%3Dskip") + posted("hog_engine_hidden_object_1&action=skip"), 1);
}

TEST_F(HiddenMiniGameControlsTest, FastSkipFillsTheSkipFromTheFirstFrame) {
    gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_mini_game_fast_skip)> fast_skip(
        "debug/@mini_game_fast_skip", kolta::fw::settings::config_keys().debug_mini_game_fast_skip);
    common("<root/>");
    ASSERT_NO_FATAL_FAILURE(enter());
    control->on_update(0.0f);
    EXPECT_TRUE(control->skip_charge().is_finished());
}

TEST_F(HiddenMiniGameControlsTest, TheTaskPanelShowsTheLastUncompletedTaskAndBlinksANewOne) {
    common(R"(<root><common><blinking_task_panel blink_count="2" blink_delay="0.1"/></common></root>)");
    ASSERT_NO_FATAL_FAILURE(enter());
    auto tasks = kolta::verdane::find_game_object<kolta::verdane::HiddenMiniGameTaskGameObject>(*game);
    ASSERT_TRUE(tasks);
    kolta::verdane::HiddenMiniGameTasksControl panel(*tasks);
    const auto run = [&](const std::string& kind, const std::string& name) {
        kolta::fw_game::NamedProperties block(kind);
        block.parameters["name"] = name;
        session.action_dispatcher().dispatch(CustomAction(block));
    };
    panel.on_update(0.0f);
    EXPECT_EQ(panel.current_task(), "") << "no task, no text";
    run("activate_task", "water");
    run("activate_task", "weed");
    panel.on_update(0.0f);
    EXPECT_EQ(panel.current_task(), "weed");
    run("set_task_complete", "weed");
    panel.on_update(0.0f);
    EXPECT_EQ(panel.current_task(), "water") << "the last one not completed";
    bool blinked = false;
    for (int i = 0; i < 10; ++i) {
        panel.blink().on_update(0.05f);
        if (!(panel.text_color() == panel.color)) blinked = panel.text_color() == panel.color_blink;
    }
    EXPECT_TRUE(blinked) << "a new task blinks in the blink colour";
    // A completed task leaves the engine's list: the list that becomes empty shows no text.
    run("set_task_complete", "water");
    panel.on_update(0.0f);
    EXPECT_EQ(panel.current_task(), "");
    EXPECT_TRUE(panel.text().empty());
}

TEST_F(HiddenMiniGameControlsTest, TheInterfaceHasAMenuButtonAndAnInventoryButtonWhileThePanelIsClosed) {
    using kolta::fw_game::lw_engine::LWInventoryShowController;
    common("<root/>");
    ASSERT_NO_FATAL_FAILURE(enter());
    kolta::verdane::HiddenMiniGameInterfaceControl panel;
    EXPECT_FALSE(panel.menu_button()) << "nothing before a game";
    EXPECT_FALSE(panel.inventory_button());
    panel.set_game(game.get());
    ASSERT_TRUE(panel.menu_button());
    ASSERT_TRUE(panel.inventory_button());
    EXPECT_EQ(panel.menu_button()->get_parent(), &panel);
    EXPECT_EQ(panel.inventory_button()->get_parent(), &panel);

    int menus = 0;
    kolta::fw_game::logic::ActionSubscriptions watch_menu(session.action_dispatcher());
    watch_menu.subscribe(kolta::fw_game::lw_engine::want_game_menu_action(), [&](const auto&) { ++menus; });
    panel.menu_button()->set_selected(true);
    EXPECT_EQ(menus, 1) << "the menu button asks for the game menu";

    // The inventory's panel is off screen: no inventory button.
    auto inventory = kolta::verdane::find_game_object<kolta::fw_game::lw_engine::InventoryGameObject>(*game);
    ASSERT_TRUE(inventory);
    auto inventory_panel = inventory->get_control().lock();
    auto shower = inventory->get_show_controller().lock();
    ASSERT_TRUE(inventory_panel && shower);
    if (inventory_panel->get_parent()) inventory_panel->detach();
    panel.on_update(0.0f);
    EXPECT_FALSE(panel.inventory_button()->is_visible());

    // On screen and closing (or closed) it shows; opening, it fades out; closing, it fades
    // back in.
    kolta::fw::Control layer;
    layer.add_child(*inventory_panel);
    const auto settle = [&] {
        // Without an application a widget's frame is 0.01 s: past the 0.2 s fade.
        for (int i = 0; i < 40; ++i) panel.inventory_button()->get_widget()->Update();
    };
    panel.on_update(0.0f);
    settle();
    // A new panel is on its way to its closed place.
    ASSERT_EQ(shower->state(), LWInventoryShowController::closing);
    EXPECT_TRUE(panel.inventory_button()->is_visible());
    shower->show(1, 0.0f);
    ASSERT_EQ(shower->state(), LWInventoryShowController::opening);
    panel.on_update(0.0f);
    settle();
    EXPECT_FALSE(panel.inventory_button()->is_visible()) << "faded out while the panel opens";
    shower->release();
    ASSERT_EQ(shower->state(), LWInventoryShowController::closing);
    panel.on_update(0.0f);
    settle();
    EXPECT_TRUE(panel.inventory_button()->is_visible());
    inventory_panel->detach();

    panel.set_game(nullptr);
    EXPECT_FALSE(panel.menu_button());
    EXPECT_FALSE(panel.inventory_button());
}

}  // namespace

namespace {

// The farm's find-by-contour panel over two things of the hall: a dock of slots 60 high
// from (100, 600), each thing's picture (100 x 50, in colour) scaled by its longer side.
class HiddenMiniGameContourPanelTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_file("common.xml",
                   "<root><gui><necessary_objects_by_contour position=\"100; 600\" dimensions=\"400; 80\">"
                   "<mac_os_like_panel position=\"10; 10\" dimensions=\"300; 60\" start_scale=\"1\" "
                   "back_image_offset_y=\"7\"/></necessary_objects_by_contour></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_level("");
        open_scene();
        for (const char* name : {"cup", "key", "lamp"}) {
            auto item = picture_object<ItemByContourSceneObject>(name, 3, {0, 0}, filled_image(100, 50, 0xFF203040u));
            item->set_use_orig_image(true);
            scene->add_object(item);
            items[name] = item;
        }
        task = std::make_shared<kolta::verdane::HiddenMiniGameNecessaryObjectsByContourSceneObject>();
        scene->add_object(task);
        wanted.subscribe(kolta::fw_game::logic::ActionType("want_hint"), [this](const auto& action) {
            hints.push_back(std::static_pointer_cast<ItemByContourSceneObject>(
                                static_cast<const ObjectAction&>(action).object)->name());
        });
    }
    void TearDown() override {
        wanted.clear();
        task.reset();
        SceneObjectsTest::TearDown();
    }
    kolta::verdane::HiddenMiniGameNecessaryObjectsByContourControl& panel() {
        auto* made = dynamic_cast<kolta::verdane::HiddenMiniGameNecessaryObjectsByContourControl*>(task->control().get());
        EXPECT_TRUE(made) << "the farm's task makes the farm's panel";
        return *made;
    }
    // The task's frame, then the panel's and its dock's.
    void frame() {
        scene->update(0.1f);
        panel().on_update(0.1f);
        panel().panel().on_update(0.1f);
    }
    void show(const std::string& names) {
        kolta::fw_game::NamedProperties record("push_item_in_task");
        record.parameters["name"] = names;
        session.action_dispatcher().dispatch(CustomAction(record));
        frame();
        frame();
    }
    bool press(int x, int y) {
        input.set_cursor_position({x, y});
        return panel().process_event(kolta::fw::SelectPressEvent(input));
    }

    std::map<std::string, std::shared_ptr<ItemByContourSceneObject>> items;
    std::shared_ptr<kolta::verdane::HiddenMiniGameNecessaryObjectsByContourSceneObject> task;
    kolta::fw_game::logic::ActionSubscriptions wanted{session.action_dispatcher()};
    std::vector<std::string> hints;
    kolta::fw::Input input;
};

TEST_F(HiddenMiniGameContourPanelTest, TheSlotsFollowTheListAndAClickOnOneAsksForItsHint) {
    EXPECT_EQ(panel().back_image_offset_y(), 7);
    show("cup; key");
    ASSERT_EQ(panel().contours().size(), 2u);
    ASSERT_EQ(panel().slots_count(), 2u);
    EXPECT_EQ(panel().panel().controls_count(), 2);
    float x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(panel().slot_rect(1, x, y, width, height));
    EXPECT_NEAR(height, 60.0f, 1.0f) << "a slot at rest is as high as the dock";
    EXPECT_FALSE(panel().slot_rect(2, x, y, width, height));

    // A click on the second slot hints the second thing shown; beside the slots, or off
    // the panel, nothing.
    ASSERT_TRUE(panel().slot_rect(1, x, y, width, height));
    EXPECT_TRUE(press(100 + int(x + width / 2), 600 + int(y + height / 2)));
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], task->visible_item(1)->name());
    EXPECT_FALSE(press(100 + 395, 600 + 75));
    EXPECT_FALSE(press(50, 50));
    EXPECT_EQ(hints.size(), 1u);

    // A third thing shown makes a third slot.
    show("lamp");
    EXPECT_EQ(panel().slots_count(), panel().contours().size());
    EXPECT_EQ(panel().panel().controls_count(), int(panel().contours().size()));
}

TEST_F(HiddenMiniGameContourPanelTest, EachPictureIsScaledByItsLongerSideAndCentredInItsSlot) {
    show("cup");
    ASSERT_EQ(panel().slots_count(), 1u);
    float x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(panel().slot_rect(0, x, y, width, height));
    Fw::MemoryImage canvas;
    canvas.Create(400, 80);
    canvas.ClearBits();
    {
        Fw::Graphics g(&canvas);
        panel().on_draw(&g);
    }
    EXPECT_EQ(panel().drawn_contours(), 1);
    // 100 x 50 in a slot of width w: w wide, w / 2 high, a quarter of w from the slot's top.
    const auto pixel = [&](float px, float py) { return canvas.GetBits()[int(py) * 400 + int(px)]; };
    // The stretched picture may be a shade off its colour at the edges of its samples.
    const auto picture_at = [&](float px, float py) {
        const uint32_t seen = pixel(px, py);
        for (int shift : {0, 8, 16, 24})
            if (std::abs(int((seen >> shift) & 0xFF) - int((0xFF203040u >> shift) & 0xFF)) > 4) return false;
        return true;
    };
    const float drawn_height = width / 2;
    const float top = y + (height - drawn_height) / 2;
    EXPECT_TRUE(picture_at(x + width / 2, y + height / 2)) << std::hex << pixel(x + width / 2, y + height / 2);
    EXPECT_TRUE(picture_at(x + 2, top + 2));
    EXPECT_EQ(pixel(x + width / 2, top - 2), 0u) << "above the picture the slot stays empty";
    EXPECT_EQ(pixel(x + width / 2, top + drawn_height + 2), 0u);
}

}  // namespace

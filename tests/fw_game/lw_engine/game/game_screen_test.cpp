#include "fw_game/lw_engine/game/game_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/widget_manager.h"
#include "fw_game/fakes.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/actions/actions_debugger.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/engine_screen_system.h"
#include "fw_game/lw_engine/game/game_menu_screen.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/loading_progress_renderable.h"
#include "fw_game/lw_engine/game/options_screen.h"
#include "fw_game/lw_engine/game/usage_statistics.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "properties/property_manager_selecter.h"

using namespace lw_engine_fakes;
namespace logic = kolta::fw_game::logic;

namespace {

// The Quillmere3 screen system with its session's profiles in the scratch folder.
class ScratchScreenSystem : public Quillmere3ScreenSystem {
public:
    explicit ScratchScreenSystem(Fw::WidgetManager* widgets) : Quillmere3ScreenSystem(nullptr, widgets) {}
    std::shared_ptr<logic::BaseGameSession> create_session() override {
        return std::make_shared<Quillmere3GameSession>("profiles");
    }
};

class EngineGameScreenTest : public EngineGameTest {
protected:
    void SetUp() override {
        EngineGameTest::SetUp();
        // The game screen's root control reads its rectangle from the language layout.
        write_file("lang.xml", "<root/>");
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        LoadingProgressRenderable::set_pause_hook([](std::chrono::milliseconds) {});
        set_usage_statistics_hook([this](const std::string& text) { statistics.push_back(text); });
        system = std::make_unique<ScratchScreenSystem>(&widgets);
        system->init();
        game = std::make_shared<logic::BaseGame>();
        system->session()->attach_game(game, true);
        system->calculate();
        screen = dynamic_cast<Quillmere3GameScreen*>(system->game_screen().get());
        ASSERT_TRUE(screen);
        recorder = std::make_unique<ActionRecorder>(dispatcher());
    }
    void TearDown() override {
        recorder.reset();
        if (system->session()->game()) system->session()->detach_game();
        system->calculate();
        system.reset();
        set_usage_statistics_hook({});
        LoadingProgressRenderable::set_pause_hook({});
        EngineGameTest::TearDown();
    }
    logic::ActionDispatcher& dispatcher() { return system->session()->action_dispatcher(); }
    void layer(const logic::ActionType& type, int number, bool value) {
        dispatcher().dispatch(ControlLayerAction(type, number, value));
    }
    // A scene with a resources object over an empty list, attached as the current one.
    std::shared_ptr<BrevinorScene> attach_scene(const std::string& name) {
        auto scene = std::make_shared<BrevinorScene>(name);
        scene->add_object(std::make_shared<SceneResourcesObject>());
        dispatcher().dispatch(SceneAction(attach_scene_action(), scene));
        return scene;
    }

    Fw::WidgetManager widgets{nullptr};
    gui_test::ScriptedGroupLoading group_loading;
    std::unique_ptr<ScratchScreenSystem> system;
    std::shared_ptr<logic::BaseGame> game;
    Quillmere3GameScreen* screen = nullptr;
    std::unique_ptr<ActionRecorder> recorder;
    std::vector<std::string> statistics;
};

TEST_F(EngineGameScreenTest, LayerCountersHideWhileNegativeAndARestartShowsTheHeadsUpLayer) {
    layer(show_control_layer_action(), 1, false);
    layer(show_control_layer_action(), 1, false);
    layer(show_control_layer_action(), 1, true);
    EXPECT_EQ(screen->layer_show_count(1), -1);
    EXPECT_FALSE(screen->layer_control(1)->is_visible()) << "false, false, true leaves the layer hidden";
    layer(show_control_layer_action(), 1, true);
    EXPECT_TRUE(screen->layer_control(1)->is_visible());

    layer(freeze_control_layer_action(), 2, true);
    EXPECT_EQ(screen->layer_freeze_count(2), -1);
    EXPECT_FALSE(screen->layer_control(2)->is_enabled());
    layer(freeze_control_layer_action(), 2, false);
    EXPECT_TRUE(screen->layer_control(2)->is_enabled());

    layer(show_control_layer_action(), 1, false);
    dispatcher().dispatch(RestartCurrentSceneAction(false));
    EXPECT_EQ(screen->layer_show_count(1), 0);
    EXPECT_TRUE(screen->layer_control(1)->is_visible());
    EXPECT_EQ(screen->layer_show_count(7), 0) << "a layer never counted counts 0";
    layer(show_control_layer_action(), 7, false);
    EXPECT_EQ(screen->layer_show_count(7), -1) << "a layer without a control is only counted";
}

TEST_F(EngineGameScreenTest, AnIdleManagerStartsNoPauseAndTheLocationIsReported) {
    attach_scene("engine_hall");
    EXPECT_FALSE(screen->is_loading());
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"attach_scene engine_hall"})) << "no progress, no hidden layer";
    EXPECT_EQ(statistics, (std::vector<std::string>{"location&name=engine_hall"}));
}

TEST_F(EngineGameScreenTest, EscapeDuringALoadingPauseDoesNothingAndAfterItOpensTheMenu) {
    group_loading.idle = false;
    group_loading.real_progress = 0.25f;
    attach_scene("engine_hall");
    ASSERT_TRUE(screen->is_loading());
    EXPECT_FLOAT_EQ(screen->loading_renderable()->progress(), 0.25f);
    // The screen hears of the scene before the recorder does.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"add_renderable", "show_control_layer(1,0)",
                                                        "attach_scene engine_hall"}));
    EXPECT_FALSE(screen->press_key(27, false, false));
    group_loading.real_progress = 0.5f;
    screen->on_calculate();
    EXPECT_FLOAT_EQ(screen->loading_renderable()->progress(), 0.5f) << "the bar follows the manager";
    EXPECT_FALSE(screen->game_menu());

    group_loading.idle = true;
    recorder->log.clear();
    screen->on_calculate();
    EXPECT_FALSE(screen->is_loading());
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"show_control_layer(1,1)"}));
    EXPECT_TRUE(screen->press_key(27, false, false));
    EXPECT_TRUE(screen->game_menu()) << "after the pause Escape opens the game menu";
}

TEST_F(EngineGameScreenTest, LosingTheFocusDuringAPauseOpensTheMenuOnceThePauseIsOver) {
    gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().demo_debug_pause_on_lost_focus)> pause_on_lost_focus(
        "debug/@pause_on_lost_focus", kolta::fw::settings::config_keys().demo_debug_pause_on_lost_focus);
    group_loading.idle = false;
    attach_scene("engine_hall");
    dispatcher().dispatch(logic::BaseAction(logic::app_lost_focus_action()));
    EXPECT_TRUE(screen->menu_requested());
    screen->on_calculate();
    EXPECT_FALSE(screen->game_menu());
    group_loading.idle = true;
    screen->on_calculate();
    EXPECT_TRUE(screen->game_menu());
    EXPECT_FALSE(screen->menu_requested());
}

TEST_F(EngineGameScreenTest, ADetachedSceneEndsThePauseAndItsLoaderThread) {
    group_loading.idle = false;
    auto scene = attach_scene("engine_hall");
    ASSERT_TRUE(screen->is_loading());
    recorder->log.clear();
    dispatcher().dispatch(SceneAction(detach_scene_action(), scene));
    EXPECT_FALSE(screen->is_loading());
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"show_control_layer(1,1)", "detach_scene engine_hall"}));
    // A pause left running when the screen goes is ended by it.
    attach_scene("engine_garden");
    EXPECT_TRUE(screen->is_loading());
}

TEST_F(EngineGameScreenTest, TakeCameraFromNoPictureShowsTheLayerAtOnce) {
    ASSERT_TRUE(screen->interface_control()) << "the Quillmere3 screen makes the interface panel";
    EXPECT_EQ(screen->interface_control()->get_parent(), screen->layer_control(1));
    layer(show_control_layer_action(), 1, false);
    auto object = std::make_shared<LWSceneObject>("note");
    dispatcher().dispatch(ObjectAction(logic::ActionType("take_camera"), object));
    EXPECT_EQ(screen->layer_show_count(1), 0) << "no picture to fly from: layer 1 is shown at once";
    EXPECT_TRUE(screen->layer_control(1)->is_visible());
}

TEST_F(EngineGameScreenTest, KeysRunTheKeyTableOnlyWithItsSwitches) {
    ActionsByType posted(dispatcher(), {logic::ActionType("want_game_menu"), logic::ActionType("save_game"),
                                        logic::ActionType("user_defined")});
    EXPECT_FALSE(screen->press_key('S', false, false)) << "developer keys need the cheat switch";
    EXPECT_FALSE(screen->press_key('U', false, false)) << "U needs design mode";
    EXPECT_TRUE(screen->press_key(27, false, false));
    EXPECT_EQ(posted.seen.size(), 1u);
}

// The actions debugger's window as a test sees it.
struct FakeActionsDebugger : ActionsDebuggerInterface {
    void reserved() override {}
    void set_callback(kolta::fw_game::actions_debugger::ActionsDebuggerCallbackInterface* given) override {
        callback = given;
    }
    void show() override { visible = true; }
    void hide() override { visible = false; }
    void on_action(const kolta::fw_game::NamedProperties& record) override { actions.push_back(record.name); }
    void add_record_key(const std::string& key) override { keys.push_back(key); }
    bool is_visible() override { return visible; }
    kolta::fw_game::actions_debugger::ActionsDebuggerCallbackInterface* callback = nullptr;
    bool visible = false;
    std::vector<std::string> actions;
    std::vector<std::string> keys;
};

TEST_F(EngineGameScreenTest, F10LooksForTheActionsDebuggerOnlyInDesignMode) {
    reset_actions_debugger_link();
    EXPECT_FALSE(screen->press_key(0x79, false, false));
    EXPECT_FALSE(actions_debugger_library_tried()) << "a player's F10 never looks for the library";
    EXPECT_EQ(actions_debugger_link(), nullptr);
    // In design mode the link takes the debugger: F10 shows it, and again hides it.
    FakeActionsDebugger debugger;
    reset_actions_debugger_link(&debugger);
    {
        gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> design(
            "debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode);
        EXPECT_TRUE(screen->press_key(0x79, false, false));
        EXPECT_TRUE(debugger.visible);
        EXPECT_NE(debugger.callback, nullptr);
        EXPECT_EQ(debugger.keys, actions_debugger_record_keys());
        EXPECT_TRUE(screen->press_key(0x79, false, false));
        EXPECT_FALSE(debugger.visible);
        release_actions_debugger_link();
        EXPECT_EQ(debugger.callback, nullptr) << "the library is left with no callback";
    }
    reset_actions_debugger_link();
}

}  // namespace

namespace {

class EngineMenuTest : public EngineGameScreenTest {
protected:
    // The menu opened over the game screen and carried to the top; held here, as the
    // game screen drops it once it is on top again.
    std::shared_ptr<GameMenuScreen> open_menu() {
        screen->open_game_menu();
        system->calculate();
        EXPECT_TRUE(screen->game_menu());
        return screen->game_menu();
    }
    // The menu closed by its choice and the game screen on top again.
    void close_menu() {
        for (int i = 0; i < 3; ++i) system->calculate();
    }
};

TEST_F(EngineMenuTest, TheMenuPausesTheGameWhileOnTopAndEscapeOnlyResumes) {
    auto menu = open_menu();
    EXPECT_TRUE(system->is_paused());
    EXPECT_EQ(menu->buttons().size(), 3u);
    menu->on_escape();
    close_menu();
    EXPECT_EQ(menu->result(), GameMenuScreen::none);
    EXPECT_FALSE(system->is_paused());
    EXPECT_FALSE(screen->game_menu()) << "the game screen drops the menu when it is on top again";
    EXPECT_FALSE(screen->options_screen());
}

TEST_F(EngineMenuTest, OptionsCloseTheMenuAndPushTheOptionsScreen) {
    auto menu = open_menu();
    menu->on_options();
    EXPECT_EQ(menu->result(), GameMenuScreen::options);
    close_menu();
    ASSERT_TRUE(screen->options_screen());
    EXPECT_EQ(system->screens_after_commands().back(), screen->options_screen());
}

TEST_F(EngineMenuTest, SaveAndExitWritesTheSavedGameBeforeTheGameIsDetached) {
    auto& session = static_cast<BrevinorGameSession&>(*system->session());
    session.set_user(session.users().create_user(L"Ann"));
    system->session()->detach_game();
    system->calculate();
    system->session()->attach_game(sample_game(), true);
    system->calculate();
    screen = dynamic_cast<Quillmere3GameScreen*>(system->game_screen().get());
    ASSERT_TRUE(screen);
    const std::string file = session.saved_game_path(session.user());
    std::filesystem::remove(file);
    bool saved_before_detach = false;
    kolta::fw_game::logic::ActionSubscriptions watch(dispatcher());
    watch.subscribe(logic::detach_game_action(),
                    [&](const logic::BaseAction&) { saved_before_detach = std::filesystem::exists(file); });
    open_menu()->on_save_and_exit();
    close_menu();
    EXPECT_TRUE(saved_before_detach);
    EXPECT_FALSE(system->session()->game());
}

}  // namespace

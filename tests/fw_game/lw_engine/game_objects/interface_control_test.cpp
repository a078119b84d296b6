#include "fw_game/lw_engine/game_objects/interface_control.h"

#include <gtest/gtest.h>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/variants/quillmere3_game.h"
#include "kolta/fw/gui/controls/control.h"

using namespace lw_engine_fakes;
namespace logic = kolta::fw_game::logic;

namespace {

// The game's interface layer with the panel on it; "show_control_layer" shows or hides
// the layer as the game screen does.
class InterfaceControlTest : public SceneObjectsTest {
protected:
    void open(const std::string& settings = "") {
        write_file("common.xml", "<root><gui><interface " + settings + "/></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_level("");
        open_scene();
        layer = std::make_shared<kolta::fw::Control>();
        panel = std::make_shared<InterfaceControl>();
        layer->add_child(*panel);
        panel->set_game(game.get());
        watch.subscribe(show_control_layer_action(), [this](const logic::BaseAction& action) {
            const auto& change = static_cast<const ControlLayerAction&>(action);
            shows.push_back(change.value);
            layer->set_visible(change.value);
        });
    }
    void TearDown() override {
        watch.clear();
        panel.reset();
        layer.reset();
        SceneObjectsTest::TearDown();
    }
    void run(const std::string& kind, std::map<std::string, std::string> parameters) {
        kolta::fw_game::NamedProperties block(kind);
        block.parameters = std::move(parameters);
        session.action_dispatcher().dispatch(CustomAction(block));
    }
    std::shared_ptr<ShowHideInterfaceEffect> effect() const {
        return std::dynamic_pointer_cast<ShowHideInterfaceEffect>(layer->get_visibility_effect());
    }

    std::shared_ptr<kolta::fw::Control> layer;
    std::shared_ptr<InterfaceControl> panel;
    logic::ActionSubscriptions watch{session.action_dispatcher()};
    std::vector<bool> shows;
};

TEST_F(InterfaceControlTest, ASlideOf768PixelsAt1024PerSecondTakesThreeQuarters) {
    open();
    run("hide_interface", {{"instantly", "false"}});
    const auto hide = effect();
    ASSERT_TRUE(hide);
    EXPECT_TRUE(hide->is_running());
    EXPECT_EQ(hide->drawn_y(), 0) << "a hide starts in place";
    hide->update(0.5f);
    EXPECT_EQ(hide->drawn_y(), 512);
    EXPECT_FALSE(hide->is_finished());
    hide->update(0.25f);
    EXPECT_TRUE(hide->is_finished());
    EXPECT_EQ(shows, (std::vector<bool>{false}));
}

TEST_F(InterfaceControlTest, AShowDuringAHideCompletesTheHideThenSlidesInFromBelow) {
    open();
    run("hide_interface", {{"instantly", "false"}});
    const auto hide = effect();
    ASSERT_TRUE(hide);
    hide->update(0.1f);
    run("show_interface", {{"instantly", "false"}});
    EXPECT_NE(effect(), hide) << "every change starts a new slide";
    EXPECT_FALSE(hide->is_finished()) << "the old slide is dropped, not played out";
    const auto show = effect();
    ASSERT_TRUE(show);
    EXPECT_TRUE(show->showing);
    EXPECT_EQ(show->drawn_y(), 768) << "from 768 pixels below";
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));
}

TEST_F(InterfaceControlTest, InstantChangesHaveNoSlideAndMissingInstantlyIsIgnored) {
    open();
    run("hide_interface", {});
    EXPECT_TRUE(shows.empty());
    run("hide_interface", {{"instantly", "true"}});
    EXPECT_FALSE(effect());
    EXPECT_FALSE(layer->is_visible());
    run("show_interface", {{"instantly", "true"}});
    EXPECT_TRUE(layer->is_visible());
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));
}

TEST_F(InterfaceControlTest, ANonPositiveSpeedCompletesTheChangeAtOnce) {
    open("show_hide_pps=\"0\"");
    run("hide_interface", {{"instantly", "false"}});
    ASSERT_TRUE(effect());
    EXPECT_TRUE(effect()->is_finished());
    EXPECT_FALSE(layer->is_visible()) << "hidden now, not after a slide that never ends";
}

TEST_F(InterfaceControlTest, AQuillmere3GameKeepsTheStateAndANewPanelReplaysIt) {
    write_file("common.xml", "<root/>");
    write_level("");
    open_scene(std::make_shared<Quillmere3Game>());
    layer = std::make_shared<kolta::fw::Control>();
    panel = std::make_shared<InterfaceControl>();
    layer->add_child(*panel);
    panel->set_game(game.get());
    watch.subscribe(show_control_layer_action(), [this](const logic::BaseAction& action) {
        shows.push_back(static_cast<const ControlLayerAction&>(action).value);
    });
    run("hide_interface", {{"instantly", "false"}});
    run("hide_interface", {{"instantly", "true"}});
    run("show_interface", {{"instantly", "false"}});
    auto* quillmere = dynamic_cast<Quillmere3Game*>(game.get());
    ASSERT_TRUE(quillmere);
    EXPECT_EQ(quillmere->hide_interface_count(), 1);
    shows.clear();
    InterfaceControl again;
    again.set_game(game.get());
    EXPECT_EQ(shows, (std::vector<bool>{false})) << "one hide replayed";
}

TEST_F(InterfaceControlTest, TheBackgroundComesFromTheSettings) {
    open("background=\"interface/by_name_bg\" background_offset=\"4; 6\"");
    EXPECT_EQ(panel->background_name(), "interface/by_name_bg");
    EXPECT_EQ(panel->background_offset(), (kolta::math::Point2<int>{4, 6}));
}

}  // namespace

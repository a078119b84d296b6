#include "fw_game/gui/base_game_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/widget_manager.h"
#include "fw_game/fakes.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/game_objects.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"

namespace {

using namespace kolta::fw_game;
using namespace kolta::fw_game::gui;
using Journal = std::vector<std::string>;

class Handler : public logic::BaseInputHandler {
public:
    Handler(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}
    void on_cursor_move(bool processed) override {
        journal.push_back(name + " move " + std::to_string(cursor_x()) + "," + std::to_string(cursor_y()) +
                          (processed ? " processed" : ""));
    }
    void on_select_press(bool) override { journal.push_back(name + " press"); }
    void on_select_release(bool) override { journal.push_back(name + " release"); }
    std::string name;
    Journal& journal;
};

class GameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        system.init();
        game = std::make_shared<logic::BaseGame>();
        system.session()->attach_game(game, true);
        system.calculate();
        screen = system.game_screen().get();
        ASSERT_TRUE(screen);
        screen->control().set_dimensions({400, 300});
    }
    void TearDown() override {
        system.session()->detach_game();
        system.calculate();
    }
    logic::ActionDispatcher& dispatcher() { return system.session()->action_dispatcher(); }
    std::vector<kolta::fw::Control*> children(kolta::fw::Control& parent) {
        std::vector<kolta::fw::Control*> found;
        for (Fw::Widget* widget : parent.get_widget()->GetWidgets())
            if (auto* control = kolta::fw::Control::from_widget(widget)) found.push_back(control);
        return found;
    }
    void cursor(int x, int y) { system.input().set_cursor_position({x, y}); }

    Fw::WidgetManager widgets{nullptr};
    GameScreenSystem system{nullptr, &widgets};
    std::shared_ptr<logic::BaseGame> game;
    BaseGameScreen* screen = nullptr;
    Journal journal;
};

TEST_F(GameScreenTest, AttachedControlsAreOrderedByTheirValues) {
    kolta::fw::Control a, b, c, d;
    dispatcher().dispatch(logic::AttachControlAction(&a, 0, 5));
    dispatcher().dispatch(logic::AttachControlAction(&b, 0, 1));
    dispatcher().dispatch(logic::AttachControlAction(&c, 0, 5));
    EXPECT_EQ(children(*screen->render_layer(0)), (std::vector<kolta::fw::Control*>{&b, &a, &c}));
    // Again with another order value: it moves to its new place.
    dispatcher().dispatch(logic::AttachControlAction(&b, 0, 9));
    EXPECT_EQ(children(*screen->render_layer(0)), (std::vector<kolta::fw::Control*>{&a, &c, &b}));
    dispatcher().dispatch(logic::AttachControlAction(&d, 7, 0));
    EXPECT_EQ(d.get_parent(), screen->render_layer(1));
    dispatcher().dispatch(logic::AttachControlAction(&d, 1, 0));
    EXPECT_EQ(d.get_parent(), &screen->controls_layer());
    for (kolta::fw::Control* control : {&a, &b, &c, &d}) control->detach();
}

TEST_F(GameScreenTest, RenderablesGoToTheirLayerAndTimeStopsWhilePaused) {
    auto r0 = std::make_shared<fw_game_fakes::RecordingRenderable>("r0", journal);
    auto r2 = std::make_shared<fw_game_fakes::RecordingRenderable>("r2", journal);
    dispatcher().dispatch(logic::AddRenderableAction(r0, 0, 1));
    dispatcher().dispatch(logic::AddRenderableAction(r2, 2, 0));
    dispatcher().dispatch(logic::AddRenderableAction(std::make_shared<fw_game_fakes::RecordingRenderable>("r3", journal), 3, 0));
    for (int i = 0; i < 3; ++i) screen->render_layer(0)->add_time(0.01f);
    EXPECT_NEAR(screen->render_layer(0)->pending_time(), 0.03f, 1e-6f);
    screen->render_layer(0)->on_draw(nullptr);
    screen->render_layer(2)->on_draw(nullptr);
    EXPECT_EQ(journal, (Journal{"r0:update", "r2:update"}));
    EXPECT_EQ(screen->render_layer(0)->pending_time(), 0.0f);

    system.session()->action_dispatcher().dispatch(logic::BaseAction(logic::pause_action()));
    screen->render_layer(2)->add_time(0.5f);
    screen->on_calculate();
    EXPECT_FLOAT_EQ(screen->render_layer(2)->pending_time(), 0.5f);
    system.session()->action_dispatcher().dispatch(logic::BaseAction(logic::resume_action()));
}

TEST_F(GameScreenTest, InputHandlersGetCursorInputOnlyWhileTheGameRuns) {
    Handler first("first", journal);
    cursor(120, 40);
    system.dispatch_event(kolta::fw::PositionEvent(system.input(), 0, 0));
    dispatcher().dispatch(logic::InputHandlerAction(logic::attach_input_handler_action(), &first));
    EXPECT_EQ(journal, (Journal{"first move 120,40 processed"}));

    journal.clear();
    // Outside the root control a move changes nothing; a press still arrives, after a move.
    cursor(500, 10);
    system.dispatch_event(kolta::fw::PositionEvent(system.input(), 0, 0));
    EXPECT_TRUE(journal.empty());
    system.dispatch_event(kolta::fw::SelectPressEvent(system.input()));
    system.dispatch_event(kolta::fw::SelectReleaseEvent(system.input()));
    EXPECT_EQ(journal, (Journal{"first move 500,10", "first press", "first release"}));

    journal.clear();
    game->lower_run_level();
    system.dispatch_event(kolta::fw::SelectPressEvent(system.input()));
    EXPECT_TRUE(journal.empty());
    game->change_run_level(true);
    dispatcher().dispatch(logic::InputHandlerAction(logic::detach_input_handler_action(), &first));
    system.dispatch_event(kolta::fw::SelectPressEvent(system.input()));
    EXPECT_TRUE(journal.empty());
}

}  // namespace

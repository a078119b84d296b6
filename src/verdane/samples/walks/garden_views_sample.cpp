#include "verdane/samples/walks/garden_views_sample.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/hint_indicator_control.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/change_scene_renderables.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/zoom_objects.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/log_channels.h"

namespace kolta::verdane {

namespace {

using namespace fw_game::lw_engine;

constexpr const char* kPrefix = "Garden views: ";

bool fail(const char* what) {
    kolta::channels::information().stream() << kPrefix << what << '\n';
    return false;
}

void press_at(fw::Control& control, math::Point2<int> point) {
    fw::Input input;
    input.set_cursor_position(point);
    fw::SelectPressEvent press(input);
    control.process_event(press);
}

// Frames of the session until the seconds have passed, the hint indicator drawn in each.
void play_for(BrevinorGameSession& session, BrevinorGame& game, float seconds) {
    for (float played = 0; played < seconds; played += 0.02f) {
        session.update(0.02f);
        draw_hint_indicator(game);
    }
}

}  // namespace

int draw_hint_indicator(BrevinorGame& game) {
    auto hints = find_hint_object(&game);
    auto indicator = hints ? std::dynamic_pointer_cast<HintGameObjectControl>(hints->control()) : nullptr;
    if (!indicator) return -1;
    const auto size = indicator->get_dimensions();
    Fw::MemoryImage picture;
    picture.Create(std::max(size.width, 1), std::max(size.height, 1));
    Fw::Graphics graphics(&picture);
    indicator->on_draw(&graphics);
    return HintGameObjectControl::bars(hints->energy());
}

bool play_garden_views_sample(BrevinorGameSession& session, BrevinorGame& game, GardenViewsReport& report) {
    auto scene = std::dynamic_pointer_cast<BrevinorScene>(game.current_scene());
    auto handler = scene ? std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler()) : nullptr;
    auto note = scene ? find_scene_object(*scene, "note") : nullptr;
    auto hints = find_hint_object(&game);
    if (!scene || !handler || !note || !hints) return fail("the garden has no note, input handler or hint object");

    // The scene takes clicks once its loaders are idle; the note's click action opens its
    // close-up.
    // There is no game screen here: the scene's fade-in is played as the screen would play it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while ((!resources_idle() || game.is_changing_scene()) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (const auto& fade = game.show_scene_renderable()) fade->update(0.02f);
        if (const auto& change = game.change_scene_renderable()) change->update(0.02f);
        session.update(0.02f);
        draw_hint_indicator(game);
    }
    const auto at = note->position();
    handler->move_cursor(at.x + 20, at.y + 14, false);
    handler->on_select_press(false);
    handler->on_select_release(false);
    auto& zooms = scene->zoom_objects();
    report.views_open = int(zooms.open_count());
    report.hints_allowed_while_open = zooms.hints_allowed();
    const auto view = zooms.view(scene_object_key(scene->name(), "", "note_zoom"));
    if (!view) {
        const auto under = find_object_at(*scene, {at.x + 20, at.y + 14});
        kolta::channels::information().stream() << kPrefix << "a click on the note opens no close-up (" << report.views_open
                                                 << " open, " << (under ? under->name() : std::string("nothing"))
                                                 << " under the pointer, the note " << (note->is_visible() ? "shown" : "hidden")
                                                 << " in state " << note->state() << " with "
                                                 << note->current_state_actions().size() << " click actions)\n";
        return false;
    }
    const auto position = view->tooltip->get_position();
    const auto size = view->tooltip->get_dimensions();
    {
        // Drawn as the screen draws it: the veil, then the framed panel over it.
        Fw::MemoryImage screen;
        screen.Create(1024, 768);
        Fw::Graphics graphics(&screen);
        if (view->fader) view->fader->draw_at(graphics, 0, 0);
        view->tooltip->draw_at(graphics, position.x, position.y);
    }
    kolta::channels::information().stream() << kPrefix << "the note opens " << report.views_open << " close-up at "
                                             << position.x << ", " << position.y << ", " << size.width << "x"
                                             << size.height << (view->fader ? " over a veil" : "")
                                             << (view->tooltip->get_frame() ? ", framed" : "")
                                             << ", hints " << (report.hints_allowed_while_open ? "allowed" : "held back")
                                             << '\n';
    if (view->fader) press_at(*view->fader, {10, 10});
    session.update(0.02f);
    report.views_after_veil = int(zooms.open_count());
    kolta::channels::information().stream() << kPrefix << "a press on the veil closes it, " << report.views_after_veil
                                             << " close-ups open\n";

    // The charge fills again after the inventory's hints, bar by bar.
    report.bars_after_hint = draw_hint_indicator(game);
    if (report.bars_after_hint < 0) return fail("the hint object has no indicator");
    for (int step = 0; step < 4; ++step) {
        play_for(session, game, 0.35f);
        report.bars_recharged = draw_hint_indicator(game);
    }
    auto indicator = std::dynamic_pointer_cast<HintGameObjectControl>(hints->control());
    const auto origin = indicator->get_absolute_position();
    press_at(*indicator, {origin.x + 2, origin.y + 2});
    // The balloon comes up at the indicator's next update and fades in.
    indicator->on_update(0.02f);
    report.balloon_opened = indicator->balloon() && indicator->balloon()->is_shown();
    press_at(*indicator, {origin.x - 100, origin.y + 100});
    indicator->on_update(0.02f);
    return true;
}

}  // namespace kolta::verdane

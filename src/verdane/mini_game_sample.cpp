#include "verdane/mini_game_sample.h"

#include <cmath>
#include <functional>
#include <memory>

#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/brevinor_game.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/default_mini_game_scene_object.h"
#include "fw_game/lw_engine/engine_actions.h"
#include "fw_game/lw_engine/game_session.h"
#include "fw_game/lw_engine/inventory_item_lock_mini_game_scene_object.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/input.h"
#include "kolta/fw/mini_games/default_mini_game_control.h"
#include "kolta/log_channels.h"
#include "verdane/engine_scenario.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorGame;
using fw_game::lw_engine::BrevinorGameSession;
using fw_game::lw_engine::BrevinorScene;

constexpr const char* kPrefix = "Mini game sample: ";
constexpr int kMaxFrames = 400;

kolta::LogEntry say() { return kolta::channels::information().stream() << kPrefix; }

// Updates the session frame by frame until the condition holds; false after kMaxFrames.
// Without a game screen the current mini game's fades are advanced here, as the screen's
// control layer would.
bool update_until(BrevinorGameSession& session, const std::function<bool()>& done) {
    constexpr float dt = 0.02f;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (done()) return true;
        if (auto* game = dynamic_cast<BrevinorGame*>(session.game().get()))
            if (auto* scene = dynamic_cast<BrevinorScene*>(game->current_scene().get()))
                if (const auto& mini_game = scene->active_mini_game())
                    if (const auto& transition = mini_game->transition()) transition->on_update(dt);
        session.update(dt);
    }
    return done();
}

// Runs one of the hall's stored lists, as a trigger or a click would.
void execute(BrevinorGameSession& session, const char* list) {
    fw_game::NamedProperties execute("execute");
    execute.parameters["name"] = list;
    session.action_dispatcher().dispatch(fw_game::lw_engine::CustomAction(execute));
}

// The on_complete lists run as delayed actions: their mark shows at a later frame.
bool report_mark(BrevinorGameSession& session, const BrevinorGame& game, const char* mark) {
    const bool set = update_until(session, [&] { return game.has_global_mark(mark); });
    say() << "its on_complete " << (set ? "set" : "did not set") << " the mark " << mark << '\n';
    return set;
}

template <class Host>
std::shared_ptr<Host> current_host(const BrevinorScene& scene) {
    return std::dynamic_pointer_cast<Host>(scene.active_mini_game());
}

bool play_door(BrevinorGameSession& session, BrevinorGame& game, BrevinorScene& scene) {
    execute(session, "try_door");
    std::shared_ptr<fw_game::lw_engine::DefaultMiniGameSceneObject> door;
    if (!update_until(session, [&] { return (door = current_host<fw_game::lw_engine::DefaultMiniGameSceneObject>(scene)) &&
                                            door->game_control() && door->game_control()->is_visible(); })) {
        say() << "the door's placeholder does not show\n";
        return false;
    }
    auto& placeholder = *door->game_control();
    say() << "\"try_door\" shows the placeholder \"" << placeholder.caption() << "\"\n";
    fw::Input input;
    auto& button = placeholder.complete_button();
    input.set_cursor_position({button.get_position().x + 10, button.get_position().y + 10});
    button.process_event(fw::SelectPressEvent(input));
    button.process_event(fw::SelectReleaseEvent(input));
    if (!update_until(session, [&] { return !scene.active_mini_game(); })) {
        say() << "the door does not finish after \"Complete\"\n";
        return false;
    }
    say() << "the door was solved with \"Complete\"\n";
    return report_mark(session, game, "hall_door_solved");
}

bool play_lock(BrevinorGameSession& session, BrevinorGame& game, BrevinorScene& scene) {
    execute(session, "open_lock");
    std::shared_ptr<fw_game::lw_engine::InventoryItemLockMiniGameSceneObject> lock;
    if (!update_until(session, [&] {
            return (lock = current_host<fw_game::lw_engine::InventoryItemLockMiniGameSceneObject>(scene)) &&
                   lock->lock_control() && lock->lock_control()->render() &&
                   lock->lock_control()->is_visible();
        })) {
        say() << "the lock does not show (is its \"open_lock\" animation loaded?)\n";
        return false;
    }
    // Kept: the control goes with the host when the lock has opened.
    const auto render = lock->lock_control()->render();
    std::string places;
    for (const std::string& name : lock->data()->needed) places += (places.empty() ? "" : ", ") + name;
    say() << "\"open_lock\" shows the lock with the places " << places << '\n';
    for (const std::string& name : lock->data()->needed) {
        const auto at = render->animation()->get_object_position(name, render->get_time());
        const math::Point2<int> point{int(std::lround(at.x)), int(std::lround(at.y))};
        // The hand's step: an item dropped on the lock is offered to its host.
        lock->offer_item(name, point);
        say() << (lock->data()->placed.count(name) ? "placed " : "refused ") << name << " at " << point.x << ", " << point.y << '\n';
    }
    if (!lock->is_complete()) {
        say() << "the lock is not solved\n";
        return false;
    }
    if (!update_until(session, [&] { return !scene.active_mini_game(); })) {
        say() << "the lock's opening does not end\n";
        return false;
    }
    say() << "the lock opened after " << render->get_time() << " s of its animation\n";
    return report_mark(session, game, "hall_lock_open");
}

bool play(BrevinorGameSession& session) {
    auto user = session.users().load_user(L"Engine sample");
    if (!user) user = session.users().create_user(L"Engine sample");
    if (user) session.set_user(user);
    auto game = std::make_shared<BrevinorGame>();
    if (!game->start_scenario("root/lw_engine/scenario") || !game->make_next_scene(0)) {
        say() << "the scenario does not start\n";
        return false;
    }
    session.attach_game(game, false);
    session.update(0.0f);
    auto* scene = dynamic_cast<BrevinorScene*>(game->current_scene().get());
    if (!scene || !update_until(session, [&] { return game->scene_preparers().empty(); })) {
        say() << "the hall does not open\n";
        return false;
    }
    const bool played = play_door(session, *game, *scene) && play_lock(session, *game, *scene);
    session.detach_game();
    return played;
}

}  // namespace

bool play_mini_game_sample(const std::string& profiles) { return play_in_engine_session(profiles, kPrefix, play); }

}  // namespace kolta::verdane

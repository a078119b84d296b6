#include "verdane/mini_game_sample.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/brevinor_game.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/default_mini_game_scene_object.h"
#include "fw_game/lw_engine/engine_actions.h"
#include "fw_game/lw_engine/game_session.h"
#include "fw_game/lw_engine/hand_item.h"
#include "fw_game/lw_engine/inventory_game_object.h"
#include "fw_game/lw_engine/inventory_item_scene_object.h"
#include "fw_game/lw_engine/inventory_items.h"
#include "fw_game/lw_engine/scene_input_handler.h"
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

// The gem and the key lie in the hall and go into the game's inventory, as a click on
// them would; the hall's game has no inventory of its own yet.
std::shared_ptr<fw_game::lw_engine::InventoryGameObject> fill_inventory(BrevinorGame& game, BrevinorScene& scene) {
    using namespace fw_game::lw_engine;
    auto inventory = find_inventory(&game);
    if (!inventory) {
        inventory = std::make_shared<InventoryGameObject>();
        game.add_object(inventory);
    }
    for (const char* name : {"gem", "key"}) {
        if (inventory->has_item(name)) continue;
        auto object = std::make_shared<InventoryItemSceneObject>(name, 0);
        scene.add_object(object);
        inventory->add_item(std::make_shared<InventoryItemGameObject>(object));
    }
    return inventory;
}

// The player takes the item from the inventory into the hand and presses on the lock at
// the point: the lock's callback offers the held item to its host.
bool bring_item(BrevinorGameSession& session, BrevinorScene& scene,
                fw_game::lw_engine::InventoryItemLockMiniGameSceneObject& lock,
                fw_game::lw_engine::InventoryGameObject& inventory, const std::string& name,
                math::Point2<int> point) {
    using namespace fw_game::lw_engine;
    auto* handler = dynamic_cast<BrevinorSceneInputHandler*>(scene.input_handler().get());
    std::shared_ptr<InventorySlotGameObject> slot;
    for (const auto& entry : inventory.entries())
        for (const auto& item : entry)
            if (item && item->name() == name) slot = item;
    if (!handler || !slot || !lock.lock_control()) return false;
    session.action_dispatcher().dispatch(TakeItemFromInventoryAction(std::make_shared<SlotHandItem>(slot)));
    if (!handler->hand_item()) return false;
    handler->move_cursor(point.x, point.y, true);
    fw::Input input;
    input.set_cursor_position(point);
    lock.lock_control()->process_event(fw::SelectPressEvent(input));
    const bool placed = lock.data()->placed.count(name) > 0;
    say() << "the hand brings " << name << " to " << point.x << ", " << point.y << ": "
          << (placed ? "placed" : "refused") << (handler->hand_item() ? ", still in the hand" : ", the hand is empty")
          << ", the inventory " << (inventory.has_item(name) ? "still holds it" : "no longer holds it") << '\n';
    return placed;
}

bool play_lock(BrevinorGameSession& session, BrevinorGame& game, BrevinorScene& scene) {
    const auto inventory = fill_inventory(game, scene);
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
    auto place_of = [&](const std::string& name) {
        const auto at = render->animation()->get_object_position(name, render->get_time());
        return math::Point2<int>{int(std::lround(at.x)), int(std::lround(at.y))};
    };
    const std::vector<std::string> needed(lock->data()->needed.begin(), lock->data()->needed.end());
    // The first item tried on the wrong place first: the lock refuses it and it flies back.
    if (needed.size() > 1) bring_item(session, scene, *lock, *inventory, needed.front(), place_of(needed.back()));
    for (const std::string& name : needed) bring_item(session, scene, *lock, *inventory, name, place_of(name));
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

#include "verdane/samples/walks/mini_game_sample.h"

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/mini_games/default_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/inventory_item_lock_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/mini_game_callback.h"
#include "fw_game/lw_engine/mini_games/mini_game_creation.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/hand_item.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/mini_games/default_mini_game_control.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "verdane/samples/walks/engine_scenario.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorGame;
using fw_game::lw_engine::BrevinorGameSession;
using fw_game::lw_engine::BrevinorScene;

constexpr const char* kPrefix = "Mini game sample: ";
constexpr int kMaxFrames = 400;

kolta::LogEntry say() { return kolta::channels::information().stream() << kPrefix; }

// Updates the session frame by frame until the condition holds. Without a game screen the
// current mini game's fades are advanced here, as the screen's control layer would.
bool update_until(BrevinorGameSession& session, const std::function<bool()>& done) {
    return update_session_until(session, done, kMaxFrames, std::chrono::seconds(10), [&session] {
        if (auto* game = dynamic_cast<BrevinorGame*>(session.game().get()))
            if (auto* scene = dynamic_cast<BrevinorScene*>(game->current_scene().get()))
                if (const auto& mini_game = scene->active_mini_game())
                    if (const auto& transition = mini_game->transition()) transition->on_update(0.02f);
    });
}

// Runs one of the hall's stored lists, as a trigger or a click would.
void execute(BrevinorGameSession& session, const char* list) {
    fw_game::NamedProperties execute("execute");
    execute.parameters["name"] = list;
    session.action_dispatcher().dispatch(fw_game::lw_engine::CustomAction(execute));
}

// The on_complete and on_leave lists run as delayed actions: their mark shows at a later frame.
bool report_mark(BrevinorGameSession& session, const BrevinorGame& game, const char* mark,
                 const char* list = "on_complete") {
    const bool set = update_until(session, [&] { return game.has_global_mark(mark); });
    say() << "its " << list << " " << (set ? "set" : "did not set") << " the mark " << mark << '\n';
    return set;
}

template <class Host>
std::shared_ptr<Host> current_host(const BrevinorScene& scene) {
    return std::dynamic_pointer_cast<Host>(scene.active_mini_game());
}

void press_button(fw::WinPushButton& button) {
    fw::Input input;
    input.set_cursor_position({button.get_position().x + 10, button.get_position().y + 10});
    button.process_event(fw::SelectPressEvent(input));
    button.process_event(fw::SelectReleaseEvent(input));
}

std::shared_ptr<fw_game::lw_engine::DefaultMiniGameSceneObject> shown_door(BrevinorGameSession& session,
                                                                           BrevinorScene& scene) {
    std::shared_ptr<fw_game::lw_engine::DefaultMiniGameSceneObject> door;
    update_until(session, [&] {
        return (door = current_host<fw_game::lw_engine::DefaultMiniGameSceneObject>(scene)) && door->game_control() &&
               door->game_control()->is_visible();
    });
    return door && door->game_control() && door->game_control()->is_visible() ? door : nullptr;
}

void report_button(const char* label, const fw::WinPushButton& button) {
    say() << "  \"" << label << "\" at " << button.get_position().x << ", " << button.get_position().y << ", "
          << button.get_dimensions().width << " x " << button.get_dimensions().height << '\n';
}

// Every word but the ten known ones makes the placeholder; an empty name makes nothing.
void report_creation() {
    using fw_game::lw_engine::create_mini_game;
    auto kind = [](const std::shared_ptr<fw_game::logic::BaseSceneObject>& object) {
        if (!object) return "nothing";
        return dynamic_cast<fw_game::lw_engine::DefaultMiniGameSceneObject*>(object.get()) ? "the placeholder"
                                                                                           : "its own game";
    };
    say() << "create_mini_game makes " << kind(create_mini_game("pipes", "")) << " for (\"pipes\", \"\"), "
          << kind(create_mini_game("Pipes", "p")) << " for \"Pipes\", " << kind(create_mini_game("pipes ", "p"))
          << " for \"pipes \"\n";
}

// The door is left once, resumed, and solved; the lock follows it.
bool play_door(BrevinorGameSession& session, BrevinorGame& game, BrevinorScene& scene) {
    report_creation();
    execute(session, "try_door");
    auto door = shown_door(session, scene);
    if (!door) {
        say() << "the door's placeholder does not show\n";
        return false;
    }
    auto& placeholder = *door->game_control();
    say() << "\"try_door\" shows the placeholder \"" << placeholder.caption() << "\" on "
          << placeholder.get_dimensions().width << " x " << placeholder.get_dimensions().height << '\n';
    report_button("Complete", placeholder.complete_button());
    report_button("Leave", placeholder.leave_button());
    const auto& blocks = scene.skipable_blocks();
    say() << "the skip block mini_game_door is " << (blocks.is_entered("mini_game_door") ? "entered" : "not entered")
          << ", current \"" << blocks.current_block() << "\", charged "
          << int(blocks.progress("mini_game_door") * 100.0f) << "% of " << blocks.time_limit("mini_game_door")
          << " s\n";

    press_button(placeholder.leave_button());
    if (!update_until(session, [&] { return !scene.active_mini_game(); })) {
        say() << "the door does not close after \"Leave\"\n";
        return false;
    }
    say() << "the door was left with \"Leave\"; it is " << (scene.left_mini_games().count("door") ? "" : "not ")
          << "kept for resumption\n";
    report_mark(session, game, "hall_door_left", "on_leave");

    execute(session, "try_door");
    session.update(0.0f);
    const auto resumed = current_host<fw_game::lw_engine::DefaultMiniGameSceneObject>(scene);
    if (!resumed) {
        say() << "the door is not resumed\n";
        return false;
    }
    update_until(session, [&] { return resumed->transition() || resumed->control(); });
    say() << "\"try_door\" resumes " << (resumed == door ? "the same" : "a new") << " door, leaving "
          << (resumed->is_leaving() ? "set" : "reset") << ", " << (resumed->transition() ? "fading in again" : "without a fade-in")
          << '\n';
    door = shown_door(session, scene);
    if (!door) {
        say() << "the resumed door does not show\n";
        return false;
    }
    press_button(door->game_control()->complete_button());
    if (!update_until(session, [&] { return scene.active_mini_game() != door; })) {
        say() << "the door does not finish after \"Complete\"\n";
        return false;
    }
    say() << "the door was solved with \"Complete\"; "
          << (scene.active_mini_game() ? "its follower \"" + scene.active_mini_game()->name() + "\" is current"
                                       : std::string("no follower"))
          << '\n';
    return report_mark(session, game, "hall_door_solved", "on_complete");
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

// The lock's record, read back into a fresh host as a loaded game would.
void report_record(const fw_game::lw_engine::InventoryItemLockMiniGameSceneObject& lock) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        io::OStream out(&buffer);
        lock.save(out);
    }
    const std::string bytes = buffer.str();
    fw_game::lw_engine::InventoryItemLockMiniGameSceneObject loaded;
    std::stringbuf in_buffer{bytes, std::ios::in};
    io::IStream in(&in_buffer);
    loaded.load(in);
    std::string placed;
    for (const std::string& name : loaded.data()->placed) placed += (placed.empty() ? "" : ", ") + name;
    say() << "the lock's record (" << bytes.size() << " bytes) reads back " << (in.ok() ? "" : "NOT ") << "as \""
          << loaded.name() << "\" with " << (placed.empty() ? "nothing" : placed) << " placed\n";
}

// The cursor the lock's callback asks for over the point.
std::string cursor_over(fw_game::lw_engine::InventoryItemLockMiniGameSceneObject& lock, math::Point2<int> point) {
    fw::Input input;
    input.set_cursor_position(point);
    lock.lock_control()->process_event(fw::PositionEvent(input, 0, 0));
    const auto* callback = dynamic_cast<const fw_game::lw_engine::MiniGameCallback*>(lock.lock_control()->callback().get());
    return callback ? callback->current_cursor() : std::string();
}

bool play_lock(BrevinorGameSession& session, BrevinorGame& game, BrevinorScene& scene) {
    const auto inventory = fill_inventory(game, scene);
    const auto follower = scene.active_mini_game();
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
    if (follower)
        say() << "\"open_lock\" while \"" << follower->name() << "\" is current is "
              << (lock == follower ? "ignored" : "NOT ignored") << '\n';
    // Kept: the control goes with the host when the lock has opened.
    const auto render = lock->lock_control()->render();
    std::string places;
    for (const std::string& name : lock->data()->needed) places += (places.empty() ? "" : ", ") + name;
    say() << "\"open_lock\" shows the lock with the places " << places << '\n';
    say() << "the cursor over the exit strip is \"" << cursor_over(*lock, {10, 10}) << "\", below it \""
          << cursor_over(*lock, {10, 80}) << "\"\n";
    auto place_of = [&](const std::string& name) {
        const auto at = render->animation()->get_object_position(name, render->get_time());
        return math::Point2<int>{int(std::lround(at.x)), int(std::lround(at.y))};
    };
    const std::vector<std::string> needed(lock->data()->needed.begin(), lock->data()->needed.end());
    if (needed.empty()) {
        say() << "the lock has no places\n";
        return false;
    }
    const std::string& first = needed.front();
    const auto at = place_of(first);
    // Tried on the wrong place, then one pixel left of its picture (a 32-pixel picture:
    // half of it is 16), then on the right half's last column, which still hits.
    if (needed.size() > 1) bring_item(session, scene, *lock, *inventory, first, place_of(needed.back()));
    bring_item(session, scene, *lock, *inventory, first, {at.x - 16, at.y});
    bring_item(session, scene, *lock, *inventory, first, {at.x + 16, at.y});
    report_record(*lock);
    for (size_t i = 1; i < needed.size(); ++i)
        bring_item(session, scene, *lock, *inventory, needed[i], place_of(needed[i]));
    if (!lock->is_complete()) {
        say() << "the lock is not solved\n";
        return false;
    }
    if (!update_until(session, [&] { return !scene.active_mini_game(); })) {
        say() << "the lock's opening does not end\n";
        return false;
    }
    say() << "the lock opened after " << render->get_time() << " s of its animation of "
          << render->animation()->play_time() << " s\n";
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

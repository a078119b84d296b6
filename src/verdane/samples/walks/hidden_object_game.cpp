#include "verdane/samples/walks/hidden_object_game.h"

#include <memory>
#include <string>
#include <vector>

#include "fw_game/base_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/samples/start_level.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/variants/quillmere3_game.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/log_channels.h"
#include "verdane/samples/walks/engine_scenario.h"
#include "verdane/samples/walks/find_task_sample.h"
#include "verdane/samples/walks/quillmere3_inventory_sample.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorGameSession;
using fw_game::lw_engine::BrevinorScene;
using fw_game::lw_engine::Quillmere3Game;

constexpr const char* kPrefix = "Hidden-object game: ";
constexpr const char* kWalkScene = "engine_study";
constexpr int kFrames = 1500;

auto log_line() { return kolta::channels::information().stream() << kPrefix; }

BrevinorScene* current_scene(Quillmere3Game& game) { return dynamic_cast<BrevinorScene*>(game.current_scene().get()); }

// The scene is current, its objects loaded and no scene change under way.
bool scene_ready(Quillmere3Game& game) {
    return current_scene(game) && fw_game::lw_engine::resources_idle() && !game.is_loading_scene() &&
           !game.is_changing_scene();
}

// A press and release on the object's middle through the scene's input handler, as the
// game screen hands a player's click on.
bool click_on(BrevinorScene& scene, const std::string& name) {
    auto handler = std::dynamic_pointer_cast<fw_game::lw_engine::BrevinorSceneInputHandler>(scene.input_handler());
    auto object = fw_game::lw_engine::find_scene_object(scene, name);
    if (!handler || !object || !object->is_visible()) return false;
    const auto at = object->position();
    const auto size = object->dimensions();
    const int x = at.x + size.width / 2;
    const int y = at.y + size.height / 2;
    handler->move_cursor(x, y, false);
    handler->on_lb_down(false);
    handler->on_lb_up(false);
    log_line() << "clicked " << name << " at " << x << "; " << y << '\n';
    return true;
}

// A random hint over the scene: the hint dialog and the text it shows.
void show_random_hint(BrevinorGameSession& session, BrevinorScene& scene) {
    fw_game::NamedProperties hint("random_hint");
    hint.parameters["text_key_base"] = "root/hints/random_hint";
    session.action_dispatcher().dispatch(fw_game::lw_engine::CustomAction(hint));
    session.update(0.02f);
    const auto& control = scene.dialog_manager().control();
    const auto& shown = scene.dialog_manager().current_dialog();
    if (control && shown && shown->changeable_spots.texts.count("text"))
        log_line() << "a random hint shows " << shown->changeable_spots.texts.at("text") << " in "
                   << control->dialog_path() << '\n';
    else
        log_line() << "no random hint shows\n";
}

bool fail(BrevinorGameSession& session, const std::string& what) {
    log_line() << what << '\n';
    session.detach_game();
    return false;
}

bool play(BrevinorGameSession& session) {
    if (!fw_game::lw_engine::attach_start_level(session, kWalkScene, false)) return false;
    auto* game = dynamic_cast<Quillmere3Game*>(session.game().get());
    if (!game) return fail(session, "no Quillmere3 game is attached");
    int completions = 0;
    fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(fw_game::lw_engine::take_object_by_name_action(), [](const fw_game::logic::BaseAction& action) {
        const auto& taken = static_cast<const fw_game::lw_engine::ObjectAction&>(action);
        if (auto* item = dynamic_cast<fw_game::lw_engine::LWSceneObject*>(taken.object.get()))
            log_line() << "found " << item->name() << '\n';
    });
    watch.subscribe(fw_game::lw_engine::scene_complete_action(), [&](const auto&) {
        ++completions;
        log_line() << "scene_complete\n";
    });
    // Without a game screen the flights of found items and the fades are advanced here, as
    // the screen's layer would.
    std::vector<std::shared_ptr<fw_game::BaseRenderable>> renderables;
    watch.subscribe(fw_game::logic::add_renderable_action(), [&](const fw_game::logic::BaseAction& action) {
        renderables.push_back(static_cast<const fw_game::logic::AddRenderableAction&>(action).renderable);
    });
    const auto advance = [&] {
        for (size_t i = 0; i < renderables.size(); ++i) renderables[i]->update(0.02f);
        std::erase_if(renderables, [](const auto& renderable) { return renderable->is_finished(); });
    };
    if (!update_session_until(session, [&] { return scene_ready(*game) && find_task(*current_scene(*game)); }, kFrames,
                              std::chrono::seconds(10), advance))
        return fail(session, std::string(kWalkScene) + " does not open with a find task");
    BrevinorScene& scene = *current_scene(*game);
    const std::string first = scene.name();
    show_random_hint(session, scene);
    std::string last_list;
    bool clicked = false;
    // One find at a time: the first by a click on the object, the rest as "take_object".
    const auto find_next = [&] {
        advance();
        if (completions > 0 || !scene_ready(*game) || current_scene(*game) != &scene) return;
        const auto task = find_task(scene);
        if (!task) return;
        const std::string list = listed_names(*task);
        if (list != "nothing" && list != last_list) log_line() << "lists " << list << '\n';
        last_list = list;
        if (task->visible_count() == 0 || task->has_in_flight() || task->has_taken()) return;
        const std::string name = task->visible_item(0)->name();
        if (!clicked) {
            clicked = true;
            if (click_on(scene, name)) return;
        }
        fw_game::NamedProperties take("take_object");
        take.parameters["name"] = name;
        take.parameters["instantly"] = "false";
        session.action_dispatcher().dispatch(fw_game::lw_engine::CustomAction(take));
    };
    if (!update_session_until(session, [&] { return completions > 0; }, kFrames, std::chrono::seconds(20), find_next))
        return fail(session, "the scene did not complete");
    const auto second_current = [&] {
        const auto& current = game->current_scene();
        return current && current->name() != first && scene_ready(*game);
    };
    if (!update_session_until(session, second_current, kFrames, std::chrono::seconds(10), advance)) {
        const auto& current = game->current_scene();
        return fail(session, "no second scene after " + first + " (current " + (current ? current->name() : "none") +
                                 (game->is_loading_scene() ? ", loading" : "") +
                                 (game->is_changing_scene() ? ", changing" : "") +
                                 (fw_game::lw_engine::resources_idle() ? "" : ", resources busy") + ")");
    }
    log_line() << "scene_complete came " << completions << " time(s); the second scene "
               << game->current_scene()->name() << " is current\n";
    play_quillmere3_inventory_sample(session, *game);
    // The variant's game, its scenes and their handlers go through the saved-game file.
    const std::string file = session.saved_game_path(session.user());
    session.action_dispatcher().dispatch(fw_game::logic::BaseAction(fw_game::lw_engine::save_game_action()));
    session.update(0.02f);
    session.action_dispatcher().dispatch(fw_game::logic::BaseAction(fw_game::lw_engine::load_game_action()));
    session.update(0.02f);
    auto* loaded = dynamic_cast<Quillmere3Game*>(session.game().get());
    if (!loaded || loaded == game || !loaded->current_scene()) return fail(session, "not saved and loaded through " + file);
    log_line() << "saved and loaded " << file << ": a Quillmere3 game in " << loaded->current_scene()->name() << '\n';
    session.detach_game();
    return true;
}

}  // namespace

bool play_hidden_object_walk(const std::string& profiles) {
    return play_in_engine_session(profiles, kPrefix, play);
}

}  // namespace kolta::verdane

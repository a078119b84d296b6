#include "verdane/samples/walks/engine_scenario.h"

#include <chrono>
#include <exception>
#include <thread>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/logic/user.h"
#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/log_channels.h"
#include "platform/file_io.h"
#include "resources/app_paths.h"
#include "verdane/samples/walks/design_tools_sample.h"
#include "verdane/samples/walks/garden_views_sample.h"
#include "verdane/samples/walks/inventory_sample.h"
#include "verdane/samples/walks/scene_script_demo.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorGame;
using fw_game::lw_engine::BrevinorGameSession;

constexpr const char* kPrefix = "Engine scenario: ";

bool update_until(BrevinorGameSession& session, const std::function<bool()>& done) {
    return update_session_until(session, done);
}

// The pointer over the hall's vase and a click on it, handed to the scene's input handler
// as the game screen hands them on; the cursor, the press and the vase's state are logged.
void point_and_click(BrevinorGameSession& session, fw_game::logic::BaseScene& scene) {
    auto* hall = dynamic_cast<fw_game::lw_engine::BrevinorScene*>(&scene);
    auto handler = hall ? hall->input_handler() : nullptr;
    if (!handler) return;
    fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(fw_game::logic::set_cursor_action(), [](const fw_game::logic::BaseAction& action) {
        kolta::channels::information().stream()
            << kPrefix << "cursor " << static_cast<const fw_game::logic::SetCursorAction&>(action).cursor << '\n';
    });
    watch.subscribe(fw_game::lw_engine::lb_down_action(), [](const fw_game::logic::BaseAction& action) {
        const auto& object = static_cast<const fw_game::lw_engine::ObjectAction&>(action).object;
        const auto* named = dynamic_cast<const fw_game::lw_engine::LWSceneObject*>(object.get());
        kolta::channels::information().stream() << kPrefix << "pressed on " << (named ? named->name() : "nothing") << '\n';
    });
    auto vase = fw_game::lw_engine::find_scene_object(*hall, "vase");
    // The objects build their pictures once the scene's resources have loaded.
    if (!vase || !update_until(session, [&] { return vase->is_visible() && fw_game::lw_engine::resources_idle(); })) {
        kolta::channels::information().stream() << kPrefix << "the hall's vase is not shown\n";
        return;
    }
    // Over the vase's body, below its neck.
    const auto at = vase->position();
    handler->move_cursor(at.x + 32, at.y + 60, false);
    handler->on_select_press(false);
    handler->on_select_release(false);
    kolta::channels::information().stream() << kPrefix << "the vase is " << vase->state() << " after the click\n";
    handler->move_cursor(950, 300, false);
}

// The hall's lid dragged through the scene's input handler: its script takes it on the
// press, it follows the pointer and is put down on the release.
void drag_lid(BrevinorGameSession& session, fw_game::logic::BaseScene& scene) {
    auto* hall = dynamic_cast<fw_game::lw_engine::BrevinorScene*>(&scene);
    auto handler = hall ? hall->input_handler() : nullptr;
    auto lid = hall ? fw_game::lw_engine::find_scene_object(*hall, "lid") : nullptr;
    if (!handler || !lid || !update_until(session, [&] { return lid->is_visible() && hall->script_objects_size() > 0; })) {
        kolta::channels::information().stream() << kPrefix << "the hall's lid or its script is missing\n";
        return;
    }
    session.update(0.02f);
    const auto from = lid->position();
    handler->move_cursor(from.x + 10, from.y + 5, false);
    handler->on_select_press(false);
    handler->move_cursor(from.x + 110, from.y - 35, false);
    handler->on_select_release(false);
    const auto to = lid->position();
    kolta::channels::information().stream() << kPrefix << "the lid script moved the lid from " << from.x << "; "
                                            << from.y << " to " << to.x << "; " << to.y << '\n';
}

bool play(BrevinorGameSession& session) {
    const std::wstring profile = L"Engine sample";
    auto user = session.users().load_user(profile);
    if (!user) user = session.users().create_user(profile);
    if (!user) {
        kolta::channels::information().stream() << kPrefix << "no profile could be made\n";
        return false;
    }
    session.set_user(user);
    auto game = std::make_shared<BrevinorGame>();
    if (!game->start_scenario("root/lw_engine/scenario") || !game->make_next_scene(0)) {
        kolta::channels::information().stream() << kPrefix << "the scenario does not start\n";
        return false;
    }
    kolta::channels::information().stream() << kPrefix << "started, " << game->scenario_folder() << '\n';
    session.attach_game(game, false);
    session.update(0.0f);
    if (!game->current_scene()) return false;
    kolta::channels::information().stream() << kPrefix << "entered " << game->current_scene()->name() << '\n';
    update_until(session, [&] { return game->scene_preparers().empty(); });
    point_and_click(session, *game->current_scene());
    drag_lid(session, *game->current_scene());
    // Nothing to do in the hall: the hint marks the exit towards the nearest scene with something.
    if (auto hint = fw_game::lw_engine::find_hint_object(game.get())) hint->request_hint();
    kolta::channels::information().stream() << kPrefix << "global scripts running: " << game->scripts().running().size()
                                            << '\n';
    run_scene_script_demo(session, *game);

    fw_game::NamedProperties change("change_scene");
    change.parameters["name"] = "engine_garden";
    change.parameters["start_new"] = "false";
    session.action_dispatcher().dispatch(fw_game::lw_engine::CustomAction(change));
    session.update(0.02f);
    const bool threaded = game->is_loading_scene();
    if (!update_until(session, [&] { return !game->next_scene() && !game->is_loading_scene(); })) {
        kolta::channels::information().stream() << kPrefix << "the change to the garden does not end\n";
        return false;
    }
    kolta::channels::information().stream() << kPrefix << "changed scene to " << game->current_scene()->name() << (threaded ? " on the loading worker" : "")
               << '\n';
    update_until(session, [&] { return inventory_sample_ready(*game); });
    InventorySampleReport inventory;
    play_inventory_sample(*game, inventory);
    GardenViewsReport views;
    play_garden_views_sample(session, *game, views);
    play_design_tools_sample(session, *game);

    const std::string file = session.saved_game_path(user);
    session.action_dispatcher().dispatch(fw_game::logic::BaseAction(fw_game::lw_engine::save_game_action()));
    session.update(0.02f);
    if (!platform::file_exists(file)) {
        kolta::channels::information().stream() << kPrefix << "not saved to " << file << '\n';
        return false;
    }
    kolta::channels::information().stream() << kPrefix << "saved " << file << '\n';
    session.action_dispatcher().dispatch(fw_game::logic::BaseAction(fw_game::lw_engine::load_game_action()));
    session.update(0.02f);
    auto* loaded = dynamic_cast<BrevinorGame*>(session.game().get());
    if (!loaded || loaded == game.get() || !loaded->current_scene()) {
        kolta::channels::information().stream() << kPrefix << "not loaded from " << file << '\n';
        return false;
    }
    kolta::channels::information().stream() << kPrefix << "loaded " << file << ": scene " << loaded->current_scene()->name() << ", played "
               << loaded->play_time() << " s\n";
    // A designer's Ctrl+R: the scene starts again and the state editor lists its state.
    if (fw_game::lw_engine::is_design_mode())
        session.action_dispatcher().dispatch(fw_game::lw_engine::RestartCurrentSceneAction(true));
    session.detach_game();
    return true;
}

}  // namespace

bool update_session_until(BrevinorGameSession& session, const std::function<bool()>& done, int frames,
                          std::chrono::milliseconds wall, const std::function<void()>& each_frame) {
    const auto until = std::chrono::steady_clock::now() + wall;
    for (int frame = 0; !done(); ++frame) {
        if (frame >= frames) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (each_frame) each_frame();
        session.update(0.02f);
    }
    return true;
}

std::string sample_profiles_folder() { return kolta::fw::user_file_path("samples/profiles"); }

bool play_in_engine_session(const std::string& profiles, const char* prefix, bool (*play)(BrevinorGameSession&)) {
    try {
        BrevinorGameSession session(profiles.empty() ? sample_profiles_folder() : profiles);
        // The pictures and animations of hint marks, flights and close-ups.
        session.game_resources = std::make_shared<fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        return play(session);
    } catch (const std::exception& error) {
        kolta::channels::information().stream() << prefix << "failed: " << error.what() << '\n';
        return false;
    }
}

bool play_engine_scenario(const std::string& profiles) { return play_in_engine_session(profiles, kPrefix, play); }

SampleRenderables::SampleRenderables(fw_game::logic::ActionDispatcher& dispatcher)
    : watch_(dispatcher), canvas_(std::make_shared<Fw::MemoryImage>()) {
    canvas_->Create(1024, 768);
    watch_.subscribe(fw_game::logic::add_renderable_action(), [this](const fw_game::logic::BaseAction& action) {
        added_.push_back(static_cast<const fw_game::logic::AddRenderableAction&>(action).renderable);
    });
}

SampleRenderables::~SampleRenderables() = default;

void SampleRenderables::advance(float dt) {
    Fw::Graphics graphics(canvas_.get());
    // Indexed: an update may announce more.
    for (size_t i = 0; i < added_.size(); ++i) {
        const auto renderable = added_[i];
        renderable->update(dt);
        if (!renderable->is_finished()) renderable->draw(graphics);
    }
    std::erase_if(added_, [](const auto& renderable) { return renderable->is_finished(); });
}

}  // namespace kolta::verdane

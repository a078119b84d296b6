// The running side of the engine's game: the frame update, the scene change and its
// switch (direct or with a worker that waits for the scene's resources), and the
// preparation of the scenes that may come next.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "framework/fw_app_base.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/next_scene_preparer.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/objects/core/ambient_sounds.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/core/sounds_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/change_scene_renderables.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "resources/group_resource_manager.h"

namespace kolta::fw_game::lw_engine {

namespace {

bool is_done(const std::shared_ptr<BaseChangeSceneRenderable>& renderable) {
    return !renderable || renderable->is_complete() || renderable->is_finished();
}

std::shared_ptr<SceneResourcesObject> resources_of(const std::shared_ptr<logic::BaseScene>& scene) {
    auto* brevinor = dynamic_cast<BrevinorScene*>(scene.get());
    return brevinor ? brevinor->scene_resources() : nullptr;
}

bool all_loaded(const std::shared_ptr<SceneResourcesObject>& resources) {
    return resources && resources->loaded_count() == resources->total_count();
}

// The group is loaded, or the manager has nothing left to do (a resource that failed
// must not hold the switch for ever).
bool group_ready(resources::GroupResourceManager& manager, const std::string& group) {
    return manager.is_group_loaded(group) || manager.is_idle();
}

std::shared_ptr<NamedProperties> execute_block(const char* name) {
    auto block = std::make_shared<NamedProperties>("execute");
    block->parameters["name"] = name;
    return block;
}

ActionList stored_actions(const std::string& path, const std::string& manager_id) {
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    if (!registry || !registry->manager(manager_id)) return {};
    kolta::fw::FwPropertyHolder holder(path, manager_id);
    return enum_actions(holder.value("actions", ""), path, manager_id);
}

}  // namespace

void set_app_loading_mode(bool loading) {
    if (Fw::FwAppBase* app = Fw::GetApp()) app->set_loading_mode(loading);
}

void BrevinorGame::run_game_start_actions() {
    auto scene = std::dynamic_pointer_cast<BrevinorScene>(current_scene_);
    if (!scene) return;
    const std::string path = "root/scenes/" + common_scene_name() + "/stored_actions" + "/on_game_start";
    const ActionList blocks = stored_actions(path, common_scene_name());
    dispatch_custom_actions(blocks, *scene);
}

void BrevinorGame::on_update(float dt) {
    if (game_start_pending_ && current_scene_) {
        game_start_pending_ = false;
        run_game_start_actions();
    }
    play_time_ += dt;
    if (show_scene_renderable_ && is_done(show_scene_renderable_)) {
        set_app_loading_mode(false);
        show_scene_renderable_->finish();
        show_scene_renderable_.reset();
    }
    if (ambients_fade_) {
        ambients_fade_->update(dt);
        if (!ambients_fade_->has_ambients()) {
            ambients_fade_.reset();
            previous_scene_resources_.reset();
        }
    }
    for (auto it = scene_preparers_.begin(); it != scene_preparers_.end();) {
        if (!it->second->is_ready()) {
            ++it;
            continue;
        }
        if (auto scene = it->second->take()) {
            auto& visited = visited_scenes_[scene->name()];
            visited.scene = scene;
        }
        it = scene_preparers_.erase(it);
    }
    if (current_scene_ && resources_idle()) scripts_->update(dt);
    if (!loading_.load() && next_scene_ && is_done(change_scene_renderable_)) {
        action_dispatcher().dispatch(logic::SetCursorAction("normal"));
        if (show_scene_renderable_) {
            set_app_loading_mode(false);
            show_scene_renderable_->finish();
            show_scene_renderable_.reset();
        }
        if (current_scene_ && current_scene_->name() != next_scene_->name() && all_loaded(resources_of(next_scene_))) {
            start_threaded_switch();
        } else {
            switch_to_next_scene();
        }
    }
    if (change_scene_renderable_ && is_done(change_scene_renderable_)) {
        change_scene_renderable_->finish();
        change_scene_renderable_.reset();
    }
    if (survey_pending_) {
        survey_pending_ = false;
        end_play_through(true);
    } else if (scenario_complete_pending_) {
        end_play_through(false);
    }
}

void BrevinorGame::end_play_through(bool survey) {
    logic::BaseGameSession* session_now = session();
    if (!session_now) return;
    std::shared_ptr<Fw::MemoryImage> capture;
    if (!survey && Fw::GetApp()) {
        capture = std::make_shared<Fw::MemoryImage>();
        capture->Create(application_width(), application_height());
        kolta::fw::capture_screen(*capture);
    }
    auto& dispatcher = session_now->action_dispatcher();
    if (current_scene_) {
        auto old = current_scene_;
        remove_object(old.get());
        dispatcher.dispatch(SceneAction(detach_scene_action(), old));
        current_scene_.reset();
    }
    const auto game = session_now->game();
    if (survey) {
        scene_index_ = -1;
        dispatcher.dispatch(logic::BaseAction(survey_action()));
    }
    delete_session_saved_game(*session_now);
    session_now->detach_game();
    if (!survey) dispatcher.dispatch(ScenarioCompleteAction(play_time_, capture, game));
}

void BrevinorGame::switch_leave_old_scene(std::string& previous_name) {
    previous_name.clear();
    if (current_scene_) {
        if (change_scene_renderable_) {
            change_scene_renderable_->finish();
            change_scene_renderable_.reset();
        }
        ambients_fade_.reset();
        const auto* leaving = dynamic_cast<const BrevinorScene*>(current_scene_.get());
        if (SoundsSceneObject* sounds = leaving ? leaving->find_sounds_object() : nullptr) {
            ambients_fade_ = sounds->take_ambients();
            if (ambients_fade_) {
                ambients_fade_->fade_out_all(ambients_fade_out_time());
                previous_scene_resources_ = resources_of(current_scene_);
            }
        }
        previous_name = current_scene_->name();
        auto old = current_scene_;
        current_scene_ = next_scene_;
        remove_object(old.get());
        action_dispatcher().dispatch(SceneAction(detach_scene_action(), old));
        if (auto* manager = engine_group_manager()) manager->pop_current_group();
    }
    release_requested_groups();
    current_scene_ = next_scene_;
    next_scene_.reset();
    if (auto* manager = engine_group_manager()) manager->push_current_group(current_scene_->name());
    register_scene_level_file(current_scene_->name());
}

void BrevinorGame::switch_enter_new_scene(const std::string& previous_name) {
    const auto scene = current_scene_;
    const std::string name = scene->name();
    add_object(scene);
    if (const auto resources = resources_of(scene)) resources->load_all();
    auto& visited = visited_scenes_[name];
    if (!visited.scene) visited.scene = scene;
    auto* brevinor = dynamic_cast<BrevinorScene*>(scene.get());
    const auto pending = pending_custom_actions_.find(name);
    if (pending != pending_custom_actions_.end()) {
        const auto blocks = std::move(pending->second);
        pending_custom_actions_.erase(pending);
        for (const auto& block : blocks) {
            const auto delay = block->parameters.find("action_delay");
            if (delay == block->parameters.end() || std::strtof(delay->second.c_str(), nullptr) == 0.0f)
                block->parameters["action_delay"] = "-1.00";
        }
        if (brevinor) dispatch_custom_actions(blocks, *brevinor);
    }
    if (!visited.started) {
        visited.started = true;
        std::string object, dependency;
        if (brevinor && is_design_mode() && find_missing_dependency(*brevinor, object, dependency))
            show_information_message("Warning", "Dependencies not found: " + object + " -> " + dependency);
        if (brevinor) brevinor->add_delayed_action(*execute_block("on_start"), 0.0f);
    }
    if (brevinor) brevinor->add_delayed_action(*execute_block("on_visit"), 0.0f);
    no_auto_load_scenes_.erase(name);
    if (brevinor && brevinor->visit_once()) {
        no_auto_load_scenes_.insert(name);
        visited_scenes_.erase(name);
    }
    action_dispatcher().dispatch(SceneAction(attach_scene_action(), scene));
    if (!previous_name.empty() && previous_name != name && !visited_scenes_.count(previous_name))
        unregister_scene_property_manager(previous_name);
    prepare_next_scenes_resources();
    if (logic::BaseGameSession* owner = session()) save_session_game(*owner);
}

void BrevinorGame::switch_to_next_scene() {
    if (!next_scene_) return;
    std::string previous_name;
    switch_leave_old_scene(previous_name);
    if (auto* manager = engine_group_manager()) {
        const std::string group = current_scene_->name();
        manager->wait(group);
        manager->flush_waits();
        while (!group_ready(*manager, group)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    switch_enter_new_scene(previous_name);
}

void BrevinorGame::start_threaded_switch() {
    auto& dispatcher = action_dispatcher();
    set_app_loading_mode(true);
    show_scene_renderable_ = create_show_scene_renderable(current_scene_, next_scene_);
    if (show_scene_renderable_) dispatcher.dispatch(logic::AddRenderableAction(show_scene_renderable_, 2, 3));
    change_scene_effect_.clear();
    layers_hidden_ = hides_layers_while_loading();
    if (layers_hidden_) {
        for (int layer = 0; layer < 3; ++layer)
            dispatcher.dispatch(ControlLayerAction(show_control_layer_action(), layer, false));
        for (int layer = 0; layer < 3; ++layer)
            dispatcher.dispatch(ControlLayerAction(freeze_control_layer_action(), layer, true));
    }
    lower_run_level();
    loading_ = true;
    switch_leave_old_scene(loading_previous_name_);
    auto* manager = engine_group_manager();
    const std::string group = current_scene_->name();
    if (manager) {
        manager->wait(group);
        manager->flush_waits();
    }
    {
        std::lock_guard guard(worker_lock_);
        worker_stop_ = false;
    }
    logic::ActionDispatcher* target = &dispatcher;
    loading_worker_ = std::thread([this, manager, group, target] {
        std::unique_lock guard(worker_lock_);
        while (!worker_stop_ && manager && !group_ready(*manager, group))
            worker_signal_.wait_for(guard, std::chrono::milliseconds(5));
        guard.unlock();
        target->post(logic::BaseAction(scene_loaded_action()));
    });
}

void BrevinorGame::stop_loading_worker() {
    if (!loading_worker_.joinable()) return;
    {
        std::lock_guard guard(worker_lock_);
        worker_stop_ = true;
    }
    worker_signal_.notify_all();
    loading_worker_.join();
}

void BrevinorGame::finish_scene_loading() {
    if (!loading_.load()) return;
    if (loading_worker_.joinable()) loading_worker_.join();
    switch_enter_new_scene(loading_previous_name_);
    loading_tail();
}

// Showing and releasing layers nobody hid would leave the game screen's counters off.
void BrevinorGame::loading_tail() {
    if (layers_hidden_ && session()) {
        auto& dispatcher = action_dispatcher();
        for (int layer = 0; layer < 3; ++layer)
            dispatcher.dispatch(ControlLayerAction(show_control_layer_action(), layer, true));
        for (int layer = 0; layer < 3; ++layer)
            dispatcher.dispatch(ControlLayerAction(freeze_control_layer_action(), layer, false));
    }
    layers_hidden_ = false;
    loading_ = false;
    change_run_level(true);
}

std::shared_ptr<BaseChangeSceneRenderable> BrevinorGame::create_change_scene_renderable(
    const std::shared_ptr<logic::BaseScene>&, const std::shared_ptr<logic::BaseScene>&, int&, int&) {
    return nullptr;
}

std::shared_ptr<BaseChangeSceneRenderable> BrevinorGame::create_show_scene_renderable(
    const std::shared_ptr<logic::BaseScene>&, const std::shared_ptr<logic::BaseScene>&) {
    auto capture = std::make_shared<Fw::MemoryImage>();
    if (Fw::GetApp()) {
        capture->Create(application_width(), application_height());
        kolta::fw::capture_screen(*capture);
    }
    auto renderable = std::make_shared<ShowSceneRenderable>(capture, this, 1.0f, 0.5f);
    renderable->set_position(kolta::fw::get_game_area_offset());
    return renderable;
}

void BrevinorGame::request_resource_group(const std::string& name) {
    if (requested_groups_.count(name)) return;
    if (auto* manager = engine_group_manager()) manager->load_group(name, 2);
    requested_groups_.insert(name);
}

void BrevinorGame::release_requested_groups() {
    if (auto* manager = engine_group_manager())
        for (const auto& name : requested_groups_) manager->unload_group(name);
    requested_groups_.clear();
}

void collect_next_scene_names(const logic::BaseScene& scene, std::set<std::string>& names) {
    names.clear();
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    if (auto* manager = registry ? registry->manager(scene.name()) : nullptr) {
        static const std::string suffix = "change_scene";
        for (const auto& [path, set] : manager->all_properties()) {
            if (!set || path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix))
                continue;
            if (const auto* name = set->property("name")) names.insert(name->value());
        }
    }
    if (const auto* brevinor = dynamic_cast<const BrevinorScene*>(&scene)) {
        auto& exits = const_cast<BrevinorScene*>(brevinor)->exit_rects();
        std::vector<std::string> exit_names;
        exits.exit_names(exit_names);
        for (const auto& exit : exit_names) names.insert(exits.exit_to_scene(exit));
    }
}

void BrevinorGame::prepare_next_scenes_resources() {
    kolta::ProfileBlock scope("BrevinorGame::prepare_next_scenes_resources()");
    if (!current_scene_) return;
    request_resource_group(current_scene_->name());
    std::set<std::string> names;
    collect_next_scene_names(*current_scene_, names);
    for (const auto& name : names) {
        if (name.empty() || no_auto_load_scenes_.count(name)) continue;
        request_resource_group(name);
        if (scene_preparers_.count(name)) continue;
        const auto visited = visited_scenes_.find(name);
        if (visited == visited_scenes_.end()) {
            const uint32_t index = scenario_ ? scenario_->find_scene_index(name) : BrevinorGameScenario::npos;
            if (!scenario_ || index >= scenario_->scenes_count()) continue;
            auto preparer = std::make_shared<NextScenePreparer>();
            preparer->prepare(scenario_, static_cast<int32_t>(index));
            scene_preparers_[name] = preparer;
        } else {
            const auto resources = resources_of(visited->second.scene);
            if (!resources || resources->loaded_count() >= resources->total_count()) continue;
            auto preparer = std::make_shared<NextScenePreparer>();
            preparer->prepare_scene(visited->second.scene);
            scene_preparers_[name] = preparer;
        }
    }
}

}  // namespace kolta::fw_game::lw_engine

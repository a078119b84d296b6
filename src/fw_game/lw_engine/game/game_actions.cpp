// The engine game's own actions: scene completion, restart, the design marks and the
// custom kinds that change scenes, keep global marks, start global scripts and end the
// play-through.
#include <climits>

#include "framework/fw_app_base.h"
#include "fw_game/base_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/actions/actions_debugger.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/next_scene_preparer.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/game/state_editor.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/change_scene_renderables.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The bool getter: present, and true only for the exact text "true".
bool bool_parameter(const NamedProperties& block, const char* key, bool fallback, bool* present = nullptr) {
    const std::string* value = block.find(key);
    if (present) *present = value != nullptr;
    return value ? *value == "true" : fallback;
}

void reset_objects_min_deep_level(logic::ActionDispatcher& dispatcher) {
    dispatcher.dispatch(SubLayerMinPriorityAction(0, 0, INT_MIN));
}

}  // namespace

void BrevinorGame::handle_action(const logic::BaseAction& action) {
    if (action.type == scene_complete_action()) {
        if (auto* scene = dynamic_cast<BrevinorScene*>(current_scene_.get())) {
            NamedProperties block("execute");
            block.parameters["name"] = "on_complete";
            scene->add_delayed_action(block, 0.0f);
        }
    } else if (action.type == restart_current_scene_action()) {
        restart_current_scene(static_cast<const RestartCurrentSceneAction&>(action).edit_state);
    } else if (action.type == draw_marks_action()) {
        if (design_marks_renderable_) {
            design_marks_renderable_->finish();
            design_marks_renderable_.reset();
        } else if (is_design_mode()) {
            design_marks_renderable_ = std::make_shared<DesignMarksRenderable>();
            action_dispatcher().dispatch(logic::AddRenderableAction(design_marks_renderable_, 2, 0));
            // The overlay draws only where a window shows it: the log has its lines too.
            auto log = kolta::channels::information().stream();
            log << "Design marks:";
            for (const DesignMarksLine& line : design_marks_lines(this)) log << (line.gap ? " | " : " ") << line.text;
            log << '\n';
        }
    } else if (action.type == custom_action_action()) {
        handle_custom_action(static_cast<const CustomAction&>(action).block);
    }
}

void BrevinorGame::handle_custom_action(const NamedProperties& block) {
    const std::string& kind = block.name;
    const std::string* name = block.find("name");
    if (kind == "set_global_mark") {
        if (name) global_marks_.insert(*name);
    } else if (kind == "reset_global_mark") {
        if (name)
            for (const auto& item : kolta::split_semicolon_list(*name)) global_marks_.erase(item);
    } else if (kind == "start_global_script") {
        const std::string* class_name = block.find("class_name");
        if (name && !name->empty() && class_name) scripts_->add_script(*name, class_name->empty() ? *name : *class_name);
    } else if (kind == "change_scene") {
        change_scene(block);
    } else if (kind == "set_objects_min_deep_level") {
        if (const std::string* level = block.find("deep_level"))
            action_dispatcher().dispatch(SubLayerMinPriorityAction(0, 0, std::atoi(level->c_str())));
    } else if (kind == "reset_objects_min_deep_level") {
        reset_objects_min_deep_level(action_dispatcher());
    } else if (kind == "enter_music_mode") {
        if (const std::string* mode = block.find("mode")) enter_music_mode(*mode);
    } else if (kind == "remove_from_visited") {
        remove_from_visited(block);
    } else if (kind == "scenario_complete") {
        scene_index_ = -1;
        scenario_complete_pending_ = true;
    } else if (kind == "survey") {
        survey_pending_ = true;
    }
}

std::shared_ptr<logic::BaseScene> BrevinorGame::take_prepared(const std::string& name) {
    const auto found = scene_preparers_.find(name);
    if (found == scene_preparers_.end()) return nullptr;
    auto scene = found->second->take();
    scene_preparers_.erase(found);
    return scene;
}

void BrevinorGame::change_scene(const NamedProperties& block) {
    const std::string* effect_text = block.find("effect");
    const std::string effect = effect_text ? *effect_text : "default";
    if (is_changing_scene()) {
        if (is_design_mode()) show_design_message("WARNING!!!", "Попытка сменить сцену в момент эффекта смены сцены");
        return;
    }
    const std::string* name = block.find("name");
    bool has_start_new = false;
    const bool start_new = bool_parameter(block, "start_new", false, &has_start_new);
    if (!name || name->empty() || !has_start_new || !scenario_) return;
    uint32_t index = scenario_->find_scene_index(*name);
    // Without a display the design-mode question cannot be asked: the scene is not added.
    if (index >= scenario_->scenes_count()) return;
    if (start_new) {
        visited_scenes_.erase(*name);
        next_scene_ = scenario_->create_scene(index);
    } else {
        const auto visited = visited_scenes_.find(*name);
        if (visited != visited_scenes_.end()) next_scene_ = visited->second.scene;
        if (!next_scene_) next_scene_ = take_prepared(*name);
        if (!next_scene_) next_scene_ = scenario_->create_scene(index);
    }
    if (!next_scene_) return;
    change_scene_effect_ = effect;
    scene_index_ = static_cast<int32_t>(index);
    // The preparer's loaded resources go to the scene that is entered.
    if (auto prepared = take_prepared(*name); prepared && prepared != next_scene_) {
        auto* from = dynamic_cast<BrevinorScene*>(prepared.get());
        auto* to = dynamic_cast<BrevinorScene*>(next_scene_.get());
        if (from && to) {
            auto loaded = from->scene_resources();
            auto unloaded = to->scene_resources();
            if (loaded) from->remove_object(loaded.get());
            if (unloaded) to->remove_object(unloaded.get());
            if (loaded) to->insert_object(loaded, 0);
            if (unloaded) from->insert_object(unloaded, 0);
        }
    }
    set_app_loading_mode(true);
    int layer = 2, second = 0;
    change_scene_renderable_ = create_change_scene_renderable(current_scene_, next_scene_, layer, second);
    if (change_scene_renderable_)
        action_dispatcher().dispatch(logic::AddRenderableAction(change_scene_renderable_, layer, second));
}

void BrevinorGame::restart_current_scene(bool edit_state) {
    reset_objects_min_deep_level(action_dispatcher());
    if (current_scene_) visited_scenes_.erase(current_scene_->name());
    if (!scenario_ || scene_index_ < 0) return;
    next_scene_ = scenario_->create_scene(static_cast<uint32_t>(scene_index_));
    if (auto* scene = dynamic_cast<BrevinorScene*>(next_scene_.get()))
        if (const auto& resources = scene->scene_resources()) resources->load_all();
    remove_interface_objects();
    add_interface_objects();
    scripts_->clear();
    game_start_pending_ = true;
    update(0.0f);
    if (edit_state)
        if (auto* scene = dynamic_cast<BrevinorScene*>(current_scene_.get())) run_state_editor(*this, *scene);
}

void BrevinorGame::remove_from_visited(const NamedProperties& block) {
    const std::string* names_text = block.find("name");
    std::vector<std::string> names = kolta::split_semicolon_list(names_text ? *names_text : std::string());
    const bool auto_load = bool_parameter(block, "next_time_auto_load", true);
    if (names.empty()) names.push_back("current");
    const auto forget = [&](const std::string& name) {
        if (!auto_load) no_auto_load_scenes_.insert(name);
        visited_scenes_.erase(name);
    };
    for (const auto& item : names) {
        if (item.empty() || item == "current") {
            if (current_scene_) {
                visited_scenes_.erase(current_scene_->name());
                if (!auto_load) no_auto_load_scenes_.insert(current_scene_->name());
            }
        } else if (item == "all") {
            std::vector<std::string> started;
            for (const auto& [name, visited] : visited_scenes_)
                if (visited.started) started.push_back(name);
            for (const auto& name : started) forget(name);
            return;
        } else {
            const auto found = visited_scenes_.find(item);
            if (found != visited_scenes_.end() && found->second.started) forget(item);
        }
    }
}

}  // namespace kolta::fw_game::lw_engine

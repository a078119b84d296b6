// The scene's action handler: engine messages addressed to the scene and the custom kinds
// that act on its objects, scripts, sounds, mini games and action blocks.
#include "fw_game/lw_engine/scenes/scene_actions.h"

#include <cstdlib>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/trigger_scene_object.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game/usage_statistics.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"
#include "fw_game/lw_engine/objects/core/sounds_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_dialogs.h"
#include "fw_game/lw_engine/scenes/script_host.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

SoundsSceneObject* BrevinorScene::find_sounds_object() const {
    for (const auto& object : objects())
        if (auto* sounds = dynamic_cast<SoundsSceneObject*>(object.get())) return sounds;
    return nullptr;
}

namespace {

// A ";"-separated list of names; empty when the key is missing or empty.
std::vector<std::string> name_list(const NamedProperties& block, const char* key) {
    const std::string* value = block.find_non_empty(key);
    std::vector<std::string> names;
    if (!value) return names;
    for (std::string& name : kolta::split_semicolon_list(*value))
        if (!name.empty()) names.push_back(std::move(name));
    return names;
}

std::shared_ptr<ScriptSceneObject> find_script_object(const BrevinorScene& scene, const std::string& name) {
    for (const auto& object : scene.objects()) {
        auto script = std::dynamic_pointer_cast<ScriptSceneObject>(object);
        if (script && script->name() == name) return script;
    }
    return nullptr;
}

}  // namespace

SceneObjectMakers& scene_object_makers() {
    static SceneObjectMakers makers;
    return makers;
}

void BrevinorScene::handle_action(const logic::BaseAction& action) {
    // Its own actions may take the scene out of the game: it stays alive until they end.
    const auto keep_alive = game() ? logic::find_shared(game()->objects(), this) : nullptr;
    const logic::ActionType type = action.type;
    // The designer's tools exist only in design mode.
    if (is_design_mode() && handle_design_action(action)) return;
    if (type == click_material_object_action()) {
        auto object = std::dynamic_pointer_cast<MaterialSceneObject>(static_cast<const ObjectAction&>(action).object);
        if (!object) return;
        const ActionList actions = object->current_state_actions();
        dispatch_custom_actions(actions, *this);
        if (!actions.empty()) post_usage_statistics("click_object&name=" + object->name());
    } else if (type == logic::ActionType("take_object")) {
        auto object = std::dynamic_pointer_cast<TakeableSceneObject>(static_cast<const ObjectAction&>(action).object);
        if (object) dispatch_custom_actions(ActionList(object->on_take_actions()), *this);
    } else if (type == custom_action_action()) {
        handle_custom_action(static_cast<const CustomAction&>(action).block);
    }
    // "user_defined" reaches the scene and does nothing until scene scripts take it.
}

void BrevinorScene::handle_custom_action(const NamedProperties& block) {
    if (handle_scene_flow_action(*this, block) || handle_scene_dialog_action(*this, block)) return;
    const std::string& kind = block.name;
    if (kind == "lua_function") {
        const std::string* name = block.find_non_empty("name");
        SceneScriptHost* host = scene_script_host();
        std::string error;
        // A failing script function is logged; the actions around it still run.
        if (name && host && !host->call_scene_function(*name, *this, error))
            kolta::channels::error().stream() << "lua_function " << *name << " in scene " << this->name() << ": " << error
                                              << '\n';
    } else if (kind == "show_object" || kind == "hide_object") {
        show_or_hide(block, kind == "show_object");
    } else if (kind == "remove_object") {
        for (const std::string& name : name_list(block, "name"))
            if (auto object = find_renderable_scene_object(*this, name)) queue_removal(object);
    } else if (kind == "restore_object") {
        for (const std::string& name : name_list(block, "name")) {
            if (find_renderable_scene_object(*this, name)) continue;
            SceneObjectList made;
            create_scene_object(this->name(), name, made);
            for (const auto& object : made) add_object(object);
        }
    } else if (kind == "set_animation_time") {
        float time = 0;
        if (!block.find("name") || !block.get_float("time", time)) return;
        for (const std::string& name : name_list(block, "name"))
            if (auto object = find_renderable_scene_object(*this, name)) object->set_animation_time(time);
    } else if (kind == "pause_animation") {
        const std::string* name = block.find("name");
        bool pause = false;
        if (!name || !block.get_bool("pause", pause)) return;
        // One object, named literally: a list here is one name.
        if (auto object = find_renderable_scene_object(*this, *name)) object->pause_animation(pause);
    } else if (kind == "enter_skipable_block") {
        const std::string* name = block.find_non_empty("name");
        float time = 0;
        if (!block.get_float("time", time)) time = default_skipable_block_time();
        if (name) skipable_blocks_.enter(*name, time);
    } else if (kind == "leave_skipable_block") {
        if (const std::string* name = block.find_non_empty("name")) skipable_blocks_.leave(*name);
    } else if (kind == "close_skipable_block") {
        if (const std::string* name = block.find_non_empty("name")) skipable_blocks_.close(*name);
    } else if (kind == "skip_block") {
        const std::string* name = block.find_non_empty("name");
        bool forced = false;
        block.get_bool("forced", forced);
        if (name) skip_block(*name, forced);
    } else if (kind == "add_particles") {
        const std::string* object_name = block.find("obj_name");
        const std::string* particles = block.find("particles_name");
        const std::string *image = block.find("image_id"), *psi = block.find("psi");
        ParticleDescription description;
        if (!object_name || !particles || !image || !psi || !block.point("offset", description.offset)) return;
        description.image_id = *image;
        description.psi = *psi;
        if (auto object = find_renderable_scene_object(*this, *object_name)) object->add_particles(*particles, description);
    } else if (kind == "remove_particles") {
        const std::string* object_name = block.find("obj_name");
        const std::string* particles = block.find("particles_name");
        if (!object_name || !particles) return;
        if (auto object = find_renderable_scene_object(*this, *object_name)) object->remove_particles(*particles);
    } else if (kind == "set_takeable" || kind == "reset_takeable") {
        for (const std::string& name : name_list(block, "name"))
            if (auto object = find_takeable_object(*this, name)) object->set_takeable(kind == "set_takeable");
    } else if (kind == "start_script" || kind == "attach_script") {
        start_script(block);
    } else if (kind == "stop_script") {
        const std::string* name = block.find_non_empty("name");
        bool remove = false;
        if (!name || !block.get_bool("remove", remove)) return;
        auto script = find_script_object(*this, *name);
        if (!script) return;
        remove_object(script.get());
        if (!remove) stopped_scripts_[*name] = script;
    } else if (kind == "set_object_state") {
        const std::string* name = block.find_non_empty("object_name");
        const std::string* state = block.find("state_name");
        if (!name || !state) return;
        if (auto object = find_renderable_scene_object(*this, *name)) object->set_state(*state);
    } else if (kind == "play_sound") {
        if (const std::string* name = block.find_non_empty("name")) play_scene_sound(*name, *this, false);
    } else if (kind == "enable_sound_group") {
        const std::string* name = block.find("name");
        bool enable = true;
        if (!name || !block.get_bool("enable", enable)) return;
        if (auto* sounds = find_sounds_object()) sounds->enable_sound_group(*name, enable);
    } else if (kind == "set_sound_group_volume") {
        const std::string* name = block.find("name");
        float volume = 1.0f, time = 0.0f;
        if (!name || !block.get_float("volume", volume) || !block.get_float("time", time)) return;
        if (auto* sounds = find_sounds_object()) sounds->set_sound_group_volume(*name, volume, time);
    } else if (kind == "start_mini_game") {
        const std::string* type = block.find_non_empty("type");
        const std::string* name = block.find_non_empty("name");
        if (type && name) start_mini_game(*type, *name);
    } else if (kind == "drop_object") {
        const std::string* name = block.find("name");
        math::Point2<int> position;
        bool click_enabled = false;
        float time = 0;
        DropControllersHolder::Tangents tangents;
        float x_ra = 0, x_rb = 0, y_ra = 0, y_rb = 0;
        if (!name || !block.point("position", position) || !block.get_bool("click_enabled", click_enabled) ||
            !block.get_float("time", time) || !block.get_float("x_ra", x_ra) || !block.get_float("x_rb", x_rb) ||
            !block.get_float("y_ra", y_ra) || !block.get_float("y_rb", y_rb))
            return;
        tangents = {x_ra, x_rb, y_ra, y_rb};
        if (auto object = find_renderable_scene_object(*this, *name))
            drop_controllers_.drop(object, position, time, tangents, click_enabled);
    } else if (kind == "break_drop") {
        const std::string* name = block.find("name");
        if (!name) return;
        if (auto object = find_renderable_scene_object(*this, *name)) drop_controllers_.break_drop(object.get());
    } else if (kind == "rotate_object") {
        const std::string* name = block.find_non_empty("name");
        float angle = 0, time = 0;
        bool relative = false;
        math::Point2<int> centre;
        if (!name || !block.get_float("angle", angle) || !block.get_float("time", time) ||
            !block.get_bool("relative", relative) || !block.point("rotation_center", centre))
            return;
        auto object = find_renderable_scene_object(*this, *name);
        if (!object) return;
        float target = angle * 3.1415927410125732f / 180.0f;
        if (relative) target += object->angle();
        rotations_.rotate(object, target, math::Vector2<float>{float(centre.x), float(centre.y)}, time);
    } else if (kind == "set_object_cursor") {
        const std::string* cursor = block.find("cursor");
        if (!cursor) return;
        for (const std::string& name : name_list(block, "name"))
            if (auto object = find_scene_object(*this, name)) object->set_cursor(*cursor);
    } else if (kind == "show_sub_scene") {
        if (const std::string* name = block.find("name")) sub_scenes_.show_sub_scene(*name);
    } else if (kind == "zoom_object") {
        if (const std::string* object = block.find_non_empty("object"))
            zoom_objects_.zoom(scene_object_key(name(), sub_scenes_.current(), *object));
    } else if (kind == "hide_all_zoomed") {
        zoom_objects_.hide_all();
    }
    // The sound groups, the triggers, the dialogs and the hints reach the scene here and
    // are left to their own objects.
}

void BrevinorScene::show_or_hide(const NamedProperties& block, bool show) {
    std::unique_ptr<kolta::ProfileBlock> scope;
    if (show) scope = std::make_unique<kolta::ProfileBlock>("action_show_object");
    float time = 0;
    block.get_float(show ? "show_time" : "hide_time", time);
    bool remove_on_hide = false;
    if (!show) block.get_bool("remove_on_hide", remove_on_hide);
    // Items lying in a closed container stay hidden, unless the container itself shows them.
    std::vector<std::shared_ptr<ContainerSceneObject>> containers;
    const bool test_containers = show && !block.find("container_name");
    if (test_containers) {
        for (size_t i = 0; i < ordered_objects_size(); ++i)
            if (auto container = std::dynamic_pointer_cast<ContainerSceneObject>(ordered_object(i).lock()))
                containers.push_back(container);
    }
    for (const std::string& name : name_list(block, "name")) {
        auto object = find_renderable_scene_object(*this, name);
        if (!object) continue;
        if (test_containers && is_in_closed_container(containers, name)) continue;
        if (auto* owner = dynamic_cast<PhantomOwnerSceneObject*>(object.get())) {
            const size_t count = owner->phantoms().size();
            if (count == 0) continue;
            std::string names;
            for (size_t i = 0; i < count; ++i) names += (i ? "; " : "") + phantom_name(name, int(i) + 1);
            auto copy = std::make_shared<NamedProperties>(block);
            copy->parameters["name"] = names;
            dispatch_custom_actions(ActionList{copy}, *this);
            continue;
        }
        if (show)
            fade_controllers_.show(object, time);
        else
            fade_controllers_.hide(object, time, remove_on_hide);
    }
}

void BrevinorScene::start_script(const NamedProperties& block) {
    const std::string* name = block.find_non_empty("name");
    if (!name) return;
    if (auto stopped = stopped_scripts_.find(*name); stopped != stopped_scripts_.end()) {
        auto script = stopped->second;
        stopped_scripts_.erase(stopped);
        add_object(script);
        return;
    }
    const std::string* class_name = block.find("class_name");
    if (block.name == "attach_script" || !class_name || find_script_object(*this, *name)) return;
    const auto& maker = scene_object_makers().script;
    if (!maker) return;
    const auto text = [&](const char* key) {
        const std::string* value = block.find(key);
        return value ? *value : std::string();
    };
    if (auto script = maker(*name, class_name->empty() ? *name : *class_name, text("param_1"), text("param_2"),
                            text("param_3")))
        add_object(script);
}

}  // namespace kolta::fw_game::lw_engine

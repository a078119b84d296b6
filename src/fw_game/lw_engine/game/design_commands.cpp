#include "fw_game/lw_engine/game/design_commands.h"

#include "framework/image_files/image_lib.h"
#include "framework/image_files/image_png_writer.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/scene_selecters.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/inventory_chapters.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/state_editor.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "fw_game/named_properties.h"
#include "kolta/string_helpers.h"
#include "platform/file_io.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_wnd.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr size_t kNameRoom = 256;
// A prompt that keeps answering taken names ends after this many tries.
constexpr int kNameAttempts = 64;

std::string last_component(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool starts_with(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

// The visible object of the scene named by the one name below the scene's objects key.
std::shared_ptr<MaterialSceneObject> visible_object_below(const std::string& path, BrevinorScene& scene) {
    std::string name;
    if (!object_name_below(path, scene_objects_key(scene.name(), ""), &name)) return nullptr;
    auto object = find_scene_object(scene, name);
    return object && object->is_visible() ? object : nullptr;
}

std::string value_of(const properties::Properties* set, const char* name) {
    const properties::Property* property = set ? set->property(name) : nullptr;
    return property ? property->value() : std::string();
}

void add_empty_object(const std::string& path, BrevinorScene& scene) {
    if (path != scene_objects_key(scene.name(), "")) return;
    const std::string folder = scene_objects_path(scene.name(), "");
    std::string name = "empty";
    std::string file;
    for (int attempt = 0;; ++attempt) {
        if (attempt == kNameAttempts || !ask_design_text(name, kNameRoom, name)) return;
        if (!is_safe_path_component(name)) {
            show_design_message("Error", "Недопустимое имя объекта");
            continue;
        }
        file = folder + "/" + name + ".png";
        if (!platform::file_exists(file)) break;
        show_design_message("Error", "Такой объект уже существует");
    }
    ImageLib::Image pixel(1, 1);
    if (!Fw::ReplaceWithPng(pixel, file)) {
        show_design_message("Error", "Не удалось записать " + file);
        return;
    }
    reload_scene_resources(scene);
    fw::FwPropertyHolder(scene_object_key(scene.name(), "", name), scene.name()).value("object_type", "material");
    scene.action_dispatcher().dispatch(RestartCurrentSceneAction(false));
}

void insert_actions(const std::string& path, BrevinorScene& scene) {
    if (!ends_with(path, "/stored_actions")) return;
    auto* registry = fw::PropertyManagerSelecter::instance();
    if (!registry || !registry->manager(scene.name())) return;
    std::string name = "empty";
    if (!ask_design_text(name, kNameRoom, name)) return;
    // One name of a property path: it may not reach another node.
    if (!is_safe_path_component(name)) {
        show_design_message("Error", "Недопустимое имя действий");
        return;
    }
    fw::FwPropertyHolder(path + "/" + name, scene.name()).value("actions", "");
}

void test_action(const std::string& path, BrevinorScene& scene) {
    std::string manager_id;
    if (!find_property_node(path, &manager_id)) return;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return;
    const std::string parent = path.substr(0, slash);
    const std::string id = path.substr(slash + 1);
    auto* registry = fw::PropertyManagerSelecter::instance();
    properties::PropertyManager* manager = registry ? registry->manager(manager_id) : nullptr;
    const std::string actions = value_of(manager ? manager->properties(parent) : nullptr, "actions");
    const std::vector<std::string> ids = split_action_ids(actions);
    const ActionList records = enum_actions(actions, parent, manager_id);
    for (size_t i = 0; i < ids.size() && i < records.size(); ++i) {
        if (ids[i] != id || !records[i]) continue;
        fw::FwPropertyHolder(parent + "/" + id + "/else_actions", manager_id).value("actions", "");
        std::string text;
        condition_report(*records[i], &scene, text);
        show_information_message("Test action", text);
        return;
    }
}

void test_trigger(const std::string& path, BrevinorScene& scene) {
    const std::string conditions_path = path + "/conditions";
    const properties::Properties* node = find_property_node(conditions_path);
    const properties::Property* conditions = node ? node->property("conditions") : nullptr;
    if (!conditions) return;
    NamedProperties record("condition");
    record.parameters["conditions"] = conditions->value();
    record.parameters["conditions_prop_base"] = conditions_path;
    record.parameters["property_manager_id"] = scene.name();
    std::string text;
    condition_report(record, &scene, text);
    show_information_message("Test trigger", text);
}

}  // namespace

properties::Properties* find_property_node(const std::string& path, std::string* manager_id) {
    auto* registry = fw::PropertyManagerSelecter::instance();
    if (!registry) return nullptr;
    for (const std::string& id : registry->ids()) {
        properties::PropertyManager* manager = registry->manager(id);
        if (properties::Properties* set = manager ? manager->properties(path) : nullptr) {
            if (manager_id) *manager_id = id;
            return set;
        }
    }
    return nullptr;
}

bool trigger_name(const std::string& path, std::string* name) {
    static const std::string marker = "/triggers/";
    const size_t at = path.find(marker);
    if (at == std::string::npos) return false;
    const std::string rest = path.substr(at + marker.size());
    if (rest.find('/') != std::string::npos) return false;
    if (name) *name = rest;
    return true;
}

bool object_name_below(const std::string& path, const std::string& prefix, std::string* name) {
    if (path.size() <= prefix.size() + 1 || !starts_with(path, prefix) || path[prefix.size()] != '/') return false;
    const std::string rest = path.substr(prefix.size() + 1);
    if (rest.find('/') != std::string::npos) return false;
    if (name) *name = rest;
    return true;
}

void list_design_commands(const std::string& path, BrevinorScene* scene, std::vector<std::string>& commands) {
    const std::string last = last_component(path);
    if (!last.empty() && global_item_object_key(last) == path) commands.emplace_back(add_to_inventory_command);
    if (!scene) return;
    const std::string objects = scene_objects_key(scene->name(), "");
    if (path == objects) {
        commands.emplace_back(add_empty_object_command);
    } else if (!starts_with(path, objects) && ends_with(path, "/stored_actions")) {
        commands.emplace_back(insert_actions_command);
    } else if (visible_object_below(path, *scene)) {
        commands.emplace_back(create_input_mask_command);
    }
    if (trigger_name(path)) commands.emplace_back(test_trigger_command);
    const properties::Properties* node = find_property_node(path);
    if (node && node->property("action_delay")) commands.emplace_back(test_action_command);
}

void run_design_command(const std::string& command, const std::string& path, BrevinorScene* scene) {
    if (!scene) return;
    if (command == add_to_inventory_command) {
        const std::string name = last_component(path);
        if (name.empty() || global_item_object_key(name) != path) return;
        auto add = std::make_shared<NamedProperties>("add_global_inventory_item");
        add->parameters["name"] = name;
        dispatch_custom_actions(ActionList{add}, *scene);
    } else if (command == create_input_mask_command) {
        if (auto object = visible_object_below(path, *scene))
            scene->action_dispatcher().dispatch(ObjectAction(create_input_mask_action(), object));
    } else if (command == test_trigger_command) {
        if (trigger_name(path)) test_trigger(path, *scene);
    } else if (command == test_action_command) {
        test_action(path, *scene);
    } else if (command == insert_actions_command) {
        insert_actions(path, *scene);
    } else if (command == add_empty_object_command) {
        add_empty_object(path, *scene);
    }
}

bool condition_report(const NamedProperties& record, BrevinorScene* scene, std::string& text) {
    NamedProperties copy = record;
    if (action_active(copy, scene)) {
        text = "Active";
        return true;
    }
    const std::string* conditions = record.find("conditions");
    if (!conditions) {
        text.clear();
        return false;
    }
    text = "Not Active:";
    for (const std::string& id : split_action_ids(*conditions)) {
        copy.parameters["conditions"] = id;
        text += "\n" + id + ": " + (action_active(copy, scene) ? "+" : "-");
    }
    return false;
}

void reload_scene_resources(BrevinorScene& scene) {
    if (const std::shared_ptr<SceneResourcesObject> old = scene.scene_resources()) scene.remove_object(old.get());
    scene.insert_object(std::make_shared<SceneResourcesObject>(), 0);
}

void register_design_commands(bool on) {
    static int registration = 0;
    if (registration) {
        fw::property_wnd().unregister_commands(registration);
        registration = 0;
    }
    if (!on || !is_design_mode()) return;
    registration = fw::property_wnd().register_commands(
        [](const std::string& path, std::vector<std::string>& commands) {
            list_design_commands(path, played_scene().get(), commands);
        },
        [](const std::string& command, const std::string& path) {
            run_design_command(command, path, played_scene().get());
        });
}

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/actions/scene_selecters.h"

#include <set>

#include "framework/paks/pak_interface.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/app.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/lua_scripts_selecter.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/mini_games/mini_game_creation.h"
#include "fw_game/lw_engine/objects/tasks/circles_scene_object.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw_helpers/files.h"
#include "platform/find_files.h"
#include "resources/app.h"

namespace kolta::fw_game::lw_engine {

namespace {
constexpr const char* kCursorsPrefix = "cursors/";

template <class Kind>
void names_in_object_order(const BrevinorScene& scene, std::vector<std::string>& names) {
    for (const auto& object : scene.objects())
        if (const auto* kind = dynamic_cast<const Kind*>(object.get())) names.push_back(kind->name());
}

template <class Kind>
void names_in_deep_order(const BrevinorScene& scene, std::vector<std::string>& names) {
    for (size_t i = 0; i < scene.ordered_objects_size(); ++i) {
        const std::shared_ptr<MaterialSceneObject> object = scene.ordered_object(i).lock();
        if (const auto* kind = dynamic_cast<const Kind*>(object.get())) names.push_back(kind->name());
    }
}
}  // namespace

std::shared_ptr<BrevinorScene> played_scene() {
    auto* app = dynamic_cast<gui::App*>(fw::studio_app());
    gui::GameScreenSystem* screens = app ? app->game_screen_system() : nullptr;
    if (!screens || !screens->session()) return nullptr;
    return current_scene_of(screens->session()->game().get());
}

SceneListPropertyValueSelecter::SceneListPropertyValueSelecter(SceneSource source)
    : source_(source ? std::move(source) : SceneSource(played_scene)) {}

std::shared_ptr<BrevinorScene> SceneListPropertyValueSelecter::scene() const { return source_(); }

int SceneListPropertyValueSelecter::item_count() const {
    names_.clear();
    fill(names_);
    return int(names_.size());
}

const char* SceneListPropertyValueSelecter::item(int index) const {
    if (index < 0 || size_t(index) >= names_.size()) return nullptr;
    return names_[size_t(index)].c_str();
}

SceneObjectsPropertyValueSelecter::SceneObjectsPropertyValueSelecter(bool option1, bool option2, bool option3,
                                                                     SceneSource source)
    : SceneListPropertyValueSelecter(std::move(source)), option1_(option1), option2_(option2), option3_(option3) {}

void SceneObjectsPropertyValueSelecter::fill(std::vector<std::string>& names) const {
    if (const std::shared_ptr<BrevinorScene> current = scene()) collect_names(*current, names);
}

void RenderableSceneObjectsPropertyValueSelecter::collect_names(const BrevinorScene& scene,
                                                               std::vector<std::string>& names) const {
    names_in_object_order<RenderableSceneObject>(scene, names);
}

void MaterialSceneObjectsPropertyValueSelecter::collect_names(const BrevinorScene& scene,
                                                             std::vector<std::string>& names) const {
    names_in_deep_order<MaterialSceneObject>(scene, names);
}

void CirclesSceneObjectsPropertyValueSelecter::collect_names(const BrevinorScene& scene,
                                                            std::vector<std::string>& names) const {
    names_in_object_order<CirclesSceneObject>(scene, names);
}

void ContainersSceneObjectsPropertyValueSelecter::collect_names(const BrevinorScene& scene,
                                                               std::vector<std::string>& names) const {
    names_in_deep_order<ContainerSceneObject>(scene, names);
}

std::vector<std::string> CursorsPropertyValueSelecter::cursor_names(const std::vector<std::string>& resource_ids) {
    std::vector<std::string> names{"none"};
    const std::string prefix = kCursorsPrefix;
    for (const std::string& id : resource_ids)
        if (id.size() > prefix.size() && id.compare(0, prefix.size(), prefix) == 0)
            names.push_back(id.substr(prefix.size()));
    return names;
}

void CursorsPropertyValueSelecter::fill(std::vector<std::string>& names) const {
    const std::shared_ptr<BrevinorScene> current = scene();
    if (!current) return;
    std::vector<std::string> ids;
    const logic::BaseGame* game = current->game();
    const logic::BaseGameSession* session = game ? game->session() : nullptr;
    if (session && session->game_resources) {
        std::vector<ResourcesWalker::Entry> entries;
        session->game_resources->list(entries);
        for (const ResourcesWalker::Entry& entry : entries) ids.push_back(entry.name);
    }
    names = cursor_names(ids);
}

void ItemsInInventoryPropertyValueSelecter::fill(std::vector<std::string>& names) const {
    const std::shared_ptr<BrevinorScene> current = scene();
    const logic::BaseGame* game = current ? current->game() : nullptr;
    if (!game) return;
    for (const auto& object : game->objects()) {
        const auto* inventory = dynamic_cast<const InventoryGameObject*>(object.get());
        if (!inventory) continue;
        for (size_t i = 0; i < inventory->items_count(); ++i)
            if (const auto item = inventory->item(i).lock()) names.push_back(item->name());
        return;
    }
}

void TaskContextsPropertyValueSelecter::fill(std::vector<std::string>& names) const {
    const std::shared_ptr<BrevinorScene> current = scene();
    if (!current) return;
    std::set<std::string> contexts;
    for (const auto& object : current->objects())
        if (const auto* takeable = dynamic_cast<const TakeableSceneObject*>(object.get()))
            contexts.insert(takeable->task_context());
    names.assign(contexts.begin(), contexts.end());
}

std::vector<std::string> GlobalInventoryItemsPropertyValueSelecter::item_names(
    const std::vector<std::string>& resource_ids) {
    std::vector<std::string> names;
    const std::string prefix = "inventory/";
    for (const std::string& id : resource_ids)
        if (id.compare(0, prefix.size(), prefix) == 0) names.push_back(id.substr(id.rfind('/') + 1));
    return names;
}

void GlobalInventoryItemsPropertyValueSelecter::fill(std::vector<std::string>& names) const {
    const std::shared_ptr<BrevinorScene> current = scene();
    const logic::BaseGame* game = current ? current->game() : nullptr;
    const logic::BaseGameSession* session = game ? game->session() : nullptr;
    if (!session || !session->game_resources) return;
    std::vector<ResourcesWalker::Entry> entries;
    session->game_resources->list(entries);
    std::vector<std::string> ids;
    for (const ResourcesWalker::Entry& entry : entries) ids.push_back(entry.name);
    names = item_names(ids);
}

const char* FixedNamesPropertyValueSelecter::item(int index) const {
    if (index < 0 || size_t(index) >= names_.size()) return nullptr;
    return names_[size_t(index)].c_str();
}

ConditionsPropertyValueSelecter::ConditionsPropertyValueSelecter()
    : FixedNamesPropertyValueSelecter(
          {"have_marks",           "have_not_marks",
           "have_global_marks",    "have_not_global_marks",
           "circle_taked",         "circle_base_taked",
           "item_in_task",         "task_active",
           "task_complete",        "item_in_inventory",
           "items_in_inventory_slot", "inventory_item_can_take",
           "item_in_hand",         "group_collected",
           "object_visible",       "object_state",
           "objects_crossing",     "items_by_name_collected",
           "blink_enabled",        "skipable_block_entered",
           "lua_function",         "random",
           "hint_battery_full",    "current_scene",
           "survey_mode",          "true",
           "false"},
          true, false, false) {}

const std::shared_ptr<ConditionsPropertyValueSelecter>& ConditionsPropertyValueSelecter::instance() {
    static const auto selecter = std::make_shared<ConditionsPropertyValueSelecter>();
    return selecter;
}

const std::shared_ptr<ScenesPropertyValueSelecter>& ScenesPropertyValueSelecter::instance() {
    static const auto selecter = std::make_shared<ScenesPropertyValueSelecter>();
    return selecter;
}

std::vector<std::string> ScenesPropertyValueSelecter::scene_names(const std::vector<std::string>& file_names) {
    std::vector<std::string> names;
    for (const std::string& file : file_names) {
        const size_t dot = file.rfind('.');
        std::string name = dot == std::string::npos ? file : file.substr(0, dot);
        if (name != common_scene_name()) names.push_back(std::move(name));
    }
    return names;
}

int ScenesPropertyValueSelecter::item_count() const {
    if (!read_) {
        read_ = true;
        names_ = scene_names(level_file_names());
    }
    return int(names_.size());
}

const char* ScenesPropertyValueSelecter::item(int index) const {
    if (index < 0 || index >= item_count()) return nullptr;
    return names_[size_t(index)].c_str();
}

std::vector<std::string> level_file_names() {
    const std::string pattern = xml_folder() + "/levels/*.xml";
    std::vector<std::string> names;
    platform::FindData data;
    bool from_paks = false;
    const auto keep = [&] {
        std::string name = data.file_name;
        if (name == "." || name == ".." || (data.attributes & platform::file_attribute_directory) != 0) return;
        // The paks keep their names in capitals; the scenes are named in lower case.
        if (from_paks) Fw::NormalizePath(name);
        names.push_back(std::move(name));
    };
    if (PakInterface* paks = GetPakInterface()) {
        from_paks = true;
        if (PakSearch* search = paks->FindFirst(pattern, &data)) {
            do keep();
            while (paks->FindNext(search, &data));
            paks->FindEnd(search);
        }
        return names;
    }
    if (platform::DiskSearch* search = platform::find_first_file(pattern, data)) {
        do keep();
        while (platform::find_next_file(search, data));
        platform::find_close(search);
    }
    return names;
}

std::shared_ptr<TaskContextsPropertyValueSelecter> make_task_contexts_selecter() {
    return std::make_shared<TaskContextsPropertyValueSelecter>();
}

std::shared_ptr<GlobalInventoryItemsPropertyValueSelecter> make_global_inventory_items_selecter(bool option1) {
    return std::make_shared<GlobalInventoryItemsPropertyValueSelecter>(option1);
}

std::shared_ptr<properties::StringsContainerPropertyValueSelecter> make_interface_modes_selecter() {
    return properties::StringsContainerPropertyValueSelecter::create(
        "inventory; item_by_name; item_by_contour; tasks; inventory_item_task", true, false, false);
}

std::shared_ptr<properties::StringsContainerPropertyValueSelecter> make_scene_change_effects_selecter() {
    return properties::StringsContainerPropertyValueSelecter::create("default; fade; zoom; none", false, false, false);
}

std::shared_ptr<properties::StringsContainerPropertyValueSelecter> make_container_open_effects_selecter() {
    return properties::StringsContainerPropertyValueSelecter::create("alpha_fade; zoom_from_point", false, false, false);
}

std::shared_ptr<RenderableSceneObjectsPropertyValueSelecter> make_renderable_scene_objects_selecter(bool option1,
                                                                                                    bool option2,
                                                                                                    bool option3) {
    return std::make_shared<RenderableSceneObjectsPropertyValueSelecter>(option1, option2, option3);
}

std::shared_ptr<MaterialSceneObjectsPropertyValueSelecter> make_material_scene_objects_selecter(bool option1,
                                                                                                bool option2,
                                                                                                bool option3) {
    return std::make_shared<MaterialSceneObjectsPropertyValueSelecter>(option1, option2, option3);
}

std::shared_ptr<CirclesSceneObjectsPropertyValueSelecter> make_circles_scene_objects_selecter(bool option1,
                                                                                              bool option2,
                                                                                              bool option3) {
    return std::make_shared<CirclesSceneObjectsPropertyValueSelecter>(option1, option2, option3);
}

std::shared_ptr<ContainersSceneObjectsPropertyValueSelecter> make_containers_scene_objects_selecter(bool option1,
                                                                                                    bool option2,
                                                                                                    bool option3) {
    return std::make_shared<ContainersSceneObjectsPropertyValueSelecter>(option1, option2, option3);
}

std::shared_ptr<CursorsPropertyValueSelecter> make_cursors_selecter() {
    return std::make_shared<CursorsPropertyValueSelecter>();
}

std::shared_ptr<ItemsInInventoryPropertyValueSelecter> make_items_in_inventory_selecter() {
    return std::make_shared<ItemsInInventoryPropertyValueSelecter>();
}

std::shared_ptr<properties::PropertyValueSelecter> action_parameter_selecter(const std::string& type,
                                                                             const std::string& parameter) {
    // The first flag lets the designer pick several names where the parameter is a list.
    static const std::set<std::string> material_lists{"show_object",        "hide_object",    "remove_object",
                                                      "set_animation_time", "set_takeable",   "reset_takeable",
                                                      "take_object",        "set_object_cursor"};
    static const std::set<std::string> material_singles{"pause_animation", "hint_object", "inventory_item_takeable",
                                                        "drop_object",     "break_drop",  "rotate_object"};
    static const std::set<std::string> inventory_names{"remove_from_inventory", "take_from_inventory",
                                                       "inventory_item_set_state"};
    if (parameter == "name" && material_lists.count(type)) return make_material_scene_objects_selecter(true, false, false);
    if ((parameter == "name" && material_singles.count(type)) ||
        (parameter == "obj_name" && (type == "add_particles" || type == "remove_particles")) ||
        (parameter == "object_name" && type == "set_object_state"))
        return make_material_scene_objects_selecter(false, false, false);
    if (parameter == "object_name" && type == "enable_blink") return make_material_scene_objects_selecter(true, false, false);
    if (parameter == "name" && type == "restore_object") return make_renderable_scene_objects_selecter(true, false, false);
    if (parameter == "name" && inventory_names.count(type)) return make_items_in_inventory_selecter();
    if (parameter == "cursor_name" && type == "set_permanent_cursor") return make_cursors_selecter();
    if (parameter == "name" && type == "enable_container") return make_containers_scene_objects_selecter(true, false, false);
    if (parameter == "name" && (type == "open_container" || type == "close_container"))
        return make_containers_scene_objects_selecter(false, false, false);
    if (parameter == "name" && (type == "open_circles" || type == "close_circles"))
        return make_circles_scene_objects_selecter(true, false, false);
    if ((parameter == "name" || parameter == "class_name") && type == "start_script") return make_lua_scripts_selecter();
    if (parameter == "name" && type == "change_scene") return ScenesPropertyValueSelecter::instance();
    if (parameter == "effect" && type == "change_scene") return make_scene_change_effects_selecter();
    if (parameter == "name" && type == "add_global_inventory_item") return make_global_inventory_items_selecter(false);
    if (parameter == "name" && type == "set_task_context") return make_task_contexts_selecter();
    if (parameter == "mode" && type == "switch_interface_mode") return make_interface_modes_selecter();
    if (parameter == "type" && type == "start_mini_game") return mini_game_type_selecter();
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/game/state_editor.h"

#include <algorithm>
#include <functional>
#include <set>

#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/actions/actions_debugger.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/objects/tasks/key_holder_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/named_properties.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "kolta/xml/xml_node_reader.h"
#include "platform/tool_library.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"

namespace kolta::fw_game::lw_engine {

namespace {

GameConditionsDialog* gGivenDialog = nullptr;

using Node = fw::xml::Node;
using Names = std::set<std::string>;

// A key of a level-file element: its attribute, else a child element's text.
std::string key_of(const Node& node, const std::string& key) {
    if (const fw::xml::Attribute* attribute = node.find_attribute(key)) return fw::xml::narrow_xml_text(attribute->text());
    for (const Node::Ptr& child : node.children())
        if (child && child->name() == key) return fw::xml::narrow_xml_text(child->text());
    return std::string();
}

bool has_key(const Node& node, const std::string& key) {
    if (node.find_attribute(key)) return true;
    for (const Node::Ptr& child : node.children())
        if (child && child->name() == key) return true;
    return false;
}

void add_list(Names& names, const std::string& list) {
    for (const std::string& name : kolta::split_semicolon_list(list))
        if (!name.empty()) names.insert(name);
}

// Every element below the node, at any depth, named one of the two, adds its key's list.
void collect(const Node& node, const char* first, const char* second, const std::string& key, Names& names) {
    for (const Node::Ptr& child : node.children()) {
        if (!child) continue;
        if (child->name() == first || child->name() == second) add_list(names, key_of(*child, key));
        collect(*child, first, second, key, names);
    }
}

std::string level_file(const std::string& scene_name) {
    if (fw::PropertyManagerSelecter* selecter = fw::PropertyManagerSelecter::instance())
        if (properties::PropertyManager* manager = selecter->manager(scene_name)) return manager->file_name();
    return xml_folder() + "/levels/" + scene_name + ".xml";
}

// The scene's element of its level file; null when the file cannot be read.
Node::Ptr scene_element(fw::xml::XmlNodeReader& reader, const std::string& scene_name) {
    if (!reader.load(level_file(scene_name))) return nullptr;
    return reader.node("root/scenes/" + scene_name);
}

// A list key of the scene's "params/ctrl_r" element.
std::string editor_list(const Node& scene, const char* key) {
    for (const Node::Ptr& params : scene.children()) {
        if (!params || params->name() != "params") continue;
        for (const Node::Ptr& ctrl_r : params->children())
            if (ctrl_r && ctrl_r->name() == "ctrl_r") return key_of(*ctrl_r, key);
    }
    return std::string();
}

void add_entries(const Names& names, const char* kind, const std::function<bool(const std::string&)>& value,
                 StateEntries& entries) {
    for (const std::string& name : names) entries.push_back({value(name), kind, name});
}

std::vector<std::shared_ptr<ContainerSceneObject>> containers_of(const BrevinorScene& scene) {
    std::vector<std::shared_ptr<ContainerSceneObject>> containers;
    for (const auto& object : scene.objects())
        if (auto container = std::dynamic_pointer_cast<ContainerSceneObject>(object)) containers.push_back(container);
    return containers;
}

}  // namespace

namespace {

TextEntryDialog* gGivenTextEntry = nullptr;

// The dialogs library, looked for at the first need in design mode only: a player's run
// never loads it.
const platform::ToolLibrary* dialogs_library() {
    if (!is_design_mode()) return nullptr;
    static const platform::ToolLibrary library("mfc_extentions");
    return &library;
}

template <class Dialog>
Dialog* library_dialog(const char* entry_name) {
    const platform::ToolLibrary* library = dialogs_library();
    using Entry = Dialog* (*)();
    const Entry entry = library ? reinterpret_cast<Entry>(library->entry(entry_name)) : nullptr;
    return entry ? entry() : nullptr;
}

}  // namespace

GameConditionsDialog* game_conditions_dialog() {
    if (gGivenDialog) return gGivenDialog;
    GameConditionsDialog* dialog = library_dialog<GameConditionsDialog>("game_conditions_dialog_interface");
    // The library keeps the callback as long as it stays loaded, to the process's end: the
    // callback is never destroyed.
    static auto* callback = new GameConditionsDialogCallback;
    static GameConditionsDialog* told = nullptr;
    if (dialog && dialog != told) {
        dialog->set_callback(callback);
        told = dialog;
    }
    return dialog;
}

void set_game_conditions_dialog(GameConditionsDialog* dialog) { gGivenDialog = dialog; }

TextEntryDialog* text_entry_dialog() {
    if (gGivenTextEntry) return gGivenTextEntry;
    return library_dialog<TextEntryDialog>("text_entry_dialog_interface");
}

void set_text_entry_dialog(TextEntryDialog* dialog) { gGivenTextEntry = dialog; }

bool ask_design_text(const std::string& initial, size_t room, std::string& text) {
    TextEntryDialog* dialog = text_entry_dialog();
    if (!dialog) return false;
    std::string entered = initial;
    if (!dialog->ask(entered, room)) return false;
    if (entered.size() > room) entered.resize(room);
    text = std::move(entered);
    return true;
}

namespace {

// The names in the lists of the two condition elements and of the scene's editor key.
void list_condition_names(const std::string& scene_name, const char* first, const char* second,
                          const char* editor_key, const char* kind,
                          const std::function<bool(const std::string&)>& value, StateEntries& entries) {
    fw::xml::XmlNodeReader reader;
    const Node::Ptr scene = scene_element(reader, scene_name);
    if (!scene) return;
    Names names;
    collect(*scene, first, second, "keys", names);
    add_list(names, editor_list(*scene, editor_key));
    add_entries(names, kind, value, entries);
}

}  // namespace

void list_scene_marks(const KeyHolderSceneObject& keeper, const std::string& scene_name, StateEntries& entries) {
    list_condition_names(scene_name, "have_marks", "have_not_marks", "local_marks", "marks",
                         [&](const std::string& name) { return keeper.has_mark(name); }, entries);
}

void list_scene_global_marks(const BrevinorGame& game, const std::string& scene_name, StateEntries& entries) {
    list_condition_names(scene_name, "have_global_marks", "have_not_global_marks", "global_marks", "global_marks",
                         [&](const std::string& name) { return game.has_global_mark(name); }, entries);
}

void list_scene_global_inventory_items(const BrevinorScene& scene, const InventoryGameObject& inventory,
                                       StateEntries& entries) {
    fw::xml::XmlNodeReader common;
    const Node::Ptr common_scene = scene_element(common, common_scene_name());
    const Node::Ptr objects = common.node("root/scenes/" + common_scene_name() + "/objects");
    if (!common_scene || !objects) return;
    Names names;
    for (const Node::Ptr& item : objects->children()) {
        if (!item) continue;
        for (const Node::Ptr& actions : item->children()) {
            if (!actions || actions->name() != "inventory_actions") continue;
            for (const std::string& object : kolta::split_semicolon_list(key_of(*actions, "objects")))
                if (!object.empty() && find_scene_object(scene, object)) names.insert(item->name());
        }
    }
    fw::xml::XmlNodeReader own;
    if (const Node::Ptr element = scene_element(own, scene.name())) add_list(names, editor_list(*element, "global_inv_items"));
    if (properties::property_value_selecters()) {
        std::string choices;
        for (const Node::Ptr& item : objects->children())
            if (item) choices += (choices.empty() ? "" : "; ") + item->name();
        register_choice_list("root/scenes/" + scene.name() + "/params/ctrl_r", "global_inv_items", choices);
    }
    add_entries(names, "global_inventory_items", [&](const std::string& name) { return inventory.has_item(name); },
                entries);
}

void list_scene_object_visibility(const BrevinorScene& scene, StateEntries& entries) {
    fw::xml::XmlNodeReader reader;
    const Node::Ptr element = scene_element(reader, scene.name());
    if (!element) return;
    Names names;
    collect(*element, "object_visible", "object_visible", "name", names);
    add_list(names, editor_list(*element, "object_visibility"));
    const auto containers = containers_of(scene);
    const auto visible = [&](const std::string& name) {
        const Node::Ptr object = reader.node("root/scenes/" + scene.name() + "/objects/" + name);
        if (!object || !has_key(*object, "visible")) return false;
        if (key_of(*object, "visible") == "true") return true;
        for (const auto& container : containers) {
            const Node::Ptr held = reader.node(container->property_path() + "/container");
            if (!held) continue;
            const auto items = kolta::split_semicolon_list(key_of(*held, "items"));
            const auto hidden = kolta::split_semicolon_list(key_of(*held, "initially_hidden"));
            const bool listed = std::find(items.begin(), items.end(), name) != items.end();
            if (listed && std::find(hidden.begin(), hidden.end(), name) == hidden.end()) return true;
        }
        return false;
    };
    add_entries(names, "object_visibility", visible, entries);
}

StateEntries build_state_entries(BrevinorGame& game, BrevinorScene& scene) {
    StateEntries entries;
    if (auto keeper = scene.key_holder()) list_scene_marks(*keeper, scene.name(), entries);
    list_scene_global_marks(game, scene.name(), entries);
    if (auto inventory = find_inventory(&game)) list_scene_global_inventory_items(scene, *inventory, entries);
    list_scene_object_visibility(scene, entries);
    return entries;
}

void apply_state_entries(BrevinorGame& game, BrevinorScene& scene, const StateEntries& entries) {
    const auto keeper = scene.key_holder();
    const auto inventory = find_inventory(&game);
    for (const StateEntry& entry : entries) {
        if (entry.kind == "marks" && keeper) {
            if (entry.value != keeper->has_mark(entry.name)) {
                if (entry.value) keeper->add_mark(entry.name);
                else keeper->remove_mark(entry.name);
            }
        } else if (entry.kind == "global_marks") {
            if (entry.value != game.has_global_mark(entry.name)) game.set_global_mark(entry.name, entry.value);
        } else if (entry.kind == "global_inventory_items" && inventory) {
            const bool held = inventory->has_item(entry.name);
            if (entry.value && !held) {
                auto object = std::make_shared<GlobalInventoryItemSceneObject>(entry.name, 0);
                scene.add_object(object);
                auto item = make_inventory_item(object);
                scene.remove_object(object.get());
                if (item) inventory->add_item(item);
            } else if (!entry.value && held) {
                inventory->remove_item(entry.name);
            }
        } else if (entry.kind == "object_visibility") {
            if (!find_renderable_scene_object(scene, entry.name)) continue;
            auto block = std::make_shared<NamedProperties>();
            block->name = entry.value ? "show_object" : "hide_object";
            block->parameters["name"] = entry.name;
            block->parameters[entry.value ? "show_time" : "hide_time"] = "0";
            block->parameters["scene_name"] = scene.name();
            game.queue_for_scene(block);
        }
    }
}

bool run_state_editor(BrevinorGame& game, BrevinorScene& scene) {
    GameConditionsDialog* dialog = game_conditions_dialog();
    if (!dialog && !is_design_mode()) return false;
    StateEntries entries = build_state_entries(game, scene);
    if (!dialog) {
        // Without the tool library a designer still sees the scene's state, and nothing changes.
        auto log = channels::information().stream();
        log << "State editor: scene " << scene.name() << ", " << entries.size() << " entries";
        for (const StateEntry& entry : entries) log << "; " << entry.kind << ' ' << entry.name << '=' << entry.value;
        log << " (no conditions dialog: nothing changed)\n";
        return false;
    }
    if (!dialog->edit(entries)) return false;
    apply_state_entries(game, scene, entries);
    return true;
}

void add_global_inventory_items_properties_from_folder(GameResources& resources) {
    kolta::ProfileBlock scope("add_global_inventory_items_properties_from_folder");
    std::vector<ResourcesWalker::Entry> listed;
    resources.list(listed);
    const std::string prefix = "inventory/";
    for (const auto& entry : listed) {
        if (entry.name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = entry.name.substr(prefix.size());
        if (rest.empty() || rest.find('/') != std::string::npos || rest.find("_in_hand") != std::string::npos ||
            rest.find("_dialog") != std::string::npos || rest.find("_shadow") != std::string::npos)
            continue;
        // Opening the holder creates the item's set with its defaults.
        make_scene_holder(scene_object_key(common_scene_name(), "", rest), common_scene_name());
    }
}

}  // namespace kolta::fw_game::lw_engine

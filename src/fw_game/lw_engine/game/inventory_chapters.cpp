#include "fw_game/lw_engine/game/inventory_chapters.h"

#include <memory>
#include <vector>

#include "framework/paks/pak_files.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/resources_walker.h"
#include "kolta/profiler.h"
#include "platform/find_files.h"
#include "properties/fw_property_holder.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {
const std::string inventory_folder = "data/gui/inventory/";
const std::string inventory_prefix = "inventory/";
}  // namespace

GlobalInventoryItemChapterResolver::GlobalInventoryItemChapterResolver() {
    walk(std::string());
    if (is_design_mode()) move_old_configuration();
}

void GlobalInventoryItemChapterResolver::walk(const std::string& folder) {
    kolta::ProfileBlock scope("GlobalInventoryItemChapterResolver::walk");
    const std::string pattern = inventory_folder + (folder.empty() ? "" : folder + "/") + "*";
    platform::FindData data;
    PakFind* search = pak_find_first(pattern, &data);
    if (!search) return;
    std::vector<std::pair<std::string, bool>> found;
    do {
        const std::string name = lower_case_name(data.file_name);
        if (name == "." || name == ".." || (data.attributes & platform::file_attribute_hidden)) continue;
        found.emplace_back(name, (data.attributes & platform::file_attribute_directory) != 0);
    } while (pak_find_next(search, &data));
    pak_find_close(search);
    for (const auto& [name, is_folder] : found) {
        if (is_folder) {
            walk(folder.empty() ? name : folder + "/" + name);
            continue;
        }
        const size_t dot = name.rfind('.');
        const std::string key = dot == std::string::npos ? name : name.substr(0, dot);
        if (is_design_mode() && chapters_.count(key)) {
            show_design_message("Error", "Не уникальное имя глобального инвентарного предмета: " + key);
        }
        chapters_[key] = folder;
    }
}

const std::string& GlobalInventoryItemChapterResolver::chapter(const std::string& item_name) {
    return chapters_[item_name];
}

void GlobalInventoryItemChapterResolver::move_old_configuration() {
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    auto* manager = registry ? registry->manager(common_scene_name()) : nullptr;
    if (!manager) return;
    for (const auto& [name, chapter] : chapters_) {
        if (chapter.empty()) continue;
        const std::string moved_to = global_item_key(chapter, name);
        const std::string old_key = scene_object_key(common_scene_name(), "", name);
        if (!manager->properties(old_key + "/inventory_actions")) continue;
        std::vector<properties::Properties*> old_sets;
        for (const auto& [path, set] : manager->all_properties()) {
            if (path.compare(0, old_key.size(), old_key) == 0) old_sets.push_back(set.get());
        }
        for (properties::Properties* set : old_sets) {
            kolta::fw::FwPropertyHolder holder(moved_to + set->path().substr(old_key.size()), common_scene_name());
            for (const auto& property : set->property_order()) holder.value(property->name(), property->value());
            set->set_transient();
        }
    }
}

namespace {

std::unique_ptr<GlobalInventoryItemChapterResolver>& resolver_slot() {
    static std::unique_ptr<GlobalInventoryItemChapterResolver> resolver;
    return resolver;
}

}  // namespace

GlobalInventoryItemChapterResolver& global_item_chapters() {
    auto& resolver = resolver_slot();
    if (!resolver) resolver = std::make_unique<GlobalInventoryItemChapterResolver>();
    return *resolver;
}

void forget_global_item_chapters() { resolver_slot().reset(); }

std::string global_item_image_name(const std::string& resource_name) {
    if (resource_name.compare(0, inventory_prefix.size(), inventory_prefix) != 0) return resource_name;
    const std::string rest = resource_name.substr(inventory_prefix.size());
    const std::string& chapter = global_item_chapters().chapter(rest);
    return chapter.empty() ? resource_name : inventory_prefix + chapter + "/" + rest;
}

std::string global_item_object_key(const std::string& item_name) {
    return global_item_key(global_item_chapters().chapter(item_name), item_name);
}

}  // namespace kolta::fw_game::lw_engine

#include "verdane/game/startup/startup_properties.h"

#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"

namespace kolta::verdane {

std::vector<PropertyFile> startup_property_files(const std::set<std::string>& locations, const std::string& language,
                                                 bool design_mode) {
    std::vector<PropertyFile> files;
    for (const std::string& location : locations) {
        files.push_back({"hidden_items_" + location, "xml/locations/hidden_items_" + location + ".xml"});
        files.push_back({"quests_" + location, "xml/locations/quests_" + location + ".xml"});
        files.push_back({location, "xml/locations/" + location + ".xml"});
        files.push_back({"ambients_town_" + location, "xml/ambients/ambients_town_" + location + ".xml"});
        files.push_back({"ambients_farm_" + location, "xml/ambients/ambients_farm_" + location + ".xml"});
        files.push_back({"town_decoration_" + location, "xml/locations/town_decoration_" + location + ".xml"});
    }
    files.push_back({"bugs", "xml/bugs.xml"});
    files.push_back({"ambients_global_map", "xml/ambients/ambients_global_map.xml"});
    files.push_back({"tutorial", "xml/locations/tutorial.xml"});
    files.push_back({"transformation_recipe", "xml/transformation_recipe.xml"});
    files.push_back({"transformation_slots", "xml/transformation_slots.xml"});
    files.push_back({"mini_games", "xml/mini_games.xml"});
    files.push_back({"global_map", "xml/global_map.xml"});
    files.push_back({"common_scene", "xml/levels/common_scene.xml"});
    files.push_back({"global_shop", "xml/global_shop_items.xml"});
    files.push_back({"trophy", "xml/trophy.xml"});
    files.push_back({"how_to_play", "xml/how_to_play_" + language + ".xml"});
    if (design_mode) files.push_back({"editor", "editor/xml/editor.xml"});
    return files;
}

void preload_startup_property_files(const std::set<std::string>& locations, const std::string& language,
                                    bool design_mode) {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter) return;
    std::vector<std::pair<std::string, std::string>> files;
    for (PropertyFile& entry : startup_property_files(locations, language, design_mode))
        files.emplace_back(std::move(entry.id), std::move(entry.file));
    selecter->preload_property_managers(files);
}

std::vector<std::string> register_startup_property_files(const std::set<std::string>& locations,
                                                         const std::string& language, bool design_mode) {
    std::vector<std::string> ids;
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter) return ids;
    auto log = channels::information().stream();
    log << "Property files:";
    for (const PropertyFile& entry : startup_property_files(locations, language, design_mode)) {
        selecter->register_property_manager(entry.id, entry.file);
        ids.push_back(entry.id);
        log << ' ' << entry.id;
    }
    log << '\n';
    return ids;
}

}  // namespace kolta::verdane

#pragma once
// The installed group state "data/grm.dat": a file beside the game rather than in its
// paks (it is read before they are mounted) that declares the resource groups of the
// sample data, so that the loading screen of a first start already loads what a place
// shows: the main menu's "main_menu", the global map's "global_map" and location_1's
// town, "town_location_1". samplegen writes it below "installation".
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kolta::resources {
class Group;
}

namespace kolta::verdane {

// The installed group state below samplegen's folder.
constexpr const char* kGroupStatePath = "installation/data/grm.dat";
// The sample town's group.
constexpr const char* kSampleTownGroup = "town_location_1";

// A group's resources as (type, file), the file as the game asks for it (pictures
// without their extension).
using GroupResources = std::vector<std::pair<std::string, std::string>>;
const GroupResources& global_map_group_resources();
const GroupResources& sample_town_group_resources();

// The declared groups, in the order above.
std::vector<std::shared_ptr<resources::Group>> installed_resource_groups();
bool write_installed_group_state(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

#include "verdane/samples/pictures/sample_groups.h"

#include "resources/group.h"
#include "resources/group_resource_manager.h"
#include "verdane/samples/pictures/sample_main_menu.h"
#include "verdane/samples/pictures/sample_pictures.h"
#include "verdane/screens/between_days/global_map_screen.h"
#include "verdane/screens/menus/main_menu_screen.h"

namespace kolta::verdane {

namespace {

constexpr const char* kAnimation = "a3d::animation";
constexpr const char* kImage = "fw::image";

std::shared_ptr<resources::Group> group_of(const std::string& name, const GroupResources& listed) {
    auto group = std::make_shared<resources::Group>(name);
    for (const auto& [type, file] : listed) group->add_resource(type, file, std::string());
    return group;
}

}  // namespace

const GroupResources& global_map_group_resources() {
    static const GroupResources resources = {
        {kAnimation, kGlobalMapBackground},
        {kAnimation, kGlobalMapMarker},
        {kAnimation, kGlobalMapQuestMarker},
        {kAnimation, "data/game/global_map/baloon/baloon.a3d"},
        {kAnimation, "data/game/global_map/baloon/baloon_selected.a3d"},
        {kAnimation, "data/game/global_map/baloon/baloon_shadow.a3d"},
        {kAnimation, "data/game/global_map/baloon/baloon_selected_shadow.a3d"},
        {kImage, "data/game/global_map/town_location_1"},
        {kImage, "data/game/global_map/town_location_1_active"},
        {kImage, "data/game/global_map/town_location_1_closed"},
        {kImage, "data/game/global_map/balloonist_post"},
        {kImage, "data/game/global_map/global_shop_button"},
    };
    return resources;
}

const GroupResources& sample_town_group_resources() {
    static const GroupResources resources = {
        {kAnimation, "data/game/towns/a3d/location_1/location_1.a3d"},
        {kAnimation, "data/game/towns/a3d/location_1/decoration/flag/flag.a3d"},
        {kAnimation, "data/game/towns/shop_button_glow.a3d"},
        {kAnimation, "data/game/towns/hidden_items/location_1/lost_ring.a3d"},
        {kAnimation, "data/game/towns/hidden_items/location_1/old_key.a3d"},
    };
    return resources;
}

std::vector<std::shared_ptr<resources::Group>> installed_resource_groups() {
    return {group_of(kMainMenuGroup, main_menu_group_resources()),
            group_of(kGlobalMapGroup, global_map_group_resources()),
            group_of(kSampleTownGroup, sample_town_group_resources())};
}

bool write_installed_group_state(const std::string& folder, std::string& error) {
    const std::string state = folder + "/" + kGroupStatePath;
    make_parent_folders(state);
    if (!resources::GroupResourceManager::write_state_file(state, 0, {}, installed_resource_groups())) {
        error = "cannot write " + state;
        return false;
    }
    return true;
}

}  // namespace kolta::verdane

#include "fw_game/lw_engine/actions/actions_selecter.h"

#include <algorithm>
#include <utility>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/game/common.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

const std::shared_ptr<ActionsPropertyValueSelecter>& ActionsPropertyValueSelecter::instance() {
    static const auto selecter = std::make_shared<ActionsPropertyValueSelecter>();
    return selecter;
}

int ActionsPropertyValueSelecter::item_count() const {
    if (choices_.empty()) {
        for (const ActionType& type : action_catalogue()) choices_.emplace_back(type.type);
        const size_t catalogue = choices_.size();
        for (const ActionTypesLister& lister : action_types_listers()) {
            std::vector<std::string> listed;
            lister(listed);
            for (std::string& type : listed)
                if (std::find(choices_.begin() + static_cast<std::ptrdiff_t>(catalogue), choices_.end(), type) ==
                    choices_.end())
                    choices_.push_back(std::move(type));
        }
    }
    return static_cast<int>(choices_.size());
}

const char* ActionsPropertyValueSelecter::item(int index) const {
    if (index < 0 || index >= item_count()) return nullptr;
    return choices_[static_cast<size_t>(index)].c_str();
}

void enum_manager_actions(const std::string& property_manager_id) {
    if (!is_design_mode()) return;
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    properties::PropertyManager* manager = registry ? registry->manager(property_manager_id) : nullptr;
    if (!manager) return;
    // Loading creates the sets of missing parameters: the lists are taken first.
    std::vector<std::pair<std::string, std::string>> lists;
    for (const auto& [path, set] : manager->all_properties()) {
        if (!set || path.find("dialogs") != std::string::npos) continue;
        if (const properties::Property* actions = set->property("actions")) lists.emplace_back(path, actions->value());
    }
    for (const auto& [path, actions] : lists) {
        ActionList discarded;
        enum_actions(actions, path, property_manager_id, discarded);
    }
}

}  // namespace kolta::fw_game::lw_engine

#pragma once
// The action lists that quests, tasks and dialogs hand to the game: shared action
// records in the order of their ids, and the function that reads one "actions" value
// into such a list. Generic: the game supplies the reader (utils::read_actions).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/named_properties.h"

namespace kolta::fw {

using ActionList = std::vector<std::shared_ptr<fw_game::NamedProperties>>;
// (actions value, properties path of the node holding the action nodes, property
// manager id, list to fill).
using ActionsReader = std::function<void(const std::string&, const std::string&, std::string, ActionList&)>;

}  // namespace kolta::fw

#pragma once
// The skin texts a town's quests use: the texts of their dialogs' spots (balloons, plain
// texts, button balloons and the balloon of the next person), the title of their task
// lists and their headers. Main thread only.
#include <set>
#include <string>

namespace kolta::fw::properties_quests {
class PropertiesBaseQuest;
}

namespace kolta::verdane {

// Adds the text keys of the quest and, depth first in name order, of its sub-quests. The
// headers are keys below "root/quests/" + location. Reads the quests' nodes only.
void collect_quest_text_keys(const fw::properties_quests::PropertiesBaseQuest& quest, const std::string& location,
                             std::set<std::string>& keys);

}  // namespace kolta::verdane

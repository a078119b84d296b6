#pragma once
// The sample town's quests that the build packs: "xml/locations/quests_location_1.xml", the
// database "quests_location_1" whose node "root/quests/location_1/quests" lists them. q1
// starts at once and opens its sub-quest talk; talk sets a mark and opens collect, which
// asks for three wings through the task bring_wings of q1; q1 is done when both are. q2
// belongs to the quest group "b" and waits for it. q3, the baker's, asks for a pear. q4,
// the baker's next, opens once the pear is delivered: its answer starts the task
// catch_flies, which opens the fly-catcher; the won fly-catcher completes it and starts
// find_things, which opens the hidden-object game hidden_object_1; when that is won the
// quest is done, pays 40 coins and thanks the player on the town screen. Beside them the
// quest panels' pictures:
// the baker's portrait, the wing, pear and check-mark icons and location_1's coin.
#include <string>

namespace kolta::verdane {

// False with the error when the file cannot be written.
bool write_sample_quests(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

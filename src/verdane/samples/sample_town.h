#pragma once
// The sample town of location_1 as files: its 3-D animation (a backdrop with the point
// "flag_point" the flag hangs on), the animations of its two decorations ("flag",
// "lantern") and of its two hidden items ("lost_ring", "old_key") with the items' layer
// positions, the trophy screen's pictures of the sample trophies' levels (also the HUD's
// trophy row icons) and its back picture, and the trophy room's cups of every level of
// the sample trophies (level 0: not won yet) with their layer positions. Their
// configuration is in the data's xml files.
#include <string>

namespace kolta::verdane {

// Below the folder; false with the reason when a file cannot be written.
bool write_sample_town(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

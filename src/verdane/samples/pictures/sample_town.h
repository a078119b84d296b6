#pragma once
// The sample town of location_1 as files: its 3-D animation (the town square over the
// window with the point "flag_point" the flag hangs from), the animations of its two
// decorations ("flag", "lantern") and of its two hidden items ("lost_ring", "old_key") with the items' layer
// positions, the trophy screen's pictures of the sample trophies' levels (also the HUD's
// trophy row icons) and its back picture, and the trophy room's cups of every level of
// the sample trophies (level 0: not won yet) with their layer positions. Their
// configuration is in the data's xml files.
#include <cstdint>
#include <string>

namespace kolta::verdane {

// Where the flag's point of the sample town lies on the screen: the flag (48 × 64) hangs
// from it, centred below it.
inline constexpr int kSampleFlagX = 300;
inline constexpr int kSampleFlagY = 300;
// The flag's and the lantern's colours.
inline constexpr std::uint32_t kSampleFlagColour = 0xD03030u;
inline constexpr std::uint32_t kSampleLanternColour = 0xF5C542u;

// Below the folder; false with the reason when a file cannot be written.
bool write_sample_town(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

#pragma once
// The sample farm "location_1" that the build packs: its location file (day timing,
// buyable plants, the well, a dynamic and a static obstacle), the farm keys of the common
// database (ridges at start, for sale and for a perk, prize sets, the bug arrival's waves and
// arrive positions, decorations, the auto-bouquet levels and their medals' places, rain and
// weather, stun times, prizes, bug items and the combo set) and the bug kinds.
#include <string>

namespace kolta::verdane {

inline constexpr const char* sample_location = "location_1";
// Below the folder: "xml/locations/location_1.xml", "xml/farm_properties.xml" and
// "xml/bugs.xml", copied from data_folder (the source tree's data/, KOLTA_SAMPLE_DATA_DIR of
// verdane/sample_data_dir.h, for the tests and benchmarks that build a farm in their own
// folder), and the farm's art. False with the error when a file cannot be written.
bool write_sample_location(const std::string& folder, const std::string& data_folder, std::string& error);
// The farm's generated pictures and animations alone (plants, the companion, bugs,
// buildings, bouquets); the build packs the farm's XML from data/ itself.
bool write_sample_farm_art(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

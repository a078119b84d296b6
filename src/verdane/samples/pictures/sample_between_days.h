#pragma once
// The pictures and animations of the screens between farm days, drawn here by code:
// the country under the global map, the glowing ring over an opened town (a golden one,
// and a rose one with a speech mark while someone in the town has a quest), the global
// shop's market sign, the balloonist's post on the map, the global shop's lucky bag and item slots,
// the bouquet shop's backdrop with its tent awning (the first visit's, and the one that
// opens wider once the player has the perk for more bouquets), the bouquet shop's medals
// of the auto-bouquet levels (a gold, a silver and a bronze one that grow into place), and
// the glow round the town's farm-shop button. samplegen writes them into the packed game
// data; their layout lies in data/xml, the medals' beside the levels in the sample farm's
// properties.
#include <string>
#include <vector>

namespace kolta::verdane {

// Resource paths (with their extensions) of every file written.
const std::vector<std::string>& between_days_sample_paths();
// Writes the files under folder; false with a message when one cannot be written.
bool write_sample_between_days(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

#pragma once
// The pictures and 3-D animations of the farm panels, drawn here by code; samplegen
// writes them into the packed game data: location_1's night, the global map's balloon
// (plain and lit, each with its shadow), the global shop's two item icons and bought
// mark, the high-score table's medals, lines and button, the two help pages' pictures
// and animation, the skill-up notice's sheet and progress bar, and the fly-catcher's meadow,
// ridge, plant, bugs, wanted bugs' frames, progress bar, click ring and the mini games'
// charge bar. Most animations are still pictures; the plant gulps, hops and shakes, the
// frames drift into a row and fade, the bars fill and the ring widens. Their layout lies
// in data/xml.
#include <string>
#include <vector>

namespace kolta::verdane {

// Resource paths (with their extensions) of every file written.
const std::vector<std::string>& panel_sample_paths();
// Writes the files under folder; false with a message when one cannot be written.
bool write_sample_panels(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

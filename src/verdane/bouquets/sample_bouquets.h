#pragma once
// The sample farm's bouquets and decorations: the bouquet animation whose price label
// texture is "PRICE_TEXT.PNG", the timed bouquet's stopwatch, the first storage box of
// location_1 with its mask (the top left quarter transparent), the frame of bug-item
// places, the location's money icon, the three levels of the fountain and the two of the
// ridge decoration (the look of every ridge) with their shop pictures and purchase
// sounds.
#include <string>

namespace kolta::verdane {

bool write_sample_bouquets(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

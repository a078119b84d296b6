#pragma once
// The sample farm's bouquets and decorations: the bouquet animation whose price label
// texture is "PRICE_TEXT.PNG", the timed bouquet's stopwatch, the first storage box of
// location_1 with its mask (the top left quarter transparent), the frame of bug-item
// places, and the three levels of the fountain with their shop pictures and purchase
// sound.
#include <string>

namespace kolta::verdane {

bool write_sample_bouquets(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

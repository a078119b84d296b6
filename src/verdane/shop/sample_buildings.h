#pragma once
// The sample farm's storage buildings: for location_1 a tank of three levels, a barn of
// two and a well of two, each level a main animation with its background, foreground and
// particle layers ("_bg", "_fg", "_pa"), the purchase sounds of the three buildings and
// the shop's pictures of the levels on offer.
#include <string>

namespace kolta::verdane {

// The shop's pictures of the items on offer ("data/shop_items/<location>/...") fill the
// item card's picture place, this many pixels square.
inline constexpr int kShopItemPictureSize = 48;

bool write_sample_buildings(const std::string& folder, std::string& error);

// A short rising tone at the pitch (Hz) as a 16-bit mono wave file, folders made.
bool write_sample_chime(const std::string& file, double pitch, std::string& error);

}  // namespace kolta::verdane

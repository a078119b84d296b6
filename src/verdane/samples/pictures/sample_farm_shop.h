#pragma once
// The pictures of the farm shop, drawn here by code: location_1's farm as the shop shows it
// between two days, the six faces of the items panel's round buttons, the items' small
// icons on those buttons, the panel's board behind them, the "new" mark that pulses on an
// item not seen yet, and the plates and button faces of the ridge panels.
// samplegen writes them into the packed game data.
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/a3d/animation.h"

namespace ImageLib {
class Image;
}

namespace kolta::verdane {

// The farm under the shop's ridges, plants and buildings: a sky, hills with a fence, mown
// grass in stripes and a path to the gate.
constexpr const char* kShopFarmPicturePath = "data/game/farms/location_1.png";
// location_1's farm animation and the picture it shows.
constexpr const char* kFarmAnimationPath = "data/game/farms/a3d/location_1/location_1.a3d";
constexpr const char* kFarmAnimationPicturePath = "data/game/farms/a3d/location_1/location_1.png";
constexpr int kShopFarmWidth = 1024, kShopFarmHeight = 768;
// The round button of the items panel, in the order normal, active, selected, then the
// same three in red for an item the player cannot pay.
constexpr int kRoundButtonSize = 80;
// The items panel's backdrop, as large as the panel in the common layout.
constexpr const char* kItemsBoardPath = "data/interface/shop_items_menu.png";
constexpr int kItemsBoardWidth = 800, kItemsBoardHeight = 120;
// The small icons of location_1's shop items, by the names the shop asks for.
constexpr int kSmallIconSize = 48;
// The "new" mark: a star that swells and shrinks once a second, drawn without a camera with
// its middle kNewMarkSize / 2 right of and below the animation's origin.
constexpr const char* kNewMarkAnimationPath = "data/shop_items/new_icon.a3d";
constexpr const char* kNewMarkTexture = "new_icon.png";
constexpr int kNewMarkSize = 32;
constexpr float kNewMarkPeriod = 1.0f;

// The ridge panels, under the ridge to plant and under the plant to sell: a wooden plate
// with a notch on top that points at the ridge, an icon at the left (a seedling; the
// seedling greyed and struck through while no seedling can be paid; a coin) and the
// panel's button on the right. Their layout is location_1's in en/properties_en.xml.
constexpr const char* kRidgeBuyPlatePath = "data/game/shop/ridges/buy_veg.png";
constexpr const char* kRidgeCantBuyPlatePath = "data/game/shop/ridges/cant_buy_veg.png";
constexpr const char* kRidgeSellPlatePath = "data/game/shop/ridges/sell_veg.png";
constexpr int kRidgePlateWidth = 184, kRidgePlateHeight = 44;
// The button's face in its normal, lit and pressed looks, and its place on the plate.
constexpr const char* kRidgeButtonPaths[] = {"data/game/shop/ridges/button_normal.png",
                                             "data/game/shop/ridges/button_active.png",
                                             "data/game/shop/ridges/button_selected.png"};
constexpr int kRidgeButtonWidth = 136, kRidgeButtonHeight = 28;
constexpr int kRidgeButtonLeft = 40, kRidgeButtonTop = 11;

// Resource paths (with ".png") of the pictures above, the mark's texture included.
const std::vector<std::string>& farm_shop_image_paths();
// The picture of a path above; null for any other.
std::unique_ptr<ImageLib::Image> make_farm_shop_image(const std::string& path);
// The "new" mark as written; its map names kNewMarkTexture.
std::unique_ptr<fw::a3d::Animation> make_new_mark_animation();

// Writes the pictures and the animation under folder; false with a message when a file
// cannot be written.
bool write_sample_farm_shop(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

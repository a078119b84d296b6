#pragma once
// The main menu's pictures, drawn here by code: the background animation (a still
// landscape filling the window), the title plate above the buttons and the frame of the
// new user's name box. samplegen writes them into the packed game data; their places lie
// in data/xml (properties.xml, en/properties_en.xml) under "main_menu" and "new_user".
// The installed group state (sample_groups.h) declares the menu's resource group with the
// background and the title plate.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kolta/fw/a3d/animation.h"

namespace ImageLib {
class Image;
}

namespace kolta::verdane {

// The background: a camera-less animation whose one square covers the window with the
// landscape picture kMainMenuBackgroundTexture, which lies beside it.
constexpr const char* kMainMenuBackgroundPath = "data/main_menu/a3d_mainmenu/main_menu.a3d";
constexpr const char* kMainMenuBackgroundTexture = "main_menu.png";
constexpr const char* kMainMenuBackgroundPicturePath = "data/main_menu/a3d_mainmenu/main_menu.png";
constexpr int kMainMenuWidth = 1024, kMainMenuHeight = 768;
// The landscape: a sky over hills, and below kMainMenuFieldTop a plain field of one colour.
constexpr int kMainMenuFieldTop = 540;
constexpr std::uint32_t kMainMenuFieldColor = 0xFF4E7A2Cu;
// The title plate: a wooden plate with a golden rim and a golden "V2" on it.
constexpr const char* kMainMenuTitlePath = "data/main_menu/title.png";
constexpr int kMainMenuTitleWidth = 400, kMainMenuTitleHeight = 160;
constexpr std::uint32_t kMainMenuTitleGold = 0xFFF0C850u;
// The new user's name box: a dark rim round a light middle.
constexpr const char* kEditBoxPath = "data/game/edit_box.png";
constexpr int kEditBoxWidth = 220, kEditBoxHeight = 50;

// The title plate as the menu asks for it, without the extension.
constexpr const char* kMainMenuTitleResource = "data/main_menu/title";
// The group's resources as (type, file).
const std::vector<std::pair<std::string, std::string>>& main_menu_group_resources();

// Resource paths (with ".png") of the pictures, the background's texture included.
const std::vector<std::string>& main_menu_image_paths();
// The picture of a path above; null for any other.
std::unique_ptr<ImageLib::Image> make_main_menu_image(const std::string& path);
// The background animation as written; its map names kMainMenuBackgroundTexture.
std::unique_ptr<fw::a3d::Animation> make_main_menu_background();

// Writes the pictures and the animation under folder; false with a message when a file
// cannot be written.
bool write_sample_main_menu(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

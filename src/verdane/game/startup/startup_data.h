#pragma once
// The least data the farm's start needs beyond the XML files: a picture and an animation
// for every cursor kind (and the sample weapon's cursor) with its pressed look
// "<name>_click.a3d", the loading animation "load_0", the window's icon, the menu's play
// list and the skills document. The build writes them with samplegen into the packed
// game data.
#include <string>

namespace kolta::verdane {

// The window's icon, loaded at start-up and set on the main window.
inline constexpr const char* kWindowIconPath = "data/icon/102.png";
// The menu music's play list; the sample data leaves it empty.
inline constexpr const char* kMenuPlayListPath = "data/music/menu_list.txt";
// The page survey mode shows when the window is closed.
inline constexpr const char* kSurveyPicturePath = "survey/survey.png";
// The weapon cursor of the sample weapon, written beside the kinds' cursors.
inline constexpr const char* kSampleWeaponCursor = "simple_sword";

// Writes the files below folder; false with the error when one cannot be written.
bool write_startup_data(const std::string& folder, std::string& error);

// The sizes of the game's icon on the desktop: those the icon themes' folders hold.
inline constexpr int kDesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// Writes the window's icon at each of them as "<size>x<size>/apps/<name>.png" below folder,
// the icon theme's layout; false with the error when one cannot be written.
bool write_desktop_icons(const std::string& folder, const std::string& name, std::string& error);

}  // namespace kolta::verdane

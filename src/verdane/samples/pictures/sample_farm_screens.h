#pragma once
// The pictures of the farm's dialogs and of its loading screen, drawn here by code, and
// the changing-screen animation of a short load; samplegen writes them into the packed
// game data. Their layout lies in data/xml (properties.xml, properties_en.xml,
// common_skin.xml) under "message_screen", "pause_screen", "continue_day_screen",
// "vegetaion_upgrade_screen", "quest_screen" and "loading".
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/a3d/animation.h"

namespace ImageLib {
class Image;
}

namespace kolta::verdane {

// The nine-part frame of the farm's dialogs (the tooltip style "window_frame"): a wooden
// rim kWindowFrameBorder pixels wide round a parchment middle.
constexpr const char* kWindowFramePath = "data/game/window_frame.png";
constexpr int kWindowFrameSize = 96, kWindowFrameBorder = 24;
// The face of the dialogs' buttons (OK, Yes, No, Next day), the label in its middle.
constexpr const char* kFarmDialogButtonPath = "data/game/dialog_button.png";
constexpr int kFarmDialogButtonWidth = 140, kFarmDialogButtonHeight = 40;
// The pause notice's plate.
constexpr const char* kPauseBackPath = "data/game/pause_back.png";
constexpr int kPauseBackWidth = 420, kPauseBackHeight = 180;
// A short load's animation: a leaf turning once a second about the window's centre.
constexpr const char* kChangeLoadingAnimationPath = "data/change_loading_a3d/loading.a3d";
constexpr const char* kChangeLoadingLeafTexture = "leaf.png";
constexpr int kChangeLoadingLeafSize = 96;
constexpr float kChangeLoadingPeriod = 1.0f;

// A long load's front mask: a wooden frame round the window, see-through inside.
constexpr const char* kLoadingFrontMaskPath = "data/load_a3d/front_mask.a3d";
constexpr const char* kLoadingFrontMaskTexture = "front_mask.png";
constexpr int kLoadingFrameBorder = 40;
// A long load's progress: a golden bar near the bottom that grows from nothing to its
// full width over its one-second play time; the loading screen sets its time.
constexpr const char* kLoadingProgressPath = "data/load_a3d/load_progress.a3d";
constexpr const char* kLoadingProgressTexture = "progress.png";
constexpr int kLoadingBarLeft = 212, kLoadingBarTop = 700, kLoadingBarWidth = 600, kLoadingBarHeight = 24;

// The loading animations "data/load_a3d/load_<n>.a3d" (a long load's background and the
// hidden-object game's loading): a windmill in the window's middle whose sails turn once in
// kWindmillPeriod seconds.
constexpr const char* kWindmillTowerTexture = "tower.png";
constexpr const char* kWindmillSailsTexture = "sails.png";
constexpr int kWindmillTowerWidth = 120, kWindmillTowerHeight = 200, kWindmillSailsSize = 260;
constexpr float kWindmillPeriod = 4.0f;

// Resource paths (with ".png") of the pictures, the leaf's texture included.
const std::vector<std::string>& farm_screen_image_paths();
// The picture of a path above; null for any other.
std::unique_ptr<ImageLib::Image> make_farm_screen_image(const std::string& path);
// The animation as written; its map names kChangeLoadingLeafTexture. It has no camera: it
// draws in window pixels, the leaf's middle at (window_width / 2, window_height / 2).
std::unique_ptr<fw::a3d::Animation> make_change_loading_animation(int window_width = 1024, int window_height = 768);

// The windmill as written, camera-less: it draws in window pixels, the sails' hub 70 pixels
// above the window's middle, the tower below it.
std::unique_ptr<fw::a3d::Animation> make_loading_windmill_animation(int window_width = 1024, int window_height = 768);

// The long load's two animations as written, camera-less, for a window of 1024 x 768.
std::unique_ptr<fw::a3d::Animation> make_loading_front_mask();
std::unique_ptr<fw::a3d::Animation> make_loading_progress();

// Writes the pictures and the animations under folder; false with a message when a file
// cannot be written.
bool write_sample_farm_screens(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

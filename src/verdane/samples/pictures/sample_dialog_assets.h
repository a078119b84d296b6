#pragma once
// The pictures and the talking figure of the sample dialog's question page
// ("config/dialogs.xml") and the pictures of the control-based sample dialog, drawn here by code; samplegen writes them into the packed game
// data and tests make the same in memory.
#include <memory>
#include <string>

#include "kolta/fw/a3d/animation.h"

namespace ImageLib {
class Image;
}

namespace kolta::verdane {

// A round face whose mouth opens and closes: a morph of two frames, drawn without a
// camera in pixels from its top-left corner, kTalkerSize square. Its maps name
// "talker_face.png" and "talker_mouth.png", written beside it.
constexpr const char* kTalkerAnimationPath = "anims/test/talker.a3d";
constexpr int kTalkerSize = 64;
constexpr float kTalkerPlayTime = 0.5f;
std::unique_ptr<kolta::fw::a3d::Animation> make_talker_animation();
std::unique_ptr<ImageLib::Image> make_talker_face_picture();
std::unique_ptr<ImageLib::Image> make_talker_mouth_picture();

// The face of the question page's "Continue" button.
constexpr const char* kDialogButtonPath = "images/test/dialog_button.png";
constexpr int kDialogButtonWidth = 120, kDialogButtonHeight = 32;
std::unique_ptr<ImageLib::Image> make_dialog_button_picture();

// The control-based sample dialog's pictures ("config/control_dialog.xml"): a meadow
// under a sky shown on both pages, and a sun with a transparent surround that fades in
// on the second.
constexpr const char* kControlDialogMeadowPath = "images/test/control_dialog_meadow.png";
constexpr int kControlDialogMeadowWidth = 160, kControlDialogMeadowHeight = 112;
constexpr const char* kControlDialogSunPath = "images/test/control_dialog_sun.png";
// The tutorial fader's hole: a soft-edged disc, 51 x 51, found by its name in the resource
// group "tutorial".
constexpr const char* kTutorialHoleName = "data/game/tutorial/hole";
constexpr int kTutorialHoleSize = 51;
std::unique_ptr<ImageLib::Image> make_tutorial_hole_picture();
constexpr int kControlDialogSunSize = 80;
std::unique_ptr<ImageLib::Image> make_control_dialog_meadow_picture();
std::unique_ptr<ImageLib::Image> make_control_dialog_sun_picture();

// Writes the figure, its textures, the button's face and the control-based dialog's
// pictures under folder; false with a message when a file cannot be written.
bool write_sample_dialog_assets(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

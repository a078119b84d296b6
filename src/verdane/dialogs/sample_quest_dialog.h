#pragma once
// The sample quest dialog of location_1's town: the farmer (a normal and a talking ".a3d")
// greets the player in a speech balloon, asks a question in an answer balloon with two
// answers, and a results page lists the coins and wings the quest brings. Samplegen
// writes the dialog's database "xml/locations/quest_dialogs_location_1.xml" (manager
// "quest_dialogs_location_1", dialog "root/dialogs/location_1/farmer_story"), the
// farmer's animations, the balloon and result frames and the result pictures; the
// English texts are in "xml/en/en.xml". The quest dialog screen opens it by that path.
#include <memory>
#include <string>

namespace ImageLib {
class Image;
}
namespace kolta::fw::a3d {
class Animation;
}

namespace kolta::verdane {

inline constexpr const char* kSampleDialogsManager = "quest_dialogs_location_1";
inline constexpr const char* kSampleDialogPath = "root/dialogs/location_1/farmer_story";

// The database's text.
const char* sample_quest_dialog_xml();
// The pictures samplegen draws, by their resource names (without ".png").
std::unique_ptr<ImageLib::Image> sample_dialog_picture(const std::string& name);
// The names of those pictures.
const char* const* sample_dialog_picture_names();
// The farmer standing 120 x 240, idle or talking (the mouth open); textured with
// "farmer.png" or "farmer_talk.png".
std::unique_ptr<fw::a3d::Animation> sample_farmer_animation(bool talking);
std::unique_ptr<ImageLib::Image> sample_farmer_picture(bool talking);

// False with the error when a file cannot be written.
bool write_sample_quest_dialog(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

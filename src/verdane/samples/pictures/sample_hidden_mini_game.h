#pragma once
// The pictures of the farm's first hidden-object mini game, "hidden_object_1": the
// vegetable patch behind it ("back") and the two things to find in it, a carrot and a
// watering can, below "data/objects/hidden_object_1/", with the click masks that make each
// thing's whole picture take a click ("inputs/<thing>_input"). Its scene is laid out in
// "xml/levels/hidden_object_1.xml".
#include <string>
#include <vector>

namespace kolta::verdane {

// Below the folder; false with the reason when a file cannot be written.
bool write_sample_hidden_mini_game(const std::string& folder, std::string& error);
// The files it writes, relative to the folder.
std::vector<std::string> sample_hidden_mini_game_paths();

}  // namespace kolta::verdane

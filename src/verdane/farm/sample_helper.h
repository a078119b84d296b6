#pragma once
// The sample companion's pictures: one 3-D animation per animation kind ("move", "stand",
// "pour", "eat", "fire"), each a textured quad of the helper facing right, written as
// "data/bugs/helper/<kind>_right.a3d" with its texture beside it (one animation serves
// every direction: the left-hand ones are drawn mirrored).
#include <string>

namespace kolta::verdane {

// False with a message when a file cannot be written.
bool write_sample_helper(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

#pragma once
// The sample bugs' files: for "beetle", "snail" and "wasp" one 3-D animation per state
// ("move", "stand", "eat", "hit") and facing drawn ("right", "up", "down", "right_up",
// "right_down"; the left-hand ones are mirrored), "data/bugs/<kind>/<state>_<facing>.a3d"
// with its texture beside it; the boss "mole" with its four states facing right and its
// click mask "data/bugs/mole/bug_mask.png"; the aim marker "data/bugs/target.png"; and
// short bite and death sounds ("data/sounds/bug_attack_<kind>.wav", "bug_<kind>_die.wav").
#include <string>

namespace kolta::verdane {

// False with a message when a file cannot be written.
bool write_sample_bugs(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

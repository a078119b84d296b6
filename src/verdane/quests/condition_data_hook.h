#pragma once
// The clean-up entry of the process-wide cache of condition data, which the game's
// destructor calls. The conditions that fill the cache are not in the game yet, so there
// is nothing to empty; the conditions' cache takes over this entry when it comes.
namespace kolta::verdane::utils {

void clear_condition_data();

}  // namespace kolta::verdane::utils

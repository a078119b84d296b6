#pragma once
// The farm objects the tutorial's target commands aim at ("to_first_bug", "to_helper" and
// the rest), each on the game's current farm, found afresh for every command, first in its
// list's order. Float positions are rounded by adding 0.5 and truncating. Main thread only.
#include <optional>
#include <string>

#include "kolta/math/point2.h"

namespace kolta::verdane {

class Game;

struct TutorialTarget {
    math::Point2<int> point;
    // The placeholder naming the object ("%bug_name%"), empty for targets without one.
    std::wstring placeholder;
    std::wstring name;
};

// Nothing for a name outside the nine targets or an object that is not there.
// "to_tutor_pos" always answers: the point kept under the dialog's base path, or (0, 0).
std::optional<TutorialTarget> find_tutorial_target(const std::string& command, Game* game,
                                                   const std::string& base_path);

}  // namespace kolta::verdane

#pragma once
// Where the skill-up and perks screens put their choice buttons inside the area that
// holds them (W the area's width, w the button's): one button centred at the area's
// "y_offset"; of two, the first keeps its layout place and the second goes to the right
// edge at the top; of three, the first is centred at "y_offset", the second keeps its
// place and the third goes to the right edge at the top; four or more keep their places.
// Halves round toward zero. Main thread only.
#include <vector>

namespace kolta::fw {
class Control;
}

namespace kolta::verdane {

void arrange_choice_buttons(int area_width, int y_offset, const std::vector<fw::Control*>& buttons);

}  // namespace kolta::verdane

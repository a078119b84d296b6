#pragma once
// The farm's scroll-bar pictures of the sample data: "data/scroll_bar/<row>_<state>.png"
// for the rows up, down, left, right, thumb and thumb_hor and the states normal, active,
// selected and disabled. Arrow buttons are 20 x 20, the vertical thumb 20 x 40 and the
// horizontal one 40 x 20: wooden boards with a leaf-green arrow or grip, lighter under the
// mouse, darker pressed and grey when disabled.
#include <string>

namespace kolta::verdane {

// Writes the 24 pictures below folder; false with the reason when one cannot be written.
bool write_sample_scroll_bar(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

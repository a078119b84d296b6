#pragma once
// What the farm's two speech balloons share: the holder of a person's balloon geometry
// (a spot holder that is editable only while its balloon shows), the node of that
// geometry per location and person, the placement that puts the balloon's pointer on the
// centre of the person's rectangle, and the placeholders of the balloons' texts.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace kolta {
class TextParams;
}
namespace kolta::fw_game::gui {
class DialogPageSpot;
}

namespace kolta::verdane {

class DialogGame;

// "position" and "dimensions" of the node place the spot's rectangle; missing ones are
// made from the rectangle as it is.
class VDBaloonPropertySpotHolder : public fw::PropertySpotHolder {
public:
    VDBaloonPropertySpotHolder(fw_game::gui::DialogPageSpot& owner, fw::BasicSpot& anchor, fw::Control* control,
                               const std::string& path, const std::string& manager_id);
    // Only while the balloon is not faded out.
    bool is_visible() override;

private:
    fw_game::gui::DialogPageSpot& owner_;
};

// "root" + ("/champings/" + the challenge in a challenge) + "/common/locations/" +
// location + "/" + folder + "/" + name.
std::string location_node_path(DialogGame* game, const std::string& location, const std::string& folder,
                               const std::string& name);

// The top-left corner that puts the pointer (measured in the unflipped frame) on the
// centre of the anchor rectangle; halves truncate toward zero.
math::Point2<int> place_balloon(const math::Point2<int>& anchor_position, const math::Dimensions2<int>& anchor_size,
                                const math::Dimensions2<int>& frame, const math::Vector2<int>& pointer_offset,
                                bool flip_horizontal, bool flip_vertical);

// "%money%": the money's name of the location ("root/" + location + "/money/@text").
void add_money_name(TextParams& params, const std::string& location);
// The game's values: "%current_day%" (from 1), "%current_level%", "%current_level_tamsel%",
// "%current_money%" and "%current_total_money%", with the skin's thousands separator.
void add_game_values(TextParams& params, DialogGame& game);

}  // namespace kolta::verdane

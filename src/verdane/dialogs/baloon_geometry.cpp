#include "verdane/dialogs/baloon_geometry.h"

#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/text_params.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/game/startup/farm_paths.h"

namespace kolta::verdane {

VDBaloonPropertySpotHolder::VDBaloonPropertySpotHolder(fw_game::gui::DialogPageSpot& owner, fw::BasicSpot& anchor,
                                                       fw::Control* control, const std::string& path,
                                                       const std::string& manager_id)
    : PropertySpotHolder(anchor, control, path, false, manager_id), owner_(owner) {}

bool VDBaloonPropertySpotHolder::is_visible() { return PropertySpotHolder::is_visible() && owner_.get_alpha() > 0; }

std::string location_node_path(DialogGame* game, const std::string& location, const std::string& folder,
                               const std::string& name) {
    std::string challenge;
    if (game && game->kind() == "champing") challenge = "/champings/" + game->champing_name();
    return "root" + challenge + "/common/locations/" + location + "/" + folder + "/" + name;
}

math::Point2<int> place_balloon(const math::Point2<int>& anchor_position, const math::Dimensions2<int>& anchor_size,
                                const math::Dimensions2<int>& frame, const math::Vector2<int>& pointer_offset,
                                bool flip_horizontal, bool flip_vertical) {
    const int cx = anchor_position.x + anchor_size.width / 2;
    const int cy = anchor_position.y + anchor_size.height / 2;
    return {flip_horizontal ? cx - frame.width + pointer_offset.x : cx - pointer_offset.x,
            flip_vertical ? cy - frame.height + pointer_offset.y : cy - pointer_offset.y};
}

void add_money_name(TextParams& params, const std::string& location) {
    params.set(L"%money%", fw::skin_text("root/" + location + "/money/@text"));
}

void add_game_values(TextParams& params, DialogGame& game) {
    params.set(L"%current_day%", delimiter_int(game.day() + 1));
    params.set(L"%current_level%", delimiter_int(game.hero_level()));
    params.set(L"%current_level_tamsel%", delimiter_int(game.tamsel_level()));
    params.set(L"%current_money%", delimiter_int(game.money()));
    params.set(L"%current_total_money%", delimiter_int(game.total_money()));
}

}  // namespace kolta::verdane

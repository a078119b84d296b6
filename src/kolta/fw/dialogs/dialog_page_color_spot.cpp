#include "kolta/fw/dialogs/dialog_page_color_spot.h"

#include "framework/images/graphics.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"

namespace kolta::fw_game::gui {

DialogPageColorSpot::DialogPageColorSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                                         std::string manager_id)
    : resources_(resources),
      layout_holder_(std::make_unique<fw::PropertySpotHolder>(rect_, control, path, false, manager_id)) {
    auto& holder = *layout_holder_;
    bind_lifetime_keys(holder, *this, die_on_page_, nullptr, false);
    holder.color_value("color", Fw::Color(0, 0, 0, 150), properties::make_value_updater(&color_));
    holder.point_value("position", {0, 0},
                       bind_setter<const Point&>([this](const Point& at) { set_position(at); }));
}

DialogPageColorSpot::~DialogPageColorSpot() = default;

void DialogPageColorSpot::on_draw(Fw::Graphics* g) {
    const float alpha = get_alpha();
    if (!g || alpha == 0) return;
    Fw::Color fill = color_;
    if (alpha < 1) fill.mAlpha = int(alpha * float(color_.mAlpha) + 0.5f);
    const Fw::Color kept = g->GetColor();
    g->SetColor(fill);
    const fw::SpotRect& r = rect_.get_rect();
    g->FillRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    g->SetColor(kept);
}

bool DialogPageColorSpot::inside(const Point& point) {
    const fw::SpotRect& r = rect_.get_rect();
    return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

}  // namespace kolta::fw_game::gui

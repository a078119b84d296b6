#include "kolta/fw/gui/controls/position_on_window_selecter.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/fw_app_base.h"
#include "framework/images/color.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/value_text.h"

namespace kolta::fw {

namespace {
constexpr int kEscape = 27;
constexpr int kCrossHalf = 5;
constexpr int kLabelGap = 10;

math::Dimensions2<int> window_size() {
    const Fw::FwAppBase* app = Fw::GetApp();
    return app ? math::Dimensions2<int>{app->GetWidth(), app->GetHeight()} : math::Dimensions2<int>{1024, 768};
}

std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

void draw_cross(Fw::Graphics& g, const math::Point2<int>& at) {
    g.DrawLine(at.x - kCrossHalf, at.y - kCrossHalf, at.x + kCrossHalf, at.y + kCrossHalf);
    g.DrawLine(at.x + kCrossHalf, at.y - kCrossHalf, at.x - kCrossHalf, at.y + kCrossHalf);
}
}  // namespace

PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::ObjectSelecterControl(const math::Point2<int>& start,
                                                                                    OriginFunction origin,
                                                                                    const std::string& path,
                                                                                    bool common)
    : cursor_(start), start_(start), origin_(std::move(origin)), font_(sys_fonts().get("Courier New", 12)) {
    if (!path.empty()) holder_ = std::make_unique<FwPropertyHolder>(path, common);
    set_position({0, 0});
    set_dimensions(window_size());
}

PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::~ObjectSelecterControl() = default;

std::string PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::cursor_text() const {
    const math::Point2<int> origin = origin_ ? origin_() : math::Point2<int>{0, 0};
    return std::to_string(cursor_.x - origin.x) + "; " + std::to_string(cursor_.y - origin.y);
}

VotingResult PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::catch_event(const events::Event&) {
    return true;
}

HandlingResult PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::process_event(
    const events::Event& event) {
    if (const auto* key = dynamic_cast<const KeyPressEvent*>(&event)) {
        if (key->key() == kEscape) cancelled_ = true;
    } else if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        cursor_ = move->get_position();
        // The object being placed follows the mouse.
        if (holder_) {
            const std::string text = cursor_text();
            properties::Properties* set = holder_->properties();
            if (properties::Property* position = set ? set->property("position") : nullptr) {
                position->set_value(text);
            } else {
                holder_->value("position", text);
            }
        }
    } else if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event)) {
        cursor_ = press->get_position();
        result_ = cursor_text();
        done_ = true;
    }
    return true;
}

void PositionOnWindowPropertyValueSelecter::ObjectSelecterControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const Fw::Color saved = g->GetColor();
    const math::Dimensions2<int> window = window_size();
    const math::Dimensions2<int> size = get_dimensions();
    g->SetColor(Fw::Color(255, 255, 255, 100));
    g->FillRect(0, 0, size.width, size.height);
    if (font_) {
        g->SetFont(font_);
        g->SetColor(Fw::Color(0, 0, 0));
        const std::wstring title = widen("Select Position Mode");
        g->DrawString(title, (window.width - font_->StringWidth(title)) / 2,
                      (window.height - font_->GetHeight()) / 2 + font_->GetAscent());

        const std::wstring label = widen(cursor_text());
        const int width = font_->StringWidth(label), height = font_->GetHeight();
        int y = cursor_.y - kLabelGap - height;
        if (y < 0) y = cursor_.y + kLabelGap;
        const int x = std::max(0, std::min(cursor_.x - width / 2, window.width - width));
        g->SetColor(Fw::Color(255, 255, 255));
        g->FillRect(x, y, width, height);
        g->SetColor(Fw::Color(0, 0, 0));
        g->DrawString(label, x, y + font_->GetAscent());
    }
    const math::Point2<int> origin = origin_ ? origin_() : math::Point2<int>{0, 0};
    g->SetColor(Fw::Color(0, 0, 0));
    draw_cross(*g, {origin.x + start_.x, origin.y + start_.y});
    g->SetColor(Fw::Color(255, 0, 0));
    draw_cross(*g, cursor_);
    g->SetColor(saved);
}

PositionOnWindowPropertyValueSelecter::~PositionOnWindowPropertyValueSelecter() { stop_select(); }

void PositionOnWindowPropertyValueSelecter::start_select(const std::string& value) {
    stop_select();
    OriginFunction origin = origin_function_;
    if (!origin) origin = [fixed = origin_] { return fixed; };
    std::pair<int, int> start{0, 0};
    if (!parse_int_pair(value, start)) start = {0, 0};
    control_ = std::make_unique<ObjectSelecterControl>(math::Point2<int>{start.first, start.second},
                                                       std::move(origin), holder_path_, common_);
    // The system pointer shows while picking.
    pick_.begin(control_.get());
}

void PositionOnWindowPropertyValueSelecter::stop_select() {
    if (!control_) return;
    pick_.end();
    control_.reset();
}

bool PositionOnWindowPropertyValueSelecter::is_selected() const { return control_ && control_->is_done(); }

std::string PositionOnWindowPropertyValueSelecter::selected_value() const {
    return control_ ? control_->result() : std::string();
}

bool PositionOnWindowPropertyValueSelecter::is_cancelled() { return !control_ || control_->is_cancelled(); }

}  // namespace kolta::fw

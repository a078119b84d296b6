#include "verdane/widgets/screen_background_control.h"

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

int skin_number(fw::Skin* skin, const std::string& path, const char* side, int fallback) {
    return skin ? static_cast<int>(skin->float_value(path, side, static_cast<float>(fallback))) : fallback;
}

bool drawable(const Fw::Rect& piece) { return piece.mWidth > 0 && piece.mHeight > 0; }

}  // namespace

TooltipFrame::TooltipFrame(std::string style_path) : path(std::move(style_path)) {
    fw::Skin* skin = fw::common_skin();
    border_left = skin_number(skin, path + "/border", "left", 0);
    border_top = skin_number(skin, path + "/border", "top", 0);
    border_right = skin_number(skin, path + "/border", "right", 0);
    border_bottom = skin_number(skin, path + "/border", "bottom", 0);
    padding_left = skin_number(skin, path + "/padding", "left", border_left);
    padding_top = skin_number(skin, path + "/padding", "top", border_top);
    padding_right = skin_number(skin, path + "/padding", "right", border_right);
    padding_bottom = skin_number(skin, path + "/padding", "bottom", border_bottom);
}

void TooltipFrame::set_frame_image(std::shared_ptr<Fw::Image> image) {
    if (!image) return;
    frame_image = std::move(image);
    const int w = frame_image->GetWidth(), h = frame_image->GetHeight();
    const int l = border_left, t = border_top, r = border_right, b = border_bottom;
    left = {0, t, l, h - t - b};
    top = {l, 0, w - l - r, t};
    right = {w - r, t, r, h - t - b};
    bottom = {l, h - b, w - l - r, b};
    center = {l, t, w - l - r, h - t - b};
    top_left = {0, 0, l, t};
    top_right = {w - r, 0, r, t};
    bottom_left = {0, h - b, l, b};
    bottom_right = {w - r, h - b, r, b};
}

ScreenBackGroundControl::ScreenBackGroundControl(fw::Control& parent, const std::string& owner_path,
                                                 std::shared_ptr<VDResourceManager> resources)
    : fw::Control(parent, owner_path + "/vd_screen_tooltip_control", fw::common_property_manager_id),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()),
      holder_(std::make_unique<fw::FwPropertyHolder>(get_path(), fw::common_property_manager_id)) {
    set_editable(true);
    using properties::make_property_value_updater;
    using properties::make_value_updater;
    holder_->value("decoration_image", "", make_property_value_updater<const std::string&>(
                                               [this](const std::string& name) { set_decoration_image(name); }));
    holder_->value("tooltip", "window_tooltip",
                   make_property_value_updater<const std::string&>([this](const std::string& name) { set_style(name); }));
    holder_->int_value("offset", 0, make_value_updater(&offset_));
    holder_->int_value("top_x_offset", 0, make_value_updater(&top_x_offset_));
    holder_->int_value("top_y_offset", 0, make_value_updater(&top_y_offset_));
    holder_->int_value("right_x_offset", 0, make_value_updater(&right_x_offset_));
    holder_->int_value("right_y_offset", 0, make_value_updater(&right_y_offset_));
    holder_->int_value("down_x_offset", 0, make_value_updater(&down_x_offset_));
    holder_->int_value("down_y_offset", 0, make_value_updater(&down_y_offset_));
    holder_->int_value("left_x_offset", 0, make_value_updater(&left_x_offset_));
    holder_->int_value("left_y_offset", 0, make_value_updater(&left_y_offset_));
}

ScreenBackGroundControl::~ScreenBackGroundControl() = default;

void ScreenBackGroundControl::set_decoration_image(const std::string& name) {
    if (name.empty()) return;
    decoration_image_ = resources_->image(name);
}

void ScreenBackGroundControl::set_style(const std::string& name) {
    if (name.empty()) return;
    frame_style_ = std::make_unique<TooltipFrame>("root/common/tooltips/" + name);
    style_holder_ = std::make_unique<fw::FwPropertyHolder>(frame_style_->path, fw::common_property_manager_id);
    TooltipFrame& style = *frame_style_;
    style_holder_->value("frame_image", "", properties::make_property_value_updater<const std::string&>(
                                                [&style, this](const std::string& image) {
                                                    if (!image.empty()) style.set_frame_image(resources_->image(image));
                                                }));
}

void ScreenBackGroundControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("Tooltip::on_draw");
    if (frame_style_) draw_frame(g);
    draw_decorations(g);
}

void ScreenBackGroundControl::draw_frame(Fw::Graphics* g) {
    const TooltipFrame& s = *frame_style_;
    Fw::Image* image = s.frame_image.get();
    if (!image) return;
    const auto [w, h] = get_dimensions();
    const int l = s.border_left, t = s.border_top, r = s.border_right, b = s.border_bottom;
    const int kept_mode = g->GetDrawMode();
    if (dynamic_cast<Fw::MemoryImage*>(g->GetDestImage())) g->SetDrawMode(3);
    const auto corner = [&](const Fw::Rect& piece, int x, int y) {
        if (drawable(piece)) g->DrawImage(image, x, y, piece);
    };
    corner(s.top_left, 0, 0);
    corner(s.top_right, w - s.top_right.mWidth, 0);
    corner(s.bottom_left, 0, h - s.bottom_left.mHeight);
    corner(s.bottom_right, w - s.top_right.mWidth, h - s.bottom_left.mHeight);
    const auto stretched = [&](const Fw::Rect& piece, int x, int y, int width, int height) {
        if (drawable(piece) && width > 0 && height > 0) g->DrawImageStretched(image, Fw::Rect{x, y, width, height}, piece);
    };
    stretched(s.left, 0, t, l, h - b - t);
    stretched(s.top, l, 0, w - r - l, t);
    stretched(s.right, w - r, t, r, h - b - t);
    stretched(s.bottom, l, h - b, w - r - l, b);
    stretched(s.center, l, t, w - r - l, h - b - t);
    g->SetDrawMode(kept_mode);
}

void ScreenBackGroundControl::draw_decorations(Fw::Graphics* g) {
    Fw::Image* image = decoration_image_.get();
    if (!image || !frame_style_) return;
    const TooltipFrame& s = *frame_style_;
    const auto [w, h] = get_dimensions();
    const int iw = image->GetWidth(), ih = image->GetHeight();
    const int step = iw + offset_;
    // A step of no width would never leave its place.
    if (step <= 0) return;
    const float cx = static_cast<float>(iw / 2), cy = static_cast<float>(ih / 2);
    int x = s.padding_left + top_x_offset_;
    for (int count = (w - s.padding_right - x) / step; count > 0; --count, x += step) {
        g->DrawImage(image, x, top_y_offset_);
        g->DrawImageRotated(image, static_cast<float>(x + down_x_offset_),
                            static_cast<float>(down_y_offset_ + h - ih - top_y_offset_), 3.14, cx, cy);
    }
    int y = s.padding_top + left_y_offset_;
    for (int count = (h - s.padding_bottom - y) / step; count > 0; --count, y += step) {
        g->DrawImageRotated(image, static_cast<float>(left_x_offset_), static_cast<float>(y), 1.57, cx, cy);
        g->DrawImageRotated(image, static_cast<float>(right_x_offset_ + w - iw - left_x_offset_),
                            static_cast<float>(y + right_y_offset_), 4.71, cx, cy);
    }
}

}  // namespace kolta::verdane

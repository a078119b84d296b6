#include "verdane/controls_panel.h"

#include "framework/fonts/font.h"
#include "kolta/fw/gui/string_spot.h"
#include "kolta/fw/gui/sys_fonts.h"
#include "kolta/log_channels.h"

namespace kolta::verdane {

namespace {

std::unique_ptr<fw::StringSpot> make_line(const std::wstring& text, int size, const Fw::Color& color) {
    auto spot = std::make_unique<fw::StringSpot>();
    spot->set_font(fw::sys_fonts().get("Arial", size));
    spot->set_color(color);
    spot->set_text(text);
    const auto [width, height] = spot->get_dimensions();
    spot->set_dimensions(width, height);
    return spot;
}

}  // namespace

ControlsPanel::ControlsPanel()
    : cut_line_(make_line(L"A line cut to its spot's width", 12, Fw::Color(255, 230, 120, 255))),
      centred_line_(make_line(L"Centred", 14, Fw::Color(160, 255, 160, 255))),
      turning_line_(make_line(L"Turning", 12, Fw::Color(200, 200, 255, 255))) {
    cut_line_->set_position(10, 10);
    // Cut to 120 pixels: the rest of the line stays in the spot's cache.
    cut_line_->set_dimensions(120, cut_line_->get_dimensions().second);
    centred_line_->set_centered();
    centred_line_->set_position(TestScreen::kCellWidth / 2, 60);
    turning_line_->set_position(100, 130);
}

ControlsPanel::~ControlsPanel() = default;

void ControlsPanel::Update() {
    TestPanel::Update();
    angle_ += 0.02f;
    if (angle_ > 6.2831855f) angle_ -= 6.2831855f;
    turning_line_->set_angle(angle_);
    MarkDirty();
}

void ControlsPanel::DrawContent(Fw::Graphics* g) {
    cut_line_->draw(g);
    centred_line_->draw(g);
    turning_line_->draw(g);
    if (!logged_) {
        logged_ = true;
        const auto [cut_width, cut_height] = cut_line_->get_rect().get_dimensions();
        channels::information().stream() << "Controls panel: string spot " << cut_width << "x" << cut_height
                                         << " of " << cut_line_->get_dimensions().first << "\n";
    }
}

}  // namespace kolta::verdane

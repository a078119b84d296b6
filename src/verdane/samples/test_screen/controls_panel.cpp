#include "verdane/samples/test_screen/controls_panel.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/log_channels.h"
#include "platform/text.h"
#include "properties/property_manager_selecter.h"
#include "verdane/quests/circle_drawing.h"

namespace kolta::verdane {

namespace {

constexpr float kUpdateSeconds = 0.01f;
// Seconds the revealed text stays whole before it is revealed again.
constexpr float kRevealPause = 2.0f;

std::unique_ptr<fw::StringSpot> make_line(const std::wstring& text, int size, const Fw::Color& color) {
    auto spot = std::make_unique<fw::StringSpot>();
    spot->set_font(fw::sys_fonts().get("Arial", size));
    spot->set_color(color);
    spot->set_text(text);
    const auto [width, height] = spot->get_dimensions();
    spot->set_dimensions(width, height);
    return spot;
}

// Markup fonts by face name through the system font cache; an empty name is the panel's
// own face.
class SystemFaces : public fw::TextMarkup::FontLoader {
public:
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        if (name.empty()) return fw::sys_fonts().get("Arial", 12);
        if (name == "Mono") return fw::sys_fonts().get("Courier New", 12);
        return nullptr;
    }
};

}  // namespace

ControlsPanel::ControlsPanel()
    : cut_line_(make_line(L"A line cut to its spot's width", 12, Fw::Color(255, 230, 120, 255))),
      centred_line_(make_line(L"Centred", 14, Fw::Color(160, 255, 160, 255))),
      turning_line_(make_line(L"Turning", 12, Fw::Color(200, 200, 255, 255))) {
    cut_line_->set_position(10, 8);
    // Cut to 120 pixels: the rest of the line stays in the spot's cache.
    cut_line_->set_dimensions(120, cut_line_->get_dimensions().second);
    centred_line_->set_centered();
    centred_line_->set_position(TestScreen::kCellWidth / 2, 34);
    turning_line_->set_position(190, 70);
}

ControlsPanel::~ControlsPanel() = default;

void ControlsPanel::make_skin_texts() {
    // Like a screen, the panel loads the resource group named by its skin path: the
    // tooltip's frame is there.
    fw::skin()->load_resources(kPath);
    const std::string layout = fw::lang_property_manager_id;
    reveal_ = std::make_unique<fw::TextSpotProp>(nullptr, kRevealPath, kRevealPath, layout, layout);
    fw::TextSpot& spot = *reveal_->spot();
    // The layout names no font resource: the system face stands in.
    if (!spot.get_font()) spot.set_font(fw::sys_fonts().get("Arial", 12));
    spot.set_color(Fw::Color(230, 230, 255, 255));

    markup_ = std::make_unique<fw::StaticTextMarkup>(kMarkupPath, std::make_shared<SystemFaces>(), nullptr,
                                                     std::string());
    markup_->set_text(fw::skin()->get_text(kMarkupPath));
    tooltip_ = fw::create_text_tooltip(kTooltipPath, platform::ansi_to_wide(kTooltipText));
    tooltip_->set_max_width(200);

    const auto [text_width, text_height] = markup_->get_markup().get_text_dimensions();
    channels::information().stream() << "Controls panel: revealing \"" << platform::wide_to_ansi(spot.get_text())
                                     << "\" in " << spot.get_line_count() << " lines; markup text " << text_width
                                     << "x" << text_height << " in " << markup_->get_markup().get_block_count()
                                     << " blocks; tooltip " << tooltip_->get_dimensions().width << "x"
                                     << tooltip_->get_dimensions().height
                                     << (tooltip_->get_frame() ? " framed" : " without a frame") << "\n";
}

void ControlsPanel::Update() {
    TestPanel::Update();
    if (!reveal_ && fw::skin() && fw::PropertyManagerSelecter::instance()) make_skin_texts();
    angle_ += 0.02f;
    if (angle_ > 6.2831855f) angle_ -= 6.2831855f;
    turning_line_->set_angle(angle_);
    if (reveal_) {
        reveal_->update(kUpdateSeconds);
        if (reveal_->is_typewriter_finished()) {
            pause_ += kUpdateSeconds;
            if (pause_ >= kRevealPause) {
                pause_ = 0;
                reveal_->restart_typewriter();
            }
        }
    }
    MarkDirty();
}

bool ControlsPanel::over_markup() const {
    if (!markup_) return false;
    const math::Point2<int> at = markup_->get_position();
    const math::Dimensions2<int> size = markup_->get_dimensions();
    return pointer_.x >= at.x && pointer_.y >= at.y && pointer_.x < at.x + size.width &&
           pointer_.y < at.y + size.height;
}

void ControlsPanel::MouseMove(int32_t x, int32_t y) { pointer_ = {x, y}; }
void ControlsPanel::MouseLeave() { pointer_ = {-1, -1}; }

void ControlsPanel::DrawContent(Fw::Graphics* g) {
    cut_line_->draw(g);
    centred_line_->draw(g);
    turning_line_->draw(g);
    if (pointer_.x >= 0) {
        // The field's circle and arc helpers around the pointer: a ring and an open arc.
        const Fw::Color previous = g->GetColor();
        g->SetColor(Fw::Color(120, 220, 120, 255));
        draw_circle(*g, pointer_.x, pointer_.y, 10);
        g->SetColor(Fw::Color(255, 200, 80, 255));
        draw_arc(*g, {static_cast<float>(pointer_.x), static_cast<float>(pointer_.y)}, 16.0f, -60.0f, 240.0f);
        g->SetColor(previous);
    }
    if (!logged_) {
        logged_ = true;
        const auto [cut_width, cut_height] = cut_line_->get_rect().get_dimensions();
        channels::information().stream() << "Controls panel: string spot " << cut_width << "x" << cut_height
                                         << " of " << cut_line_->get_dimensions().first << "\n";
    }
    if (!reveal_) return;
    reveal_->spot()->draw(g);
    const math::Point2<int> at = markup_->get_position();
    markup_->draw_at(*g, at.x, at.y);
    if (!over_markup()) return;
    // Above the pointer, kept inside the panel.
    const math::Dimensions2<int> size = tooltip_->get_dimensions();
    const int x = std::clamp(pointer_.x - size.width / 2, 0, std::max(0, mWidth - size.width));
    const int y = std::clamp(pointer_.y - size.height - 8, 0, std::max(0, mHeight - size.height));
    tooltip_->draw_at(*g, x, y);
    if (!tooltip_logged_) {
        tooltip_logged_ = true;
        channels::information().stream() << "Controls panel: tooltip \"" << platform::wide_to_ansi(tooltip_->get_text())
                                         << "\" shown at " << x << ", " << y << "\n";
    }
}

}  // namespace kolta::verdane

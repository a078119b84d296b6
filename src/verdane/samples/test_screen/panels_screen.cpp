#include "verdane/samples/test_screen/panels_screen.h"

#include "framework/images/graphics.h"
#include "framework/widgets/widget.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/log_channels.h"
#include "platform/virtual_keys.h"

namespace kolta::verdane {

namespace {

constexpr int kBadgeWidth = 150;
constexpr int kBadgeHeight = 26;

// A framed note above the badge; it logs each time it comes on screen.
class BadgeTooltip : public fw::Tooltip {
public:
    BadgeTooltip() { set_dimensions({180, 34}); }
    math::Point2<int> offset() const override { return {2, 2}; }
    void on_hide() override { shown_ = false; }
    void on_draw(Fw::Graphics* g) override {
        if (!shown_) {
            shown_ = true;
            const auto at = get_position();
            channels::information().stream() << "Screens: the badge's tooltip is shown at " << at.x << ", " << at.y
                                             << '\n';
        }
        if (!g) return;
        const auto size = get_dimensions();
        g->SetColor(Fw::Color(40, 40, 40, 230));
        g->FillRect(0, 0, size.width, size.height);
        g->SetColor(Fw::Color(250, 220, 120, 255));
        g->DrawRect(0, 0, size.width - 1, size.height - 1);
    }

private:
    bool shown_ = false;
};

}  // namespace

// Counts the clicks that reach it by vote and handling; brighter with every click.
class PanelsScreen::Badge : public fw::Control {
public:
    Badge() { set_tooltip(std::make_shared<BadgeTooltip>()); }

    fw::VotingResult catch_event(const fw::events::Event& event) override {
        const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event);
        return press && inside(press->get_position());
    }
    fw::HandlingResult process_event(const fw::events::Event& event) override {
        if (event.processed_by()) return false;
        ++clicks;
        channels::information().stream() << "Screens: the badge handled click " << clicks << '\n';
        mark_dirty();
        return true;
    }
    void on_draw(Fw::Graphics* g) override {
        if (!g) return;
        const int shade = 80 + (clicks * 25) % 160;
        g->SetColor(Fw::Color(shade, 120, 200, 255));
        g->FillRect(0, 0, kBadgeWidth, kBadgeHeight);
        g->SetColor(Fw::Color(255, 255, 255, 255));
        g->DrawRect(0, 0, kBadgeWidth - 1, kBadgeHeight - 1);
    }

    int clicks = 0;
};

PanelsScreen::PanelsScreen(Fw::Widget& panels, int width, int height)
    : panels_(&panels), badge_(std::make_unique<Badge>()) {
    fw::ScreenControl& root = control();
    root.set_dimensions({width, height});
    root.get_widget()->AddWidget(panels_);
    badge_->set_dimensions({kBadgeWidth, kBadgeHeight});
    badge_->set_position({width - kBadgeWidth - 8, 8});
    root.add_child(*badge_);
}

PanelsScreen::~PanelsScreen() {
    badge_->detach();
    Fw::Widget* root = control().get_widget();
    if (root->HasWidget(panels_)) root->RemoveWidget(panels_);
}

void PanelsScreen::before_show() {
    const size_t below = screen_system() ? screen_system()->screens().size() - 1 : 0;
    channels::information().stream() << "Screens: the panels screen is shown over " << below
                                     << " screen(s); clicks reach its controls by vote and handling\n";
}

void PanelsScreen::on_escape() {
    channels::information().stream() << "Screens: Escape pops every screen\n";
    if (screens::ScreenSystem* stack = screen_system()) stack->pop_all();
}

void PanelsScreen::on_key_press(int32_t key) {
    if (key == platform::VK_NEXT || key == platform::VK_PRIOR) panels_->KeyDown(key);
}

int PanelsScreen::badge_clicks() const { return badge_->clicks; }

}  // namespace kolta::verdane

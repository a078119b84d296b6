#include "verdane/samples/test_screen/farm_widgets_page.h"

#include <cmath>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/samples/test_screen/farm_effects_cell.h"
#include "verdane/widgets/capacity_count_control.h"
#include "verdane/widgets/farm_tooltip.h"
#include "verdane/widgets/progress_spot.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/universal_spot_button.h"

namespace kolta::verdane {

FarmWidgetsCell::FarmWidgetsCell(std::wstring title, std::shared_ptr<VDResourceManager> resources)
    : title_(std::move(title)),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()),
      root_(std::make_unique<fw::Control>()) {
    root_->set_dimensions({TestScreen::kCellWidth, TestScreen::kCellHeight});
    AddWidget(root_->get_widget());
}

FarmWidgetsCell::~FarmWidgetsCell() { RemoveWidget(root_->get_widget()); }

void FarmWidgetsCell::Update() {
    TestPanel::Update();
    Advance(kFrameSeconds);
    MarkDirty();
}

void FarmWidgetsCell::DrawText(Fw::Graphics* g, int x, int y, const std::wstring& text, const Fw::Color& colour) {
    if (const std::shared_ptr<Fw::Font> font = resources_->get_font("default"))
        font->DrawString(g, x, y + font->GetAscent(), text, colour,
                         Fw::Rect{0, 0, TestScreen::kCellWidth, TestScreen::kCellHeight});
}

void FarmWidgetsCell::DrawContent(Fw::Graphics* g) {
    DrawText(g, 10, 6, title_, Fw::Color(240, 235, 200));
    DrawCell(g);
}

FarmButtonsCell::FarmButtonsCell(std::shared_ptr<VDResourceManager> resources)
    : FarmWidgetsCell(L"Farm buttons", std::move(resources)) {
    a3d_button_ = std::make_unique<VDUniversalSpotButton>(root(), kA3dButtonPath, fw::common_property_manager_id, true,
                                                          this->resources());
    check_button_ = std::make_unique<VDUniversalSpotButton>(root(), kCheckButtonPath, fw::common_property_manager_id,
                                                            true, this->resources());
    a3d_button_->set_on_click([this] {
        ++clicks_;
        channels::information().stream() << "Farm widgets: the animated button was clicked " << clicks_ << " times\n";
    });
    check_button_->set_on_click([this] {
        channels::information().stream() << "Farm widgets: the check button is "
                                         << (check_button_->is_checked() ? "checked" : "clear") << '\n';
    });
}

FarmButtonsCell::~FarmButtonsCell() = default;

FarmSpotsCell::FarmSpotsCell(std::shared_ptr<VDResourceManager> resources)
    : FarmWidgetsCell(L"Progress, blink and stars", std::move(resources)) {
    progress_ = std::make_unique<ProgressSpot>(root(), kProgressName, this->resources());
    blink_ = std::make_unique<BlinkControl>(kBlinkPath);
    root().add_child(*blink_);
    stars_frame_ = std::make_unique<fw::Control>();
    stars_frame_->set_dimensions({120, 120});
    root().add_child(*stars_frame_);
    stars_frame_->set_position({190, 100});
    stars_ = std::make_unique<DrawStarsControl>(7, 6, this->resources());
    stars_frame_->add_child(*stars_);
}

FarmSpotsCell::~FarmSpotsCell() = default;

void FarmSpotsCell::Advance(float seconds) {
    const float before = clock_;
    clock_ += seconds;
    // The bar fills round and round; the next progress runs a fifth ahead.
    const float fill = std::fmod(clock_, kFillSeconds) / kFillSeconds;
    progress_->set_progress(fill);
    progress_->set_next_progress(std::min(1.0f, fill + 0.2f));
    if (std::floor(clock_ / kBlinkEvery) != std::floor(before / kBlinkEvery)) blink_->start();
}

void FarmSpotsCell::DrawCell(Fw::Graphics* g) {
    progress_->draw(g);
    if (blink_->is_shown()) DrawText(g, 20, 120, L"Price: 120", Fw::Color(230, 60, 40));
}

FarmFramesCell::FarmFramesCell(std::shared_ptr<VDResourceManager> resources)
    : FarmWidgetsCell(L"Frames, tooltip and count", std::move(resources)) {
    frame_ = std::make_unique<ScreenBackGroundControl>(root(), kPanelPath, this->resources());
    tooltip_ = FarmTooltip::make(kTooltipPath, "tooltip", "root/farm_widgets_page/tooltip/@text", this->resources());
    frame_->set_tooltip(tooltip_);
    count_ = std::make_unique<ChangeCapacityCountControl>(kCountPath, this->resources());
    root().add_child(*count_);
    count_->set_button_on_click([this] {
        ++stored_;
        show_count();
        channels::information().stream() << "Farm widgets: " << stored_ << " of " << kCapacity << " stored\n";
    });
    count_->set_not_enough_money_on_click([this] {
        stored_ = 0;
        show_count();
        channels::information().stream() << "Farm widgets: the storage was emptied\n";
    });
    count_->set_mode(ChangeCapacityCountControl::button_and_text);
    show_count();
    count_->show();
}

FarmFramesCell::~FarmFramesCell() = default;

// A full storage stands for money running short: its button empties it again.
void FarmFramesCell::show_count() {
    count_->set_not_enough_money(stored_ >= kCapacity);
    count_->set_value_text(std::to_wstring(stored_) + L" / " + std::to_wstring(kCapacity));
}

void FarmFramesCell::Advance(float seconds) {
    const float before = clock_;
    clock_ += seconds;
    if (std::floor(clock_ / kHideEvery) == std::floor(before / kHideEvery)) return;
    if (count_->is_visible() && !count_->is_fading()) {
        count_->start_hide();
        return;
    }
    count_->set_mode(count_->get_mode() == ChangeCapacityCountControl::button_and_text
                         ? ChangeCapacityCountControl::background_and_text
                         : ChangeCapacityCountControl::button_and_text);
    count_->show();
}

bool AddFarmWidgetsPage(TestScreen& screen, std::shared_ptr<VDResourceManager> resources) {
    if (!screen.StartPage()) return false;
    screen.AddPanel(std::make_unique<FarmButtonsCell>(resources));
    screen.AddPanel(std::make_unique<FarmSpotsCell>(resources));
    screen.AddPanel(std::make_unique<FarmFramesCell>(resources));
    screen.AddPanel(std::make_unique<FarmEffectsCell>(resources));
    return true;
}

}  // namespace kolta::verdane

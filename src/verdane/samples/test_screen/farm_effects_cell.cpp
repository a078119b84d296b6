#include "verdane/samples/test_screen/farm_effects_cell.h"

#include <string>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "verdane/game/items/items.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/flying_item_controllers.h"
#include "verdane/hud/flying_text_control.h"

namespace kolta::verdane {

namespace {

// The cell's texts: always on a shown screen, never on the town's; a click raises one.
class ClickTexts final : public FlyingTextControl {
public:
    explicit ClickTexts(FarmEffectsCell& cell) : FlyingTextControl(nullptr), cell_(cell) {}
    void on_select_down(int x, int y) override { cell_.Click(x, y); }

protected:
    bool shown() const override { return true; }
    std::string top_screen_name() const override { return {}; }

private:
    FarmEffectsCell& cell_;
};

constexpr int kGround = 200, kLeft = 40, kRight = 280, kItemSide = 12;

}  // namespace

FarmEffectsCell::FarmEffectsCell(std::shared_ptr<VDResourceManager> resources)
    : FarmWidgetsCell(L"Flying texts (click) and a drop", std::move(resources)),
      texts_(std::make_unique<ClickTexts>(*this)),
      item_(std::make_shared<DroppedItem>()) {
    root().add_child(*texts_);
    texts_->set_position({0, 0});
    texts_->set_dimensions({TestScreen::kCellWidth, TestScreen::kCellHeight});
    StartDrop();
}

FarmEffectsCell::~FarmEffectsCell() = default;

void FarmEffectsCell::Click(int x, int y) {
    const std::shared_ptr<Fw::Font> font = resources()->get_font("default");
    if (!font) return;
    auto spot = std::make_shared<fw::StringSpot>();
    spot->set_font(font);
    spot->set_color(++clicks_ % 2 ? Fw::Color(250, 220, 60) : Fw::Color(120, 230, 120));
    spot->set_text(L"+" + std::to_wstring(10 * clicks_));
    const auto [w, h] = spot->get_dimensions();
    spot->set_dimensions(w, h);
    spot->set_position(x - w / 2, y - h / 2);
    texts_->add_text(spot, font);
}

void FarmEffectsCell::StartDrop() {
    const PointI from{to_right_ ? kLeft : kRight, kGround};
    const PointI to{to_right_ ? kRight : kLeft, kGround};
    to_right_ = !to_right_;
    drop_ = std::make_shared<DropBugItemController>(from, to, item_);
    controllers_.add(drop_);
}

void FarmEffectsCell::Advance(float seconds) {
    controllers_.update(seconds);
    if (!drop_->is_finished()) return;
    rest_ += seconds;
    if (rest_ < kRestSeconds) return;
    rest_ = 0.0f;
    StartDrop();
}

void FarmEffectsCell::DrawCell(Fw::Graphics* g) {
    const Fw::Color saved = g->GetColor();
    // The arc, dotted at twentieths of its clock.
    g->SetColor(Fw::Color(90, 110, 140));
    const FlightArc& arc = drop_->curve();
    for (int i = 0; i <= 20; ++i) {
        const PointI p = rounded(arc.position_at(arc.duration() * float(i) / 20.0f));
        g->FillRect(p.x - 1, p.y - 1, 3, 3);
    }
    g->SetColor(Fw::Color(140, 100, 60));
    g->FillRect(20, kGround + kItemSide / 2, TestScreen::kCellWidth - 40, 2);
    g->SetColor(Fw::Color(240, 190, 40));
    const PointI at = item_->position();
    g->FillRect(at.x - kItemSide / 2, at.y - kItemSide / 2, kItemSide, kItemSide);
    g->SetColor(saved);
}

}  // namespace kolta::verdane

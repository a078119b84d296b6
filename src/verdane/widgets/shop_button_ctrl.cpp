#include "verdane/widgets/shop_button_ctrl.h"

#include <algorithm>

#include "framework/images/color.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/profiler.h"

namespace kolta::verdane {

ShopButtonCtrl::ShopButtonCtrl() = default;

ShopButtonCtrl::~ShopButtonCtrl() = default;

void ShopButtonCtrl::move_to(const math::Point2<int>& point) {
    placed_ = true;
    if (point == target_) return;
    if (fade_speed_ > 0.0f) fade_speed_ = -fade_speed_;
    target_ = point;
    if (!snapshot_) needs_snapshot_ = true;
}

void ShopButtonCtrl::place_at(const math::Point2<int>& point) {
    placed_ = true;
    target_ = point;
    set_position(point);
}

void ShopButtonCtrl::take_snapshot() {
    needs_snapshot_ = false;
    set_all_visible(true);
    snapshot_.reset();
    const auto size = get_dimensions();
    auto image = std::make_unique<Fw::MemoryImage>();
    image->Create(std::max(size.width, 1), std::max(size.height, 1));
    image->ClearBits();
    {
        Fw::Graphics g(image.get());
        draw_at(g, 0, 0);
    }
    image->OnBitsChanged();
    snapshot_ = std::move(image);
    set_all_visible(false);
}

void ShopButtonCtrl::update_fade(float seconds) {
    if (!snapshot_ && !needs_snapshot_) return;
    if (needs_snapshot_) take_snapshot();
    alpha_ += fade_speed_ * seconds;
    if (alpha_ <= 0.0f) {
        alpha_ = 0.0f;
        fade_speed_ = -fade_speed_;
        set_position(target_);
        // The picture of the group at its new place is taken at the next step.
        needs_snapshot_ = true;
    } else if (alpha_ >= 1.0f) {
        alpha_ = 1.0f;
        snapshot_.reset();
        set_all_visible(true);
    }
}

void ShopButtonCtrl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("ShopButtonCtrl::on_draw");
    if (!snapshot_) {
        ControlsHolder::on_draw(g);
        return;
    }
    const Fw::Color color = g->GetColor();
    const bool colorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    g->SetColor(Fw::Color(255, 255, 255, static_cast<int>(alpha_ * 255.0f)));
    g->DrawImage(snapshot_.get(), 0, 0);
    g->SetColorizeImages(colorize);
    g->SetColor(color);
}

}  // namespace kolta::verdane

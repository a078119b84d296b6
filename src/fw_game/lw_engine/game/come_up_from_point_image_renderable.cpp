#include "fw_game/lw_engine/game/come_up_from_point_image_renderable.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"

namespace kolta::fw_game::lw_engine {

namespace {

float distance(math::Point2<int> a, math::Point2<int> b) {
    const float dx = float(b.x - a.x), dy = float(b.y - a.y);
    return std::sqrt(dx * dx + dy * dy);
}

int round_half_away(float value) { return int(value < 0.0f ? value - 0.5f : value + 0.5f); }

}  // namespace

ComeUpFromPointImageRenderable::ComeUpFromPointImageRenderable(std::shared_ptr<Fw::Image> image,
                                                               math::Point2<int> start, math::Point2<int> target,
                                                               float speed)
    : image_(std::move(image)), start_(start), target_(target), position_(start), speed_(speed) {}

ComeUpFromPointImageRenderable::~ComeUpFromPointImageRenderable() = default;

void ComeUpFromPointImageRenderable::update(float dt) {
    const float total = distance(start_, target_);
    const float remaining = distance(position_, target_);
    float reach = speed_ * dt + (total - remaining);
    if (total < reach) reach = total;
    // A start on the target has no way to cover: it arrives at once instead of dividing 0 by 0.
    progress_ = total > 0.0f ? reach / total : 1.0f;
    position_.x = start_.x + round_half_away(progress_ * float(target_.x - start_.x));
    position_.y = start_.y + round_half_away(progress_ * float(target_.y - start_.y));
    speed_ += acceleration_ * dt;
    if (progress_ == 1.0f) {
        if (on_arrived_) on_arrived_();
        finish();
    }
}

void ComeUpFromPointImageRenderable::draw(Fw::Graphics& graphics) {
    if (!image_) return;
    const int width = int(float(image_->GetWidth()) * progress_ + 0.5f);
    const int height = int(float(image_->GetHeight()) * progress_ + 0.5f);
    if (width <= 0 || height <= 0) return;
    graphics.DrawImageStretched(image_.get(), position_.x, position_.y, width, height);
}

}  // namespace kolta::fw_game::lw_engine

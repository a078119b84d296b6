#include "verdane/hud/effect_controllers.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/transform.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/profiler.h"
#include "verdane/farm/farm_animations.h"

namespace kolta::verdane {

HelperFireController::HelperFireController() { finish(); }

HelperFireController::HelperFireController(const math::Vector2<float>& position) {
    auto animation = farm_animation(animation_path);
    if (!animation) {
        finish();
        return;
    }
    render_ = std::make_shared<fw::a3d::AnimationRender>();
    render_->set_animation(std::move(animation));
    render_->set_position(position);
}

void HelperFireController::update(float dt) {
    if (!render_) return finish();
    render_->update(dt);
    if (render_->get_time() >= render_->play_time()) finish();
}

void HelperFireController::draw(Fw::Graphics& g) {
    ProfileBlock scope("HelperFireController::draw");
    if (render_) render_->render(g);
}

ComeUpControlFromPointController::ComeUpControlFromPointController(
    std::shared_ptr<Fw::Image> image, const math::Point2<int>& start, const math::Point2<int>& end,
    const math::Dimensions2<int>& size, float duration, std::function<void()> on_done, fw::Control* host, bool reverse)
    : start_(start),
      end_(end),
      size_(size),
      host_(host),
      reverse_(reverse),
      duration_(duration),
      image_(std::move(image)),
      on_done_(std::move(on_done)),
      handler_(std::make_shared<AllEventsHandler>()) {
    if (host_) host_->add_child(*handler_);
}

ComeUpControlFromPointController::~ComeUpControlFromPointController() { drop_handler(); }

void ComeUpControlFromPointController::drop_handler() {
    if (!handler_) return;
    handler_->detach();
    handler_.reset();
}

std::array<int, 4> ComeUpControlFromPointController::rect() const {
    // A duration of 0 or less is over at once.
    float e = duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    if (reverse_) e = 1.0f - e;
    return {static_cast<int>(std::lround(start_.x + (end_.x - start_.x) * e)),
            static_cast<int>(std::lround(start_.y + (end_.y - start_.y) * e)),
            static_cast<int>(std::lround(e * size_.width)), static_cast<int>(std::lround(e * size_.height))};
}

void ComeUpControlFromPointController::draw(Fw::Graphics& g) {
    drawn_ = true;
    if (!image_) return;
    const auto r = rect();
    g.DrawImageStretched(image_.get(), r[0], r[1], r[2], r[3]);
}

void ComeUpControlFromPointController::update(float dt) {
    if (!drawn_ || is_finished()) return;
    drawn_ = false;
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        drop_handler();
        finish();
        if (on_done_) on_done_();
    }
    if (host_) host_->mark_dirty();
}

BouquetEffectController::BouquetEffectController(std::shared_ptr<Fw::Image> image, const math::Point2<int>& position)
    : image_(std::move(image)), position_(position) {}

void BouquetEffectController::update(float dt) {
    if (!image_) return finish();
    time_left_ -= dt;
    if (time_left_ < 0.0f) finish();
}

float BouquetEffectController::scale() const { return std::fabs(2.0f - progress()); }

int BouquetEffectController::alpha() const {
    return static_cast<int>(std::lround(std::clamp(progress(), 0.0f, 1.0f) * 255.0f));
}

void BouquetEffectController::draw(Fw::Graphics& g) {
    ProfileBlock scope("BouquetEffectController::draw");
    if (!image_) return;
    const float w = static_cast<float>(image_->GetWidth());
    const float h = static_cast<float>(image_->GetHeight());
    Fw::Transform transform;
    transform.Scale(scale(), scale());
    transform.Translate(w / 2, h / 2);
    transform.Translate(static_cast<float>(position_.x), static_cast<float>(position_.y));
    const bool colorize = g.GetColorizeImages();
    const Fw::Color color = g.GetColor();
    g.SetColorizeImages(true);
    g.SetColor(Fw::Color(255, 255, 255, alpha()));
    g.DrawImageTransform(image_.get(), &transform.GetMatrix().m00, Fw::Rect{0, 0, image_->GetWidth(), image_->GetHeight()},
                         0.0f, 0.0f);
    g.SetColor(color);
    g.SetColorizeImages(colorize);
}

}  // namespace kolta::verdane

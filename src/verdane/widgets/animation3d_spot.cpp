#include "verdane/widgets/animation3d_spot.h"

#include <cmath>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"

namespace kolta::verdane {

Animation3dSpot::Animation3dSpot() : render_(std::make_unique<fw::a3d::AnimationRender>()) {}

Animation3dSpot::~Animation3dSpot() = default;

void Animation3dSpot::set_animation(std::shared_ptr<fw::a3d::Animation> animation) {
    render_->set_animation(std::move(animation));
    if (play_time_ <= 0.0f) play_time_ = animation_length();
    apply_time();
}

const std::shared_ptr<fw::a3d::Animation>& Animation3dSpot::animation() const { return render_->animation(); }

void Animation3dSpot::set_position(const PointF& p) {
    const PointI at = rounded(p);
    fw::BasicSpot::set_position(at.x, at.y);
    render_->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
}

void Animation3dSpot::set_play_time(float seconds) {
    play_time_ = seconds > 0.0f ? seconds : animation_length();
    apply_time();
}

void Animation3dSpot::play() {
    time_ = 0.0f;
    playing_ = true;
    finished_ = false;
    apply_time();
}

void Animation3dSpot::stop() {
    playing_ = false;
    time_ = 0.0f;
    apply_time();
}

bool Animation3dSpot::is_playing() const { return playing_ && !finished_; }

void Animation3dSpot::set_scale(float scale) { render_->set_scale(scale); }

void Animation3dSpot::attach_to(fw::a3d::AnimationRender* parent, const std::string& object) {
    render_->set_parent(parent, object);
}

void Animation3dSpot::detach() { render_->clear_parent(); }

float Animation3dSpot::scale() const { return render_->get_scale(); }

void Animation3dSpot::set_color(const Fw::Color& colour) { render_->set_color(colour); }

void Animation3dSpot::set_time(float seconds) {
    time_ = seconds;
    apply_time();
}

void Animation3dSpot::set_mirrored(bool mirrored) { render_->set_mirror(mirrored); }

float Animation3dSpot::animation_length() const { return render_->play_time(); }

// The spot's clock mapped onto the animation's own.
void Animation3dSpot::apply_time() {
    const float length = animation_length();
    const float scale = play_time_ > 0.0f ? length / play_time_ : 1.0f;
    render_->set_time(time_ * scale);
}

bool Animation3dSpot::on_update(float seconds) {
    if (!is_playing()) return false;
    time_ += seconds;
    if (time_ >= play_time_) {
        if (loop_ && play_time_ > 0.0f) {
            time_ = std::fmod(time_, play_time_);
        } else {
            time_ = play_time_;
            finished_ = true;
        }
    }
    apply_time();
    return true;
}

void Animation3dSpot::on_draw(Fw::Graphics* g) {
    if (g && render_->has_animation()) render_->render(*g);
}

}  // namespace kolta::verdane

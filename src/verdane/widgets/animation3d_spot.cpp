#include "verdane/widgets/animation3d_spot.h"

#include <cmath>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/profiler.h"

namespace kolta::verdane {

namespace {

int to_milliseconds(float seconds) { return static_cast<int>(std::floor(static_cast<double>(seconds) * 1000.0 + 0.5)); }

int rounded_half_up(float value) { return static_cast<int>(std::floor(value + 0.5f)); }

}  // namespace

struct Animation3dSpot::Impl {
    std::shared_ptr<fw::a3d::AnimationRender> render = std::make_shared<fw::a3d::AnimationRender>();
    bool centred = false;
    float scale = 1.0f;
    Fw::Color color{255, 255, 255, 255};
    bool mirrored = false;
    int time = 0;
    int duration = 0;
    bool playing = false;
    bool finished = false;
    bool loop = false;

    // A duration of 0 would stretch the animation over nothing: the animation's own
    // length stands in for it.
    int run_length() const { return duration > 0 ? duration : to_milliseconds(render->play_time()); }

    // The render's time for the run's clock: the whole animation over one run.
    float render_time() const {
        const int length = run_length();
        return length > 0 ? render->play_time() * static_cast<float>(time) / static_cast<float>(length) : 0.0f;
    }
};

Animation3dSpot::Animation3dSpot() : impl_(std::make_unique<Impl>()) {}

Animation3dSpot::~Animation3dSpot() = default;

void Animation3dSpot::set_animation(std::shared_ptr<fw::a3d::Animation> animation) {
    impl_->render->set_animation(std::move(animation));
}

const std::shared_ptr<fw::a3d::Animation>& Animation3dSpot::animation() const { return impl_->render->animation(); }

bool Animation3dSpot::has_animation() const { return impl_->render->has_animation(); }

void Animation3dSpot::set_duration(float seconds) { impl_->duration = to_milliseconds(seconds); }

float Animation3dSpot::duration() const { return static_cast<float>(impl_->duration) / 1000.0f; }

void Animation3dSpot::set_time(float seconds) {
    impl_->time = to_milliseconds(seconds);
    update(0.0f);
}

float Animation3dSpot::time() const { return static_cast<float>(impl_->time) / 1000.0f; }

void Animation3dSpot::play() {
    if (!has_animation()) return;
    impl_->time = 0;
    impl_->playing = true;
    impl_->finished = false;
}

void Animation3dSpot::stop() {
    impl_->playing = false;
    impl_->finished = true;
    impl_->time = 0;
}

bool Animation3dSpot::is_playing() const { return impl_->playing; }

void Animation3dSpot::set_loop(bool loop) { impl_->loop = loop; }

bool Animation3dSpot::loop() const { return impl_->loop; }

void Animation3dSpot::set_mirrored(bool mirrored) { impl_->mirrored = mirrored; }

void Animation3dSpot::set_centred(bool centred) { impl_->centred = centred; }

void Animation3dSpot::set_scale(float scale) { impl_->scale = scale; }

float Animation3dSpot::scale() const { return impl_->scale; }

void Animation3dSpot::set_color(int red, int green, int blue, int alpha) {
    impl_->color = Fw::Color(red, green, blue, alpha);
}

void Animation3dSpot::set_position(const PointF& p) {
    fw::BasicSpot::set_position(static_cast<int>(p.x), static_cast<int>(p.y));
}

void Animation3dSpot::set_parent(fw::a3d::AnimationRender* parent, const std::string& object) {
    impl_->render->set_parent(parent, object);
}

void Animation3dSpot::clear_parent() { impl_->render->clear_parent(); }

std::shared_ptr<Animation3dSpot> Animation3dSpot::clone() const {
    auto copy = std::make_shared<Animation3dSpot>();
    copy->copy_from(*this);
    return copy;
}

void Animation3dSpot::copy_from(const Animation3dSpot& other) {
    impl_->playing = impl_->finished = false;
    impl_->duration = impl_->time = 0;
    if (other.has_animation()) {
        set_animation(other.animation());
        impl_->duration = other.impl_->duration;
    }
    impl_->loop = other.impl_->loop;
    const fw::SpotRect& at = other.get_rect();
    fw::BasicSpot::set_position(at.left, at.top);
    impl_->scale = other.impl_->scale;
}

bool Animation3dSpot::on_update(float seconds) {
    if (!has_animation() || !impl_->playing) return false;
    impl_->time += to_milliseconds(seconds);
    if (impl_->time <= impl_->run_length()) return false;
    if (impl_->loop) {
        impl_->time = 0;
        return false;
    }
    stop();
    return true;
}

void Animation3dSpot::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("Animation3dSpot::on_draw");
    if (!g || !is_visible() || !has_animation() || (!impl_->playing && !impl_->finished)) return;
    fw::a3d::AnimationRender& render = *impl_->render;
    const fw::SpotRect& rect = get_rect();
    int x = rect.left;
    int y = rect.top;
    if (impl_->centred) {
        const auto bounds = animation()->dimensions(render.get_time());
        const int w = rounded_half_up(bounds.right - bounds.left);
        const int h = rounded_half_up(bounds.bottom - bounds.top);
        const auto [width, height] = get_dimensions();
        x = rect.left + (width - w) / 2;
        y = rect.top + (height - h) / 2;
    }
    render.set_position(static_cast<float>(x), static_cast<float>(y));
    render.set_scale(impl_->scale);
    render.set_mirror(impl_->mirrored);
    render.set_time(impl_->render_time());
    render.set_color(impl_->color);
    render.render(*g);
}

}  // namespace kolta::verdane

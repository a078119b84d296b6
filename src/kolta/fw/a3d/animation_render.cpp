#include "kolta/fw/a3d/animation_render.h"

#include <algorithm>
#include <cmath>

#include "kolta/crt_rand.h"
#include "kolta/fw/a3d/ray.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "kolta/profiler.h"

namespace kolta::fw::a3d {

using math::Matrix4;
using math::Vector3;

namespace {

constexpr double sound_fade_step = 0.008;
// A chain of parents longer than this is a loop of links; the rest is not followed.
constexpr int max_parent_links = 64;

struct Interval {
    float low, high;
    bool holds(float v) const { return low <= v && v < high; }
};

}  // namespace

AnimationRender::~AnimationRender() {
    for (const auto& [cue, handle] : started_sounds_) sound_backend().fade_out_sound(handle, true, sound_fade_step);
}

std::int32_t AnimationRender::pick_sample(const Animation::SoundInfo& cue) {
    if (cue.samples.empty()) return -1;
    return cue.samples[std::size_t(crt_rand()) % cue.samples.size()];
}

void AnimationRender::update(float dt) {
    ProfileBlock scope("AnimationRender::update()");
    const float t0 = time_, t1 = t0 + dt;
    time_ = t1;
    if (!animation_) return;
    Interval a{t0, t1}, b{t0, t1};
    if (animation_->loop) {
        const float p = animation_->play_time();
        // A looping animation without length has no pass to repeat.
        if (p > 0 && p < t1) {
            const float w0 = std::fmod(t0, p), w1 = std::fmod(t1, p);
            a = {w0, w0 + dt};
            b = {w1 - dt, w1};
        }
    }
    auto crossed = [&](float v) { return a.holds(v) || b.holds(v); };
    SoundBackend& sounds = sound_backend();
    for (const auto& cue : animation_->sounds) {
        if (!cue || !crossed(cue->start_time)) continue;
        const bool going = std::any_of(started_sounds_.begin(), started_sounds_.end(), [&](const auto& entry) {
            const auto started = entry.first.lock();
            return started && started->name == cue->name && started->start_time == cue->start_time && started->loop;
        });
        if (going) continue;
        const std::int32_t sample = pick_sample(*cue);
        if (sample == -1) continue;
        const std::int32_t handle = sounds.play_loaded_sound(sample, cue->loop);
        if (cue->fade_in) sounds.fade_in_sound(handle, sound_fade_step);
        started_sounds_.emplace_back(cue, handle);
    }
    for (const auto& [weak, handle] : started_sounds_) {
        const auto cue = weak.lock();
        if (cue && cue->stop_time != 0 && crossed(cue->stop_time)) sounds.stop_sound(handle);
    }
}

void AnimationRender::set_time(float t) {
    time_ = t;
    SoundBackend& sounds = sound_backend();
    for (const auto& [cue, handle] : started_sounds_) sounds.stop_sound(handle);
    started_sounds_.clear();
    if (!animation_ || !sounds_enabled_) return;
    for (const auto& cue : animation_->sounds) {
        if (!cue || !(t > cue->start_time)) continue;
        const std::int32_t sample = pick_sample(*cue);
        if (sample == -1) continue;
        const float length = sounds.sound_length(sample);
        if (!(t < cue->start_time + length) && !cue->loop) continue;
        const std::int32_t handle = sounds.play_loaded_sound(sample, cue->loop);
        sounds.set_sound_position(handle, t - cue->start_time);
        sounds.fade_in_sound(handle, sound_fade_step);
        started_sounds_.emplace_back(cue, handle);
    }
}

void AnimationRender::render(Fw::Graphics& g, float at) {
    if (!animation_) return;
    for (const auto& [name, image] : texture_overrides_) animation_->set_texture(name, image);
    const Matrix4<float> m = get_transformation();
    animation_->render(g, m, at, color_.mRed, color_.mGreen, color_.mBlue, color_.mAlpha, draw_mode_,
                       draw_mode_filter_);
}

Matrix4<float> AnimationRender::get_transformation() const {
    ProfileBlock scope("AnimationRender::get_transformation");
    Matrix4<float> m = Matrix4<float>::diagonal(mirror_ ? -scale_ : scale_, scale_, scale_, 1);
    if (rotation_ != 0) {
        m.translate({-rotation_center_.x, -rotation_center_.y, 0});
        m.rotate(math::rotation_from_vector({0, 0, rotation_}));
        m.translate({rotation_center_.x, rotation_center_.y, 0});
    }
    m.translate({position_.x, position_.y, 0});
    const std::string* name = &parent_object_;
    const AnimationRender* node = parent_;
    for (int links = 0; node && links < max_parent_links; ++links) {
        if (node->animation_) m.post_multiply(node->animation_->get_object_transformation(*name, node->time_));
        m.scale(math::Vector4<float>(node->scale_, node->scale_, node->scale_, 1));
        m.translate({node->position_.x, node->position_.y, 0});
        name = &node->parent_object_;
        node = node->parent_;
    }
    return m;
}

math::Vector2<float> AnimationRender::get_screen_origin() const {
    const math::Vector4<float> p = get_transformation().transform_vector4({0, 0, 0, 1});
    return {p.x, p.y};
}

math::Box2<float> AnimationRender::out_box() const {
    ProfileBlock scope("a3d::AnimationRender::out_box()");
    if (!animation_) return {0, 0, 0, 0};
    const math::Box2<float> d = animation_->dimensions(time_);
    const Matrix4<float> m = get_transformation();
    const Vector3<float> corners[4] = {m.transform_point({d.left, d.top, 0}), m.transform_point({d.left, d.bottom, 0}),
                                       m.transform_point({d.right, d.top, 0}), m.transform_point({d.right, d.bottom, 0})};
    math::Box2<float> box(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const Vector3<float>& c : corners) {
        box.left = std::min(box.left, c.x);
        box.top = std::min(box.top, c.y);
        box.right = std::max(box.right, c.x);
        box.bottom = std::max(box.bottom, c.y);
    }
    return box;
}

bool AnimationRender::hit_test(float x, float y) const {
    if (!animation_) return false;
    const Vector3<float> p = get_transformation().inverse().transform_point({x, y, 0});
    Vector3<float> start{p.x, p.y, -10000}, end{p.x, p.y, 10000};
    if (const Camera* camera = animation_->camera) {
        const Ray ray = camera_ray(*camera, p.x, p.y);
        start = ray.origin;
        end = ray.origin + (ray.second - ray.origin) * 10000.0f;
    }
    return animation_->hit_test(time_, start, end) != nullptr;
}

std::uint32_t AnimationRender::get_pixel(const math::Point2<std::int32_t>& point) const {
    if (!animation_) return 0;
    const float x = mirror_ ? -float(point.x) : float(point.x);
    return animation_->get_pixel(x, float(point.y), time_, true, 1);
}

}  // namespace kolta::fw::a3d

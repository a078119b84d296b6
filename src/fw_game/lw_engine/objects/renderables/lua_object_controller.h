#pragma once
// The key-frame animator scripts ask their script objects for: four independent tracks
// (move, alpha, scale, angle) of timed keys applied to a scene object or a script
// renderable, which it holds only weakly. Its owner advances it every frame; it ends
// only when removed or when its target is gone. Main thread only.
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "fw_game/lw_engine/objects/renderables/lua_renderables.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game::lw_engine {

// How the controller reads and writes each kind of target.
template <class T>
struct ControllerTarget;

template <>
struct ControllerTarget<RenderableSceneObject> {
    static math::Point2<float> position(const RenderableSceneObject& t) { return t.float_position(); }
    static float alpha(const RenderableSceneObject& t) { return t.alpha(); }
    static float scale(const RenderableSceneObject& t) { return t.scale(); }
    static float angle(const RenderableSceneObject& t) { return t.angle(); }
    static void set_position(RenderableSceneObject& t, math::Point2<float> p) { t.set_position(p); }
    static void set_alpha(RenderableSceneObject& t, float a) { t.set_alpha(a); }
    static void set_scale(RenderableSceneObject& t, float s) { t.set_scale(s); }
    static void set_angle(RenderableSceneObject& t, float a, math::Point2<float> c) {
        t.set_angle(a, math::Vector2<float>{c.x, c.y});
    }
};

template <>
struct ControllerTarget<LuaRenderableWrapperBase> {
    static math::Point2<float> position(const LuaRenderableWrapperBase& t) { return t.position(); }
    static float alpha(const LuaRenderableWrapperBase& t) { return t.alpha(); }
    static float scale(const LuaRenderableWrapperBase& t) { return t.scale(); }
    static float angle(const LuaRenderableWrapperBase& t) { return t.angle(); }
    static void set_position(LuaRenderableWrapperBase& t, math::Point2<float> p) { t.set_position(p); }
    static void set_alpha(LuaRenderableWrapperBase& t, float a) { t.set_alpha(a); }
    static void set_scale(LuaRenderableWrapperBase& t, float s) { t.set_scale(s); }
    static void set_angle(LuaRenderableWrapperBase& t, float a, math::Point2<float> c) { t.set_angle(a, c); }
};

namespace controller_detail {

struct FloatKey {
    float value = 0;
    float duration = 0;
    float delay = 0;
    float start = 0;
};

// In the angle track x is the angle where the key's turn begins, y the turn it adds.
struct PointKey {
    float x = 0;
    float y = 0;
    float duration = 0;
    float delay = 0;
    float start = 0;
};

template <class Key>
struct Track {
    std::size_t current_key = 0;
    float total_time = 0;
    std::vector<Key> keys;
    bool loop = false;

    bool add(Key key) {
        if (key.duration < 0 || key.delay < 0) return false;
        key.start = keys.empty() ? 0.0f : keys.back().start + keys.back().delay + keys.back().duration;
        total_time = key.start + key.delay + key.duration;
        keys.push_back(key);
        return true;
    }

    // The key to apply at t and its progress; false while nothing is to be applied.
    bool find(float t, std::size_t& index, float& progress) {
        if (loop && t > total_time && total_time > 0) t -= total_time * std::floor(t / total_time);
        if (keys.empty()) return false;
        std::size_t i = current_key;
        const bool hint_holds =
            i + 1 < keys.size() && keys[i + 1].start > t && t >= keys[i].start;
        if (!hint_holds) {
            i = keys.size() - 1;
            for (std::size_t k = 1; k < keys.size(); ++k) {
                if (keys[k].start > t) {
                    i = k - 1;
                    break;
                }
            }
        }
        current_key = i;
        if (i == 0) return false;
        const Key& key = keys[i];
        const float elapsed = t - key.start;
        if (!(elapsed > key.delay)) return false;
        progress = key.duration > 0 ? (elapsed - key.delay) / key.duration : 1.0f;
        if (progress > 1) progress = 1;
        index = i;
        return true;
    }
};

}  // namespace controller_detail

template <class T>
class LuaObjectController {
public:
    using Access = ControllerTarget<T>;

    explicit LuaObjectController(const std::shared_ptr<T>& target) : target_(target) {
        if (!target) {
            removed_ = true;
            return;
        }
        const auto p = Access::position(*target);
        move_track_.add({p.x, p.y, 0, 0, 0});
        alpha_track_.add({Access::alpha(*target), 0, 0, 0});
        scale_track_.add({Access::scale(*target), 0, 0, 0});
        angle_track_.add({Access::angle(*target), 0, 0, 0, 0});
    }

    void move(const math::Point2<float>& to, float duration, float delay = 0) {
        move_track_.add({to.x, to.y, duration, delay, 0});
    }
    void alpha(float value, float duration, float delay = 0) { alpha_track_.add({value, duration, delay, 0}); }
    void scale(float value, float duration, float delay = 0) { scale_track_.add({value, duration, delay, 0}); }
    // Turns by the degrees from where the previous angle key ends.
    void angle(float degrees, float duration, float delay = 0) {
        float from = 0;
        if (!angle_track_.keys.empty()) from = angle_track_.keys.back().x + angle_track_.keys.back().y;
        angle_track_.add({from, degrees_to_radians(degrees), duration, delay, 0});
    }

    // Jumps to t and applies every track.
    void set_time(float t) {
        if (removed_) return;
        auto target = target_.lock();
        if (!target) {
            removed_ = true;
            return;
        }
        time_ = t;
        std::size_t i = 0;
        float f = 0;
        if (move_track_.find(t, i, f)) {
            const auto& k = move_track_.keys[i];
            const auto& p = move_track_.keys[i - 1];
            Access::set_position(*target, {p.x + (k.x - p.x) * f, p.y + (k.y - p.y) * f});
        }
        if (alpha_track_.find(t, i, f)) {
            const auto& k = alpha_track_.keys[i];
            const auto& p = alpha_track_.keys[i - 1];
            float a = p.value + (k.value - p.value) * f;
            Access::set_alpha(*target, a < 0 ? 0 : a > 1 ? 1 : a);
        }
        if (scale_track_.find(t, i, f)) {
            const auto& k = scale_track_.keys[i];
            const auto& p = scale_track_.keys[i - 1];
            Access::set_scale(*target, p.value + (k.value - p.value) * f);
        }
        if (angle_track_.find(t, i, f)) {
            const auto& k = angle_track_.keys[i];
            Access::set_angle(*target, k.x + k.y * f, rotation_center_);
        }
    }
    // The owner's step: nothing while paused.
    void advance(float dt) {
        if (paused_ || removed_) return;
        set_time(time_ + dt);
    }

    void set_move_loop() { move_track_.loop = true; }
    void set_alpha_loop() { alpha_track_.loop = true; }
    void set_scale_loop() { scale_track_.loop = true; }
    void set_angle_loop() { angle_track_.loop = true; }
    void set_rotation_center(const math::Point2<float>& centre) { rotation_center_ = centre; }
    void remove() { removed_ = true; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    float time() const { return time_; }
    float total_time() const {
        float total = move_track_.total_time;
        if (alpha_track_.total_time > total) total = alpha_track_.total_time;
        if (scale_track_.total_time > total) total = scale_track_.total_time;
        if (angle_track_.total_time > total) total = angle_track_.total_time;
        return total;
    }
    bool removed() const { return removed_; }
    bool paused() const { return paused_; }
    std::shared_ptr<T> target() const { return target_.lock(); }

private:
    std::weak_ptr<T> target_;
    bool removed_ = false;
    bool paused_ = false;
    float time_ = 0;
    controller_detail::Track<controller_detail::PointKey> move_track_;
    controller_detail::Track<controller_detail::FloatKey> alpha_track_;
    controller_detail::Track<controller_detail::FloatKey> scale_track_;
    math::Point2<float> rotation_center_{0, 0};
    controller_detail::Track<controller_detail::PointKey> angle_track_;
};

// The owner's frame step over a controller list: removed ones leave, the others advance.
template <class T>
void advance_controllers(std::vector<std::shared_ptr<LuaObjectController<T>>>& controllers, float dt) {
    for (auto it = controllers.begin(); it != controllers.end();) {
        if ((*it)->removed()) {
            it = controllers.erase(it);
            continue;
        }
        (*it)->advance(dt);
        ++it;
    }
}

}  // namespace kolta::fw_game::lw_engine

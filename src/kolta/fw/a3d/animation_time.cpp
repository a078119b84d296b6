// An animation brought to a time: controllers, visibilities, the active camera and the
// fog; named nodes placed on the screen; the animation's length.
#include <algorithm>
#include <limits>

#include "g/projection.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/profiler.h"

namespace kolta::fw::a3d {

using math::Matrix4;
using math::Vector3;
using math::Vector4;

namespace {

constexpr float float_max = std::numeric_limits<float>::max();
constexpr float float_min = std::numeric_limits<float>::min();

// Calls visit for every controller of the list (empty entries skipped).
template <class Visit>
void each_controller(const g::ControlledObjMixin& list, Visit&& visit) {
    for (const Ptr<g::Controller>& entry : list.controllers())
        if (entry) visit(*entry);
}

const Camera* last_switch_camera(const Animation& a) {
    if (!a.camera_switch || a.camera_switch->key_count() == 0) return nullptr;
    const std::string& name = a.camera_switch->key_at(std::int32_t(a.camera_switch->key_count() - 1)).value;
    auto it = a.cameras.find(name);
    return it == a.cameras.end() ? nullptr : it->second.get();
}

}  // namespace

void Material::update(float t) {
    g::ControlledObj::update(t);
    diffuse_map.update(t);
    opacity_map.update(t);
}

void Camera::update(float t) {
    g::ControlledObj::update(t);
    const Matrix4<float> m = transformation.transformation_at(t);
    const Vector3<float> eye = m.transform_point({0, 0, 0});
    const Vector3<float> target = m.transform_point({0, -1, 0});
    const Vector3<float> up = m.transform_point({0, 0, 1});
    view = g::look_at_matrix(eye, target, up - eye);
    const float w = width(), h = height();
    projection = orthographic ? g::orthographic_matrix(near_z, far_z, w, h) : g::perspective_matrix(near_z, far_z, fov, w / h);
    matrix = view * projection * math::viewport_matrix(viewport[0], viewport[1], w, h, 0, 1);
}

void Animation::set_time(float t) {
    ProfileBlock scope("a3d::Animation::set_time");
    if (t == last_time) return;
    for (const auto& object : objects) {
        if (!object) continue;
        object->update(t);
        if (!(object->visibility > 0)) continue;
        object->material.update(t);
        if (object->material.alpha > 0 && object->material.diffuse_map.image) {
            object->transformation.update(t);
            object->morph.update(t);
        }
    }
    if (camera_switch) {
        const std::string& name = camera_switch->value(t);
        if (name != camera_name) {
            auto it = cameras.find(name);
            camera = it == cameras.end() ? nullptr : it->second.get();
            camera_name = name;
        }
    }
    if (camera) camera->update(t);
    if (fog.enabled) fog.update(t);
    last_time = t;
}

Matrix4<float> Animation::screen_matrix() const {
    if (!camera) return Matrix4<float>::diagonal(1, -1, 1, 1);
    Matrix4<float> s = camera->view;
    s.scale(Vector4<std::int32_t>(1, -1, 1, 1));
    s.post_multiply(camera->projection);
    s.post_multiply(math::viewport_matrix(camera->viewport[0], camera->viewport[1], camera->width(), camera->height(), 0, 1));
    return s;
}

Matrix4<float> Animation::get_object_transformation(const std::string& name, float t) {
    auto it = nodes.find(name);
    if (it == nodes.end()) return Matrix4<float>();
    g::TransformationController& node = it->second;
    const float lt = node.local_time(t);
    return node.pivot() * node.transformation_at(lt) * screen_matrix();
}

math::Vector2<float> Animation::get_object_position(const std::string& name, float t) {
    if (!has_node(name)) return {0, 0};
    const Vector4<float> p = get_object_transformation(name, t).transform_vector4({0, 0, 0, 1});
    return {p.x / p.w, p.y / p.w};
}

float Animation::play_time() const {
    ProfileBlock scope("Animation::play_time()");
    float lo = float_max, hi = float_min;
    auto range = [&](float begin, float end) {
        if (end != begin) {
            lo = std::min(lo, begin);
            hi = std::max(hi, end);
        }
    };
    auto controller = [&](const g::Controller& c) { range(c.begin_key_time, c.end_key_time); };
    for (const auto& object : objects) {
        if (!object) continue;
        controller(object->transformation);
        each_controller(object->material, controller);
        each_controller(object->material.diffuse_map, controller);
        each_controller(object->material.opacity_map, controller);
        each_controller(*object, controller);
        each_controller(object->morph, controller);
    }
    each_controller(fog, controller);
    for (const auto& [name, node] : nodes) controller(node);
    if (camera_switch) range(camera_switch->start_time, camera_switch->end_time);
    if (const Camera* last = last_switch_camera(*this)) {
        controller(last->transformation);
        each_controller(*last, controller);
    }
    if (hi == float_min || lo == float_max) return 0;
    return hi;
}

bool Animation::is_animated() const {
    bool cycles = false;
    auto controller = [&](const g::Controller& c) { cycles = cycles || c.cycle != g::Controller::cycle_clamp; };
    for (const auto& object : objects) {
        if (!object) continue;
        controller(object->transformation);
        each_controller(object->material, controller);
        each_controller(object->material.diffuse_map, controller);
        each_controller(object->material.opacity_map, controller);
        each_controller(object->morph, controller);
        each_controller(*object, controller);
        if (cycles) return true;
    }
    each_controller(fog, controller);
    if (const Camera* last = last_switch_camera(*this)) {
        controller(last->transformation);
        each_controller(*last, controller);
    }
    for (const auto& [name, node] : nodes) controller(node);
    return cycles;
}

}  // namespace kolta::fw::a3d

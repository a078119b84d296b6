#pragma once
// The parts of an animation's scene: static meshes, morph meshes, materials with their
// two maps, cameras and the objects that hold them. The records of objects, meshes,
// morphs and materials are read by the animation reader (animation_reader.h); their
// virtual record operations read and write only the controller list, except the
// camera's, which is the whole camera record.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "g/controlled_obj.h"
#include "g/keyed_tracks.h"
#include "g/transformation_controller.h"
#include "kolta/fw/a3d/map.h"
#include "kolta/fw/a3d/rgba_f.h"
#include "kolta/math/matrix4.h"
#include "kolta/math/vector3.h"

namespace kolta::fw::a3d {

struct MeshVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    std::uint32_t color = 0;  // 0xAARRGGBB
};

class Mesh {
public:
    virtual ~Mesh() = default;

    void set_vertices(std::vector<MeshVertex> v) { vertices = std::move(v); }
    void set_indices(std::vector<std::uint16_t> i) { indices = std::move(i); }

    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three per triangle
    math::Vector3<float> center;
};

using MorphKeys = g::LinearInterpolator<g::LinearKey<std::int32_t>>;

class MeshMorph : public g::ControlledObj {
public:
    void set_morph_time(float t) { morph_time = t; }

    std::vector<std::vector<MeshVertex>> frames;
    MorphKeys keys;  // (frame index, time)
    std::vector<std::uint16_t> indices;
    std::vector<math::Vector3<float>> centers;  // one per frame
    float morph_time = 0;
};

class Material : public g::ControlledObj {
public:
    Material() { opacity_map.alpha_map = true; }

    // Own controllers, then the diffuse map's, then the opacity map's.
    void update(float t) override;

    void set_alpha(float a) { alpha = a; }
    void set_diffuse_color(RgbaF c) { diffuse_color = opaque_color(c); }
    void set_draw_mode(std::int32_t mode) { draw_mode = mode; }
    void set_two_sided(bool on) { two_sided = on; }

    void load_textures(class AnimationLoaderBase* owner, const std::string& folder, std::int32_t flags);
    std::shared_ptr<Fw::Image> find_image(const std::string& name) const { return diffuse_map.find_image(name); }
    bool replace_image(const std::string& name, std::shared_ptr<Fw::Image> image) {
        return diffuse_map.replace_image(name, std::move(image));
    }
    std::int32_t memory_size() const { return 480 + diffuse_map.memory_size() + opacity_map.memory_size(); }

    float alpha = 1;
    Fw::Color diffuse_color{0, 0, 0, 255};
    bool two_sided = false;
    std::int32_t draw_mode = 0;  // 0 normal, 1 additive, 2 multiplicative
    Map diffuse_map;
    Map opacity_map;
};

class Camera : public g::ControlledObj {
public:
    static constexpr std::uint8_t record_version = 1;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Controllers, then view, projection and their product with the viewport at time t.
    void update(float t) override;

    void set_fov(float x) {
        fov = x;
        fov_scaled = x * 0.67f;
    }
    float width() const { return viewport[2] - viewport[0]; }
    float height() const { return viewport[3] - viewport[1]; }

    g::TransformationController transformation;
    math::Matrix4<float> matrix;
    math::Matrix4<float> view;
    math::Matrix4<float> projection;
    float viewport[4] = {0, 0, 0, 0};  // left, top, right, bottom
    float fov = 0;
    float fov_scaled = 0;
    float near_z = 0;
    float far_z = 0;
    bool orthographic = false;
};

class Object : public g::ControlledObj {
public:
    enum Kind : std::int32_t { static_mesh = 0, morph_mesh = 1, frame_quad = 2, nothing = 3 };

    void set_name(std::string n) { name = std::move(n); }
    void set_kind(std::int32_t k) { kind = k; }
    std::int32_t memory_size() const {
        return std::int32_t(1030 + pivot_node.size() + name.size()) + material.memory_size();
    }

    float visibility = 1;
    g::TransformationController transformation;
    Material material;
    Mesh mesh;
    MeshMorph morph;
    std::int32_t depth_bias = 0;
    std::string pivot_node;
    std::string name;
    std::int32_t kind = nothing;
    // Set once a missing frame was reported, so that it is reported once.
    mutable bool missing_frame_reported = false;
};

}  // namespace kolta::fw::a3d

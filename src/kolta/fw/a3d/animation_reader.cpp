#include "kolta/fw/a3d/animation_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "kolta/fw/a3d/texture_controllers.h"
#include "kolta/io/array_io.h"
#include "kolta/io/io_log.h"
#include "kolta/io/ptr_io.h"

namespace kolta::fw::a3d {

using math::Vector3;

namespace {

constexpr std::uint64_t vertex_bytes = 28;
// The smallest object record: versions, empty mesh, morph and material, and a
// transformation controller of the oldest layout.
constexpr std::uint64_t object_min_bytes = 64;
constexpr float float_max = std::numeric_limits<float>::max();
constexpr float float_min = std::numeric_limits<float>::min();

// Fails the stream with the reason in the stream log.
void reject(io::IStream& s, const char* reason) {
    io::io_log(io::IoLogKind::error, reason);
    s.set_state(io::Stream::failbit);
}

void read_vertices(io::IStream& s, std::vector<MeshVertex>& vertices) {
    vertices.clear();
    std::uint32_t count = 0;
    if (!io::read_array_count(s, count, vertex_bytes)) return;
    vertices.resize(count);
    for (MeshVertex& v : vertices) {
        std::uint32_t version = 0;
        s >> version >> v.x >> v.y >> v.z >> v.u >> v.v >> v.color;
        if (!s.ok()) return;
    }
}

// u16 indices from version wide_from on, u32 ones cut to 16 bits before.
void read_indices(io::IStream& s, std::vector<std::uint16_t>& indices, bool wide) {
    indices.clear();
    std::uint32_t count = 0;
    if (!io::read_array_count(s, count, wide ? 2 : 4)) return;
    indices.resize(count);
    for (std::uint16_t& index : indices) {
        if (wide) {
            io::read_u16(s, index);
        } else {
            std::uint32_t full = 0;
            s >> full;
            index = std::uint16_t(full & 0xFFFF);
        }
        if (!s.ok()) return;
    }
}

Vector3<float> bounding_box_middle(const std::vector<MeshVertex>& vertices) {
    if (vertices.empty()) return {0, 0, 0};
    Vector3<float> lo{float_max, float_max, float_max}, hi{-float_max, -float_max, -float_max};
    for (const MeshVertex& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
}

bool indices_within(const std::vector<std::uint16_t>& indices, std::size_t vertex_count) {
    return std::all_of(indices.begin(), indices.end(), [&](std::uint16_t i) { return i < vertex_count; });
}

// Every index must name a vertex of every frame, every key a frame with a centre.
bool morph_valid(const MeshMorph& morph) {
    for (const auto& frame : morph.frames)
        if (!indices_within(morph.indices, frame.size())) return false;
    if (!morph.indices.empty() && morph.frames.empty()) return false;
    for (const auto& key : morph.keys.keys()) {
        if (key.value < 0 || std::size_t(key.value) >= morph.frames.size()) return false;
        if (std::size_t(key.value) >= morph.centers.size()) return false;
    }
    return true;
}

std::int32_t sign_of(float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Old sprite objects become frame quads: one frame per key of the legacy texture
// position track, switched by a texture switcher keyed at the same times.
void convert_legacy_sprite(Object& object, const g::TransformationController& legacy) {
    object.kind = Object::frame_quad;
    float min_x = float_max, min_y = float_max, max_x = float_min, max_y = float_min;
    for (const MeshVertex& v : object.mesh.vertices) {
        min_x = std::min(min_x, v.x);
        min_y = std::min(min_y, v.y);
        max_x = std::max(max_x, v.x);
        max_y = std::max(max_y, v.y);
    }
    Map& d = object.material.diffuse_map;
    TextureAnimationController* c = nullptr;
    TextureSwitcher* w = nullptr;
    DiscreteTextureTransformationController* t = nullptr;
    bool c_seen = false;
    for (const Ptr<g::Controller>& entry : d.controllers()) {
        if (!c_seen) {
            if (auto* found = dynamic_cast<TextureAnimationController*>(entry.get())) {
                c_seen = true;
                c = found;
                w = dynamic_cast<TextureSwitcher*>(found->texture_animation.get());
            }
        }
        if (!t) t = dynamic_cast<DiscreteTextureTransformationController*>(entry.get());
        if (c_seen && t) break;
    }

    std::vector<Map::Frame> built;
    const auto* p = legacy.position.get();
    const auto* sc = legacy.scale.get();
    if (p && p->key_count() > 0) {
        const float px = object.transformation.pivot().m[3][0], py = object.transformation.pivot().m[3][1];
        const float g = float(sign_of(object.transformation.default_scale.y));
        const float wr = max_x - min_x, hr = max_y - min_y;
        const float ox = px - min_x, oy = py - min_y;
        for (std::size_t i = 0; i < p->key_count(); ++i) {
            const auto& key = p->keys()[i];
            const Vector3<float> scale =
                sc && i < sc->key_count() ? sc->keys()[i].value : Vector3<float>(1, 1, 1);
            Map::Frame f;
            const std::int32_t fw = trunc_to_int(double(scale.x * wr + 0.5f));
            const std::int32_t fh = trunc_to_int(double(scale.y * hr + 0.5f));
            f.size[0] = fw;
            f.size[1] = fh;
            f.position[0] = -trunc_to_int(double(ox - float(fw / 2) - key.value.x + 0.5f));
            f.position[1] = trunc_to_int(double((oy - float(fh / 2) - key.value.y) * g + 0.5f));
            const std::int32_t frame = w ? w->frame_at(key.time) : 0;
            if (c) {
                if (frame >= 0 && std::size_t(frame) < d.frames.size()) f.name = d.frames[std::size_t(frame)].name;
            } else if (!w) {
                f.name = d.name;
            }
            if (t) {
                const math::Matrix4<float> m = t->transformation_at(key.time);
                const math::Vector4<float> lt = m.transform_vector4({0, 0, 1, 1});
                const math::Vector4<float> rb = m.transform_vector4({1, 1, 1, 1});
                f.uv[0] = lt.x;
                f.uv[1] = lt.y;
                f.uv[2] = rb.x;
                f.uv[3] = rb.y;
            } else {
                f.uv[0] = f.uv[1] = 0;
                f.uv[2] = f.uv[3] = 1;
            }
            built.push_back(std::move(f));
        }
    }
    auto& scale = object.transformation.default_scale;
    scale = {scale.x, scale.y, std::fabs(scale.y)};
    if (!c && !w) {
        auto* controller = new TextureAnimationController();
        auto switcher = std::make_shared<TextureSwitcher>();
        controller->texture_animation = switcher;
        d.add_controller(Ptr<g::Controller>(controller));
        c = controller;
        w = switcher.get();
    }
    if (c) {
        c->cycle = legacy.cycle;
        c->begin_key_time = legacy.begin_key_time;
        c->end_key_time = legacy.end_key_time;
    }
    if (w) {
        w->clear_keys();
        if (p)
            for (std::size_t i = 0; i < p->key_count(); ++i) w->add_key(p->keys()[i].time, std::int32_t(i));
        w->frame_count = std::int32_t(built.size());
    }
    d.frames = std::move(built);
    if (t) d.remove_controller(t);
    const float a = 0.7853981852531433f;
    object.transformation.default_rotation = {std::sin(a), 0, 0, std::cos(a)};
}

}  // namespace

void release_samples(const std::vector<std::shared_ptr<Animation::SoundInfo>>& cues) {
    for (const auto& cue : cues) {
        if (!cue) continue;
        for (std::int32_t id : cue->samples) sound_backend().unload_sound(id);
    }
}

void read_mesh(io::IStream& s, Mesh& mesh) {
    std::uint32_t version = 0;
    s >> version;
    read_indices(s, mesh.indices, version >= 2);
    read_vertices(s, mesh.vertices);
    if (version >= 1)
        s >> mesh.center.x >> mesh.center.y >> mesh.center.z;
    else
        mesh.center = bounding_box_middle(mesh.vertices);
    if (s.ok() && !indices_within(mesh.indices, mesh.vertices.size())) reject(s, "Mesh index past its vertices.");
}

void read_morph(io::IStream& s, MeshMorph& morph) {
    std::uint32_t version = 0;
    s >> version;
    if (!s.ok() || version == 0) return;
    morph.frames.clear();
    std::uint32_t count = 0;
    if (!io::read_array_count(s, count, 4)) return;
    morph.frames.resize(count);
    for (auto& frame : morph.frames) {
        read_vertices(s, frame);
        if (!s.ok()) return;
    }
    morph.keys.load(s);
    read_indices(s, morph.indices, version >= 3);
    morph.centers.clear();
    if (version >= 2) {
        if (!io::read_array_count(s, count, 12)) return;
        morph.centers.resize(count);
        for (Vector3<float>& c : morph.centers) s >> c.x >> c.y >> c.z;
    } else {
        for (const auto& frame : morph.frames) morph.centers.push_back(bounding_box_middle(frame));
    }
    morph.load(s);
    if (s.ok() && !morph_valid(morph)) reject(s, "Morph index or key past its frames.");
}

void read_material(io::IStream& s, Material& material) {
    std::uint32_t version = 0;
    s >> version;
    if (version <= 5) io::read_string(s, material.diffuse_map.name);
    s >> material.alpha;
    material.draw_mode = 0;
    if (version >= 1) {
        s >> material.draw_mode;
        // Records before version 4 knew only the three draw modes.
        if (version <= 3 && (material.draw_mode < 0 || material.draw_mode > 2)) material.draw_mode = 0;
    }
    if (version >= 2 && version <= 5) {
        std::vector<std::string> names;
        s >> names;
        material.diffuse_map.clear_frames();
        for (const std::string& name : names) material.diffuse_map.add_frame(name);
    }
    if (!s.ok()) return;
    material.load(s);
    if (version >= 4) {
        std::uint32_t unused = 0;
        std::int32_t rgb[3] = {0, 0, 0};
        s >> unused >> rgb[0] >> rgb[1] >> rgb[2];
        material.diffuse_color = Fw::Color(rgb[0], rgb[1], rgb[2], 255);
    } else {
        material.diffuse_color = Fw::Color(255, 255, 255, 255);
    }
    material.two_sided = true;
    if (version >= 5) io::read_byte(s, material.two_sided);
    if (version >= 6 && s.ok()) {
        material.diffuse_map.load(s);
        if (s.ok()) material.opacity_map.load(s);
    }
    if (version > 5 || !s.ok()) return;
    // Texture controllers of old materials belong to the diffuse map.
    std::vector<Ptr<g::Controller>> moved;
    for (const Ptr<g::Controller>& entry : material.controllers()) {
        g::Controller* c = entry.get();
        if (dynamic_cast<TextureTransformationController*>(c) || dynamic_cast<TextureAnimationController*>(c) ||
            dynamic_cast<DiscreteTextureTransformationController*>(c))
            moved.push_back(entry);
    }
    for (Ptr<g::Controller>& c : moved) {
        material.diffuse_map.add_controller(c);
        material.remove_controller(c.get());
    }
}

void read_object(io::IStream& s, Object& object) {
    object = Object();
    std::uint32_t version = 0;
    s >> version;
    read_mesh(s, object.mesh);
    if (s.ok()) read_morph(s, object.morph);
    if (s.ok()) read_material(s, object.material);
    if (!s.ok()) return;
    object.transformation.load(s);
    g::TransformationController legacy;
    bool legacy_sprite = false;
    if (version >= 1 && version <= 6) {
        legacy.load(s);
        io::read_byte(s, legacy_sprite);
    }
    if (version >= 2 && version <= 5) {
        Ptr<TextureAnimationController> animation;
        s >> animation;
        if (animation) object.add_controller(Ptr<g::Controller>(animation));
    }
    if (version >= 3) {
        s >> object.depth_bias;
        io::read_string(s, object.pivot_node);
    }
    if (version >= 4) io::read_string(s, object.name);
    if (version >= 5) {
        s >> object.kind;
    } else {
        object.kind = !object.mesh.indices.empty()    ? Object::static_mesh
                      : !object.morph.indices.empty() ? Object::morph_mesh
                                                      : Object::nothing;
    }
    if (version >= 6) {
        s >> object.visibility;
        if (s.ok()) object.load(s);
    }
    if (s.ok() && version < 7 && legacy_sprite) convert_legacy_sprite(object, legacy);
}

Animation::Animation() = default;

Animation::~Animation() { release_samples(sounds); }

void Animation::clear() {
    release_samples(sounds);
    cameras.clear();
    camera = nullptr;
    camera_switch.reset();
    camera_name.clear();
    objects.clear();
    nodes.clear();
    sounds.clear();
    draw_3d = false;
    fog = Fog();
    reference_size[0] = reference_size[1] = -1;
    reset_caches();
}

void Animation::swap(Animation& other) {
    std::swap(camera, other.camera);
    cameras.swap(other.cameras);
    camera_switch.swap(other.camera_switch);
    camera_name.swap(other.camera_name);
    objects.swap(other.objects);
    nodes.swap(other.nodes);
    std::swap(chunks_time, other.chunks_time);
    std::swap(chunks_ut_time, other.chunks_ut_time);
    std::swap(last_time, other.last_time);
    std::swap(view, other.view);
    chunks.swap(other.chunks);
    chunks_ut.swap(other.chunks_ut);
    std::swap(draw_3d, other.draw_3d);
    std::swap(fog, other.fog);
    std::swap(reference_size, other.reference_size);
    sounds.swap(other.sounds);
    std::swap(loop, other.loop);
    spare_chunks_.swap(other.spare_chunks_);
}

void Animation::reset_caches() {
    chunks.clear();
    chunks_ut.clear();
    spare_chunks_.clear();
    chunks_time = -1;
    chunks_ut_time = -1;
    last_time = -1;
}

std::vector<std::shared_ptr<Object>> Animation::find_objects(const std::string& name) const {
    std::vector<std::shared_ptr<Object>> found;
    for (const auto& object : objects)
        if (object && object->name == name) found.push_back(object);
    return found;
}

void Animation::read(io::IStream& s) {
    clear();

    std::uint32_t version = 0, count = 0;
    s >> version;
    if (!io::read_plain_count(s, count, object_min_bytes)) return;
    objects.reserve(count);
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        auto object = std::make_shared<Object>();
        objects.push_back(object);
        read_object(s, *object);
    }
    if (!s.ok()) return;
    if (version >= 1) {
        std::uint32_t node_count = 0;
        // A node is at least its name and a transformation controller of the oldest layout.
        if (!io::read_plain_count(s, node_count, 16)) return;
        for (std::uint32_t i = 0; i < node_count && s.ok(); ++i) {
            std::string name;
            io::read_string(s, name);
            g::TransformationController controller;
            controller.load(s);
            if (s.ok()) nodes[name] = controller;
        }
    }
    camera = nullptr;
    if (version == 2) {
        bool has_camera = false;
        io::read_byte(s, has_camera);
        if (has_camera && s.ok()) {
            auto embedded = std::make_shared<Camera>();
            cameras["camera_1"] = embedded;
            embedded->load(s);
            if (!camera_switch) camera_switch = std::make_shared<CameraSwitch>();
            camera_switch->insert({"camera_1", 0.0f});
            camera_switch->start_time = camera_switch->key_at(0).time;
            camera_switch->end_time = 0;
        }
    }
    if (version >= 3) {
        cameras.clear();
        std::uint32_t camera_count = 0;
        if (!io::read_plain_count(s, camera_count, 8)) return;
        for (std::uint32_t i = 0; i < camera_count && s.ok(); ++i) {
            std::string name;
            io::read_string(s, name);
            std::shared_ptr<Camera> referenced;
            s >> referenced;
            if (s.ok() && referenced) cameras[name] = referenced;
        }
        s >> camera_switch;
    }
    if (version >= 4) io::read_byte(s, draw_3d);
    chunks_time = -1;
    reference_size[0] = reference_size[1] = -1;
    if (version >= 6) s >> reference_size[0] >> reference_size[1];
    if (version >= 7)
        fog.load(s);
    else
        fog.set_enabled(false);
}

void Camera::save(io::OStream& s) const {
    io::write_byte(s, record_version);
    write_controllers(s);
    transformation.save(s);
    s << viewport[0] << viewport[1] << viewport[2] << viewport[3];
    s << fov << fov_scaled << near_z << far_z;
    io::write_byte(s, orthographic);
}

void Camera::load(io::IStream& s) {
    std::uint8_t version = 0;
    io::read_byte(s, version);
    read_controllers(s);
    if (!s.ok()) return;
    transformation.load(s);
    s >> viewport[0] >> viewport[1] >> viewport[2] >> viewport[3];
    s >> fov >> fov_scaled >> near_z >> far_z;
    orthographic = false;
    if (version >= 1) io::read_byte(s, orthographic);
}

void Animation::read_sounds(io::IStream& s) {
    auto read_cue = [&s](SoundInfo& cue) {
        std::uint32_t version = 0;
        s >> version;
        io::read_string(s, cue.name);
        if (version >= 2) {
            s >> cue.start_time;
            io::read_byte(s, cue.loop);
            io::read_byte(s, cue.fade_in);
        }
        if (version >= 3) s >> cue.stop_time;
    };
    std::uint32_t version = 0;
    s >> version;
    if (!s.ok()) return;
    std::vector<std::shared_ptr<SoundInfo>> cues;
    std::uint32_t count = 0;
    if (version == 2) {
        if (!io::read_array_count(s, count, 8)) return;
    } else if (!io::read_plain_count(s, count, 8)) {
        return;
    }
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        auto cue = std::make_shared<SoundInfo>();
        if (version == 0 || std::int32_t(version) < 0) {
            s >> cue->start_time;
            io::read_string(s, cue->name);
        } else if (version == 1) {
            float time = 0;
            s >> time;
            read_cue(*cue);
            *cue = SoundInfo{cue->name, {}, false, false, time, 0};
        } else {
            read_cue(*cue);
        }
        if (s.ok()) cues.push_back(std::move(cue));
    }
    if (!s.ok()) return;
    if (version <= 1 || std::int32_t(version) < 0)
        std::stable_sort(cues.begin(), cues.end(), [](const auto& a, const auto& b) { return a->start_time < b->start_time; });
    sounds.insert(sounds.end(), cues.begin(), cues.end());
    // A list that ends right after its cues does not loop.
    if (s.bytes_left() == 0) {
        loop = false;
        return;
    }
    io::read_byte(s, loop);
}

}  // namespace kolta::fw::a3d

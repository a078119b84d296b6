// Render chunks: every drawable object's triangles as a flat vertex list, in screen space
// for the batched 2-D path, the bounds and the pixel probe, and in object space with
// their world matrices for the 3-D path and segment hit tests.
#include <algorithm>
#include <cmath>
#include <limits>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "kolta/log.h"
#include "kolta/profiler.h"

namespace kolta::fw::a3d {

using math::Matrix4;
using math::Vector3;
using math::Vector4;

namespace {

bool drawable(const Object& object) {
    return object.material.diffuse_map.image && object.material.alpha > 0 && object.visibility > 0;
}

// A flat object stands upright: a quarter turn about x before its pivot.
Matrix4<float> frame_quad_world(const Object& object, const Matrix4<float>& world) {
    Matrix4<float> rp = object.transformation.pivot();
    rp.pre_rotate(math::rotation_from_vector({1.5707964f, 0, 0}));
    return rp * world;
}

bool has_texture_name(const Map& map) { return !map.name.empty() || !map.frames.empty(); }

std::uint32_t blend_channels(std::uint32_t a, std::uint32_t b, float f) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = float((a >> shift) & 0xFF), cb = float((b >> shift) & 0xFF);
        const std::int32_t c = trunc_to_int(double(ca + (cb - ca) * f));
        out |= std::uint32_t(std::clamp(c, 0, 255)) << shift;
    }
    return out;
}

// The vertices of a morph at its morph time, one per index; fewer when a key or index
// names something the morph does not hold (only objects built in code can).
template <class Emit>
void morph_vertices(const MeshMorph& morph, Emit&& emit) {
    const auto bracket = morph.keys.bracket(morph.morph_time);
    if (!bracket.a) return;
    const std::size_t fa = std::size_t(std::max(bracket.a->value, 0));
    if (fa >= morph.frames.size()) return;
    const auto& frame_a = morph.frames[fa];
    const std::vector<MeshVertex>* frame_b = nullptr;
    float f = 0;
    if (bracket.b) {
        const std::size_t fb = std::size_t(std::max(bracket.b->value, 0));
        if (fb >= morph.frames.size()) return;
        frame_b = &morph.frames[fb];
        f = (morph.morph_time - bracket.a->time) / (bracket.b->time - bracket.a->time);
    }
    for (std::uint16_t index : morph.indices) {
        if (index >= frame_a.size() || (frame_b && index >= frame_b->size())) continue;
        const MeshVertex& a = frame_a[index];
        if (!frame_b) {
            emit(a);
            continue;
        }
        const MeshVertex& b = (*frame_b)[index];
        MeshVertex v;
        v.x = a.x * (1 - f) + b.x * f;
        v.y = a.y * (1 - f) + b.y * f;
        v.z = a.z * (1 - f) + b.z * f;
        v.u = a.u * (1 - f) + b.u * f;
        v.v = a.v * (1 - f) + b.v * f;
        // Each channel blends on its own: a packed blend would carry between channels.
        v.color = blend_channels(a.color, b.color, f);
        emit(v);
    }
}

Vector3<float> morph_center(const MeshMorph& morph) {
    const auto bracket = morph.keys.bracket(morph.morph_time);
    if (!bracket.a) return {0, 0, 0};
    auto centre = [&](std::int32_t frame) {
        return frame >= 0 && std::size_t(frame) < morph.centers.size() ? morph.centers[std::size_t(frame)]
                                                                       : Vector3<float>(0, 0, 0);
    };
    if (!bracket.b) return centre(bracket.a->value);
    const float f = (morph.morph_time - bracket.a->time) / (bracket.b->time - bracket.a->time);
    return math::lerp(centre(bracket.a->value), centre(bracket.b->value), f);
}

void report_missing_frame(const Object& object) {
    if (object.missing_frame_reported) return;
    object.missing_frame_reported = true;
    animation_log().stream() << "Object \"" << object.name << "\" has no frame "
                             << object.material.diffuse_map.frame_index << " to show.\n";
}

ChunkVertex object_vertex(const MeshVertex& v) {
    ChunkVertex c;
    c.x = v.x;
    c.y = v.y;
    c.z = v.z;
    c.rhw = 1;
    c.u = c.u2 = v.u;
    c.v = c.v2 = v.v;
    c.color = v.color;
    return c;
}

// Sort keys that order every float: a value that is not a number sorts as the lowest.
float sort_key(float v) { return std::isnan(v) ? -std::numeric_limits<float>::infinity() : v; }

}  // namespace

void Animation::get_render_chunks(float t) {
    ProfileBlock scope("a3d::Animation::get_render_chunks");
    if (t == chunks_time) return;
    set_time(t);
    chunks_time = t;
    for (auto& chunk : chunks)
        if (chunk) spare_chunks_.push_back(std::move(chunk));
    chunks.clear();
    chunks.reserve(objects.size());
    const Matrix4<float> s = screen_matrix();
    for (const auto& holder : objects) {
        if (!holder || !drawable(*holder)) continue;
        const Object& object = *holder;
        std::shared_ptr<RenderChunk> chunk;
        if (spare_chunks_.empty()) {
            chunk = std::make_shared<RenderChunk>();
        } else {
            chunk = std::move(spare_chunks_.back());
            spare_chunks_.pop_back();
        }
        chunk->vertices.clear();
        chunk->material = &object.material;
        chunk->alpha = object.material.alpha * object.visibility;
        chunk->max_z = -1000000;
        Matrix4<float> m = object.transformation.transformation * s;
        const Map& diffuse = object.material.diffuse_map;
        const Map& opacity = object.material.opacity_map;
        const bool second = has_texture_name(opacity);
        auto project = [&](float x, float y, float z, float u, float v, std::uint32_t colour) {
            const Vector4<float> p = m.transform_vector4({x, y, z, 1});
            const float r = 1 / p.w;
            ChunkVertex out;
            out.x = p.x * r - 0.5f;
            out.y = p.y * r - 0.5f;
            out.z = p.z * r;
            out.rhw = r;
            chunk->max_z = std::max(chunk->max_z, out.z);
            const Vector4<float> d = diffuse.texture_matrix.transform_vector4({u, v, 1, 1});
            out.u = d.x;
            out.v = d.y;
            if (second) {
                const Vector4<float> o = opacity.texture_matrix.transform_vector4({u, v, 1, 1});
                out.u2 = o.x;
                out.v2 = o.y;
            }
            out.color = colour;
            return out;
        };
        if (object.kind == Object::static_mesh && !object.mesh.indices.empty()) {
            ProfileBlock build("a3d::Animation::render.create_static_mesh_chunks");
            chunk->vertices.reserve(object.mesh.indices.size());
            for (std::uint16_t index : object.mesh.indices) {
                if (index >= object.mesh.vertices.size()) continue;
                const MeshVertex& v = object.mesh.vertices[index];
                chunk->vertices.push_back(project(v.x, v.y, v.z, v.u, v.v, v.color));
            }
        } else if (object.kind == Object::morph_mesh && !object.morph.indices.empty()) {
            ProfileBlock build("a3d::Animation::render.create_morph_mesh_chunks");
            chunk->vertices.reserve(object.morph.indices.size());
            morph_vertices(object.morph, [&](const MeshVertex& v) {
                chunk->vertices.push_back(project(v.x, v.y, v.z, v.u, v.v, v.color));
            });
        } else if (object.kind == Object::frame_quad) {
            m = frame_quad_world(object, m);
            if (diffuse.build_frame_quad(chunk->vertices)) {
                for (ChunkVertex& v : chunk->vertices) v = project(v.x, v.y, v.z, v.u, v.v, 0);
            } else {
                report_missing_frame(object);
            }
        }
        // Whole chunks behind the camera are not drawn.
        if (chunk->max_z < 0 && camera) {
            spare_chunks_.push_back(std::move(chunk));
            continue;
        }
        chunks.push_back(std::move(chunk));
    }
    std::sort(chunks.begin(), chunks.end(),
              [](const auto& a, const auto& b) { return sort_key(a->max_z) > sort_key(b->max_z); });
}

void Animation::get_render_chunks_ut(float t, const Matrix4<float>& view_matrix) {
    ProfileBlock scope("a3d::Animation::get_render_chunks_ut");
    if (t == chunks_ut_time && view_matrix == view) return;
    view = view_matrix;
    set_time(t);
    chunks_ut_time = t;
    chunks_ut.clear();
    for (const auto& holder : objects) {
        if (!holder || !drawable(*holder)) continue;
        Object& object = *holder;
        auto chunk = std::make_shared<RenderChunkUT>();
        chunk->material = &object.material;
        chunk->alpha = object.material.alpha * object.visibility;
        chunk->object = &object;
        chunk->world = object.transformation.transformation;
        chunk->diffuse_matrix = &object.material.diffuse_map.texture_matrix;
        chunk->opacity_matrix = &object.material.opacity_map.texture_matrix;
        if (object.kind == Object::frame_quad) {
            chunk->world = frame_quad_world(object, chunk->world);
            chunk->depth = chunk_depth(object, {0, 0, 0}, t, chunk->world);
            if (!object.material.diffuse_map.build_frame_quad(chunk->vertices)) report_missing_frame(object);
        } else if (object.kind == Object::static_mesh && !object.mesh.indices.empty()) {
            chunk->depth = chunk_depth(object, object.mesh.center, t, chunk->world);
            chunk->vertices.reserve(object.mesh.indices.size());
            for (std::uint16_t index : object.mesh.indices)
                if (index < object.mesh.vertices.size()) chunk->vertices.push_back(object_vertex(object.mesh.vertices[index]));
        } else if (object.kind == Object::morph_mesh && !object.morph.indices.empty()) {
            const bool pivot_node = !object.pivot_node.empty() && nodes.count(object.pivot_node);
            const Vector3<float> point = pivot_node ? Vector3<float>(0, 0, 0) : morph_center(object.morph);
            chunk->depth = chunk_depth(object, point, t, chunk->world);
            chunk->vertices.reserve(object.morph.indices.size());
            morph_vertices(object.morph, [&](const MeshVertex& v) { chunk->vertices.push_back(object_vertex(v)); });
        }
        chunks_ut.push_back(std::move(chunk));
    }
}

float Animation::chunk_depth(const Object& object, const Vector3<float>& point, float t, const Matrix4<float>& world) {
    Matrix4<float> n = world;
    Vector3<float> q = point;
    if (!object.pivot_node.empty()) {
        auto it = nodes.find(object.pivot_node);
        if (it != nodes.end()) {
            g::TransformationController& node = it->second;
            n = node.pivot() * node.transformation_at(node.local_time(t));
            q = {0, 0, 0};
        }
    }
    q = n.transform_point(q);
    q = view.transform_point(q);
    return float(object.depth_bias) + q.z;
}

}  // namespace kolta::fw::a3d

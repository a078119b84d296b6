// Drawing an animation through the drawing context: screen-space chunks batched into as
// few 2-D textured-triangle draws as their state allows, or object-space chunks handed
// one by one to the 3-D path with their world and texture matrices.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "g/projection.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/profiler.h"

namespace kolta::fw::a3d {

using math::Matrix4;
using math::Vector3;
using math::Vector4;

namespace {

constexpr std::int32_t batch_triangles = 5000;
// A batch takes a further chunk only while it holds at most this many triangles.
constexpr std::int32_t batch_join_limit = 1000;

bool power_of_two(std::int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

struct DrawValues {
    Fw::Image* image = nullptr;
    Fw::Image* second = nullptr;
    Fw::Color color;
    std::int32_t draw_mode = 0;
    bool two_sided = false;
    bool wrap[4] = {false, false, false, false};
};

struct CallColor {
    std::int32_t red, green, blue, alpha;
};

// False when the chunk is not drawn: filtered out, transparent or without texture.
bool draw_values(const Material& m, float chunk_alpha, const CallColor& call, std::int32_t draw_mode,
                 std::int32_t filter, DrawValues& out) {
    if (filter != -1 && m.draw_mode != filter) return false;
    const std::int32_t alpha = trunc_to_int(double(call.alpha) * (double(chunk_alpha) * 255.0) / 255.0);
    if (alpha <= 0 || !m.diffuse_map.image) return false;
    const Fw::Color& c = m.diffuse_color;
    out.color = Fw::Color(c.mRed * call.red / 255, c.mGreen * call.green / 255, c.mBlue * call.blue / 255, alpha);
    out.draw_mode = draw_mode == -1 ? m.draw_mode : draw_mode;
    out.two_sided = m.two_sided;
    out.wrap[0] = m.diffuse_map.wrap_u;
    out.wrap[1] = m.diffuse_map.wrap_v;
    out.wrap[2] = m.opacity_map.wrap_u;
    out.wrap[3] = m.opacity_map.wrap_v;
    out.image = m.diffuse_map.image.get();
    out.second = m.opacity_map.image.get();
    return true;
}

void apply(Fw::Graphics& g, const DrawValues& v) {
    g.SetColor(v.color);
    g.SetDrawMode(v.draw_mode);
    g.SetTwoSided(v.two_sided);
    g.SetWrapU(v.wrap[0]);
    g.SetWrapV(v.wrap[1]);
    g.SetMaskWrapU(v.wrap[2]);
    g.SetMaskWrapV(v.wrap[3]);
    g.SetMaskImage(v.second);
}

// The drawing context's state that drawing changes, restored when it ends.
class SavedState {
public:
    explicit SavedState(Fw::Graphics& g)
        : g_(g),
          color_(g.GetColor()),
          draw_mode_(g.GetDrawMode()),
          colorize_(g.GetColorizeImages()),
          two_sided_(g.GetTwoSided()),
          wrap_{g.GetWrapU(), g.GetWrapV(), g.mMaskWrapU, g.mMaskWrapV},
          fog_enabled_(g.GetFogEnabled()),
          fog_density_(g.GetFogDensity()),
          fog_color_(g.mFogColor) {
        g.SetColorizeImages(true);
    }
    ~SavedState() {
        g_.SetTwoSided(two_sided_);
        restore_wraps();
        g_.SetFogEnabled(fog_enabled_);
        g_.SetFogDensity(fog_density_);
        g_.SetFogColor(fog_color_);
        g_.SetColorizeImages(colorize_);
        g_.SetDrawMode(draw_mode_);
        g_.SetColor(color_);
        g_.SetMaskImage(nullptr);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    void restore_wraps() {
        g_.SetWrapU(wrap_[0]);
        g_.SetWrapV(wrap_[1]);
        g_.SetMaskWrapU(wrap_[2]);
        g_.SetMaskWrapV(wrap_[3]);
    }
    std::int32_t draw_mode() const { return draw_mode_; }
    bool two_sided() const { return two_sided_; }

private:
    Fw::Graphics& g_;
    Fw::Color color_;
    std::int32_t draw_mode_;
    bool colorize_;
    bool two_sided_;
    bool wrap_[4];
    bool fog_enabled_;
    float fog_density_;
    Fw::Color fog_color_;
};

void apply_fog(Fw::Graphics& g, const Fog& fog) {
    g.SetFogEnabled(fog.enabled);
    g.SetFogDensity(fog.density);
    g.SetFogColor(fog.color);
}

// The one buffer every animation batches its screen-space triangles into.
ChunkVertex* batch_buffer() {
    static std::vector<ChunkVertex> buffer(std::size_t(batch_triangles) * 3);
    return buffer.data();
}

class Batch {
public:
    explicit Batch(Fw::Graphics& g) : g_(g) { reset_box(); }

    // Whether a chunk with these values and triangles may join the pending triangles.
    bool joins(const DrawValues& v, std::int32_t triangles) const {
        const DrawValues& p = pending_;
        return power_of_two(p.image->GetWidth()) && power_of_two(p.image->GetHeight()) && v.color == p.color &&
               v.draw_mode == p.draw_mode && v.two_sided == p.two_sided && v.second == p.second &&
               v.image == p.image && count_ <= batch_join_limit && count_ + triangles <= batch_triangles;
    }

    void add(const DrawValues& v, const std::vector<ChunkVertex>& vertices, std::int32_t triangles,
             const Matrix4<float>& placement) {
        if (count_ > 0 && !joins(v, triangles)) {
            flush();
            reset_box();
        }
        pending_ = v;
        ProfileBlock scope("a3d::Animation::render.copy_triangles");
        ChunkVertex* out = batch_buffer() + std::size_t(count_) * 3;
        const float tx = g_.mTransX, ty = g_.mTransY;
        const float (*m)[4] = placement.m;
        float box[4] = {1000000, 1000000, -1000000, -1000000};
        for (std::int32_t i = 0; i < triangles * 3; ++i) {
            ChunkVertex c = vertices[std::size_t(i)];
            const float x = c.x, y = c.y;
            c.x = x * m[0][0] + y * m[1][0] + m[3][0];
            c.y = x * m[0][1] + y * m[1][1] + m[3][1];
            out[i] = c;
            box[0] = std::min(box[0], c.x + tx);
            box[1] = std::min(box[1], c.y + ty);
            box[2] = std::max(box[2], c.x + tx);
            box[3] = std::max(box[3], c.y + ty);
        }
        // A chunk that lies wholly outside the clip draws nothing (a frame drawn only where
        // a mark changed it clips to that part): its triangles are dropped.
        if (!within_clip(box)) return;
        box_[0] = std::min(box_[0], box[0]);
        box_[1] = std::min(box_[1], box[1]);
        box_[2] = std::max(box_[2], box[2]);
        box_[3] = std::max(box_[3], box[3]);
        count_ += triangles;
    }

    // Draws the pending triangles unless they lie wholly outside the clip.
    void flush() {
        if (count_ == 0) return;
        if (within_clip(box_)) {
            ProfileBlock scope("a3d::Animation::render.DrawTrianglesTex");
            apply(g_, pending_);
            g_.DrawTrianglesTex(pending_.image, reinterpret_cast<const Fw::TriVertex(*)[3]>(batch_buffer()), count_);
            g_.SetMaskImage(nullptr);
        }
        count_ = 0;
    }

private:
    void reset_box() {
        box_[0] = box_[1] = 1000000;
        box_[2] = box_[3] = -1000000;
    }
    // Whether the box (left, top, right, bottom in the destination) meets the clip, with a
    // pixel to spare for the edges' filtering.
    bool within_clip(const float (&box)[4]) const {
        const Fw::Rect& clip = g_.GetClipRect();
        return box[2] >= float(clip.mX) - 1 && box[3] >= float(clip.mY) - 1 &&
               box[0] <= float(clip.mX + clip.mWidth) + 1 && box[1] <= float(clip.mY + clip.mHeight) + 1;
    }

    Fw::Graphics& g_;
    DrawValues pending_;
    std::int32_t count_ = 0;
    float box_[4];
};

float sort_key(float v) { return std::isnan(v) ? -std::numeric_limits<float>::infinity() : v; }

}  // namespace

void Animation::render(Fw::Graphics& g, const Matrix4<float>& placement, float t, std::int32_t red,
                       std::int32_t green, std::int32_t blue, std::int32_t alpha, std::int32_t draw_mode,
                       std::int32_t draw_mode_filter) {
    ProfileBlock scope("a3d::Animation::render");
    if (draw_3d)
        render_ut(g, placement, t, red, green, blue, alpha, draw_mode, draw_mode_filter);
    else
        render_t(g, placement, t, red, green, blue, alpha, draw_mode, draw_mode_filter);
}

void Animation::render_t(Fw::Graphics& g, const Matrix4<float>& placement, float t, std::int32_t red,
                         std::int32_t green, std::int32_t blue, std::int32_t alpha, std::int32_t draw_mode,
                         std::int32_t draw_mode_filter) {
    ProfileBlock scope("a3d::Animation::render_t");
    SavedState saved(g);
    get_render_chunks(t);
    apply_fog(g, fog);
    const CallColor call{red, green, blue, alpha};
    Batch batch(g);
    for (const auto& chunk : chunks) {
        if (!chunk) continue;
        const std::int32_t triangles = std::int32_t(chunk->vertices.size() / 3);
        if (triangles == 0 || triangles > batch_triangles) continue;
        DrawValues values;
        if (!draw_values(*chunk->material, chunk->alpha, call, draw_mode, draw_mode_filter, values)) continue;
        batch.add(values, chunk->vertices, triangles, placement);
    }
    batch.flush();
}

void Animation::render_ut(Fw::Graphics& g, const Matrix4<float>& placement, float t, std::int32_t red,
                          std::int32_t green, std::int32_t blue, std::int32_t alpha, std::int32_t draw_mode,
                          std::int32_t draw_mode_filter) {
    ProfileBlock scope("a3d::Animation::render_ut");
    const Matrix4<float> v = camera ? camera->view : Matrix4<float>();
    get_render_chunks_ut(t, v);
    std::sort(chunks_ut.begin(), chunks_ut.end(),
              [](const auto& a, const auto& b) { return sort_key(a->depth) > sort_key(b->depth); });
    SavedState saved(g);
    const Matrix4<float> saved_view(g.GetViewMatrix()), saved_projection(g.GetProjectionMatrix()),
        saved_world(g.GetWorldMatrix()), saved_texture(g.GetTextureMatrix()),
        saved_mask_texture(g.GetMaskTextureMatrix());

    const float* viewport = g.GetViewport();
    const float gw = viewport[2] - viewport[0], gh = viewport[3] - viewport[1];
    Matrix4<float> p = placement;
    Matrix4<float> b;
    if (camera) {
        const float cw = camera->width(), ch = camera->height();
        b = camera->view;
        b.translate({(cw - gw) / 2, (ch - gh) / 2, 0});
        b.scale(Vector4<float>(cw / gw, ch / gh, 1, 1));
        g.SetProjectionMatrix(camera->projection.data());
    } else {
        p.pre_translate({-0.5f, -0.5f, 0});
        const Matrix4<float> flip = Matrix4<float>::diagonal(1, -1, 1, 1);
        b = flip * g::look_at_matrix({512, -384, -10000}, {512, -384, 0}, {0, 1, 0});
        // The flip above turns the screen's y down into view y up, so a viewport lower
        // than 768 moves the picture down, not up: only then do both paths cover the same
        // pixels on targets of every height.
        b.translate({(1024 - gw) / 2, -(768 - gh) / 2, 0});
        b.scale(Vector4<float>(1024 / gw, 768 / gh, 1, 1));
        g.SetProjectionMatrix(g::orthographic_matrix(0, 1000000, 1024, 768).data());
        p = flip * p;
    }
    g.SetViewMatrix((p * b).data());
    apply_fog(g, fog);

    const CallColor call{red, green, blue, alpha};
    std::vector<const Fw::TriVertex*> triangles;
    for (const auto& chunk : chunks_ut) {
        if (!chunk) continue;
        DrawValues values;
        if (!draw_values(*chunk->material, chunk->alpha, call, draw_mode, draw_mode_filter, values)) continue;
        const std::size_t count = chunk->vertices.size() / 3;
        if (count == 0) continue;
        ProfileBlock draw("a3d::Animation::render.DrawTrianglesTex");
        apply(g, values);
        g.SetWorldMatrix(chunk->world.data());
        g.SetTextureMatrix(chunk->diffuse_matrix->data());
        g.SetMaskTextureMatrix(chunk->opacity_matrix->data());
        triangles.resize(count);
        for (std::size_t i = 0; i < count; ++i) triangles[i] = &chunk->vertices[i * 3];
        g.DrawTrianglesTex3D(values.image, triangles.data(), std::int32_t(count));
        g.SetDrawMode(saved.draw_mode());
        g.SetMaskImage(nullptr);
        g.SetTwoSided(saved.two_sided());
        saved.restore_wraps();
    }
    g.SetViewMatrix(saved_view.data());
    g.SetProjectionMatrix(saved_projection.data());
    g.SetWorldMatrix(saved_world.data());
    g.SetTextureMatrix(saved_texture.data());
    g.SetMaskTextureMatrix(saved_mask_texture.data());
}

void Animation::render_at(Fw::Graphics& g, float x, float y, float t, float s, std::int32_t red, std::int32_t green,
                          std::int32_t blue, std::int32_t alpha, std::int32_t draw_mode) {
    Matrix4<float> placement = Matrix4<float>::diagonal(s, s, s, 1);
    placement.translate({x, y, 0});
    render(g, placement, t, red, green, blue, alpha, draw_mode, -1);
}

void Animation::render_mirrored(Fw::Graphics& g, float x, float y, float t, float s, std::int32_t red,
                                std::int32_t green, std::int32_t blue, std::int32_t alpha) {
    Matrix4<float> placement = Matrix4<float>::diagonal(-s, s, s, 1);
    placement.translate({x, y, 0});
    render(g, placement, t, red, green, blue, alpha, -1, -1);
}

}  // namespace kolta::fw::a3d

#pragma once
// An animation: a keyed 3-D scene read from an ".a3d" stream (objects with static or
// morph meshes or flat frame quads, materials, named nodes, cameras with a switch track,
// a fog) and its sound cues. It has no clock: whoever shows it sets it to a time first
// (set_time, or a chunk build, a draw or a query at a time), and that evaluation state is
// shared by every user of the animation until the next one sets another time.
//
// Threads: the main thread; no locks.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "framework/images/geometry.h"
#include "g/keyed_tracks.h"
#include "g/transformation_controller.h"
#include "kolta/fw/a3d/fog.h"
#include "kolta/fw/a3d/scene.h"
#include "kolta/math/box2.h"
#include "kolta/math/matrix4.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"
#include "kolta/math/vector3.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::io {
class IStream;
}

namespace kolta::fw::a3d {

class AnimationLoaderBase;

using CameraSwitch = g::DiscreteInterpolator<g::DiscreteKey<std::string>>;
// A vertex of render chunks: x, y, z, w, diffuse u, v, opacity u, v, colour.
using ChunkVertex = Fw::TriVertex;

class Animation {
public:
    struct SoundInfo {
        std::string name;
        std::vector<std::int32_t> samples;  // loaded sound ids
        bool fade_in = false;
        bool loop = false;
        float start_time = 0;
        float stop_time = 0;  // 0: no stop time
    };

    // One drawable object's triangles in screen space.
    struct RenderChunk {
        std::vector<ChunkVertex> vertices;
        const Material* material = nullptr;
        float max_z = -1000000;
        float alpha = 0;
    };

    // One drawable object's triangles in object space, with its world matrix.
    struct RenderChunkUT {
        std::vector<ChunkVertex> vertices;
        const Material* material = nullptr;
        math::Matrix4<float> world;
        const math::Matrix4<float>* diffuse_matrix = nullptr;
        const math::Matrix4<float>* opacity_matrix = nullptr;
        float depth = 0;
        float alpha = 0;
        Object* object = nullptr;
    };

    // Asked for every triangle a segment hits, with the texel there; true takes the object.
    using HitCallback = std::function<bool(Object* object, const Fw::Color& texel)>;

    Animation();
    // Drops one load of every sample of every cue, then the scene.
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // --- reading (animation_reader.cpp) ---
    // Clears the animation, then reads the animation record. A damaged record fails the
    // stream; the caller then drops the animation.
    void read(io::IStream& s);
    // Reads a ".snd" sound list: cues appended to sounds, and the loop flag.
    void read_sounds(io::IStream& s);
    // Back to an empty animation; the samples of its cues lose one load each.
    void clear();
    // Exchanges the whole content with other, evaluation caches included.
    void swap(Animation& other);
    // Chunk caches emptied and every cached time back to −1.
    void reset_caches();
    std::vector<std::shared_ptr<Object>> find_objects(const std::string& name) const;

    // --- evaluation (animation_time.cpp) ---
    void set_time(float t);
    // The matrix from the named node's space to the animation's screen space at t; the
    // identity without such a node.
    math::Matrix4<float> get_object_transformation(const std::string& name, float t);
    math::Vector2<float> get_object_position(const std::string& name, float t);
    bool has_node(const std::string& name) const { return nodes.count(name) != 0; }
    // The length in seconds: the latest key-range end of any controller; 0 when none.
    float play_time() const;
    // Whether some controller repeats by itself.
    bool is_animated() const;
    // Scene to screen: the active camera's view, a y flip, its projection and viewport.
    math::Matrix4<float> screen_matrix() const;

    // --- render chunks (render_chunks.cpp) ---
    void get_render_chunks(float t);
    void get_render_chunks_ut(float t, const math::Matrix4<float>& view_matrix);
    float chunk_depth(const Object& object, const math::Vector3<float>& point, float t,
                      const math::Matrix4<float>& world);

    // --- drawing (animation_draw.cpp) ---
    // draw_mode −1: each material's own; draw_mode_filter −1: every material.
    void render(Fw::Graphics& g, const math::Matrix4<float>& placement, float t, std::int32_t red,
                std::int32_t green, std::int32_t blue, std::int32_t alpha, std::int32_t draw_mode = -1,
                std::int32_t draw_mode_filter = -1);
    void render_t(Fw::Graphics& g, const math::Matrix4<float>& placement, float t, std::int32_t red,
                  std::int32_t green, std::int32_t blue, std::int32_t alpha, std::int32_t draw_mode,
                  std::int32_t draw_mode_filter);
    void render_ut(Fw::Graphics& g, const math::Matrix4<float>& placement, float t, std::int32_t red,
                   std::int32_t green, std::int32_t blue, std::int32_t alpha, std::int32_t draw_mode,
                   std::int32_t draw_mode_filter);
    // Scaled by s, then moved to (x, y).
    void render_at(Fw::Graphics& g, float x, float y, float t, float s, std::int32_t red, std::int32_t green,
                   std::int32_t blue, std::int32_t alpha, std::int32_t draw_mode);
    void render_at(Fw::Graphics& g, const math::Point2<float>& at, float t, float s, std::int32_t red,
                   std::int32_t green, std::int32_t blue, std::int32_t alpha, std::int32_t draw_mode) {
        render_at(g, at.x, at.y, t, s, red, green, blue, alpha, draw_mode);
    }
    // Mirrored horizontally, scaled by s, moved to (x, y).
    void render_mirrored(Fw::Graphics& g, float x, float y, float t, float s, std::int32_t red,
                         std::int32_t green, std::int32_t blue, std::int32_t alpha);

    // --- queries (animation_queries.cpp) ---
    math::Box2<float> dimensions(float t);
    // The colour drawn at (x, y) at t, 0xAARRGGBB; 0 outside the bounds.
    std::uint32_t get_pixel(float x, float y, float t, bool small_image, float scale);
    // The nearest object that the segment from start to end hits on a texel that is not
    // fully transparent (or that the callback takes); null when none.
    Object* hit_test(float t, const math::Vector3<float>& start, const math::Vector3<float>& end,
                     const HitCallback& callback = {});

    // --- textures (animation_textures.cpp) ---
    void load_textures(AnimationLoaderBase* owner, const std::string& directory, std::int32_t flags);
    // True when some diffuse map took the image.
    bool set_texture(const std::string& name, const std::shared_ptr<Fw::Image>& image);
    std::shared_ptr<Fw::Image> get_texture(const std::string& name);
    std::int32_t memory_size() const;

    Camera* camera = nullptr;
    std::map<std::string, std::shared_ptr<Camera>> cameras;
    std::shared_ptr<CameraSwitch> camera_switch;
    std::string camera_name;
    std::vector<std::shared_ptr<Object>> objects;
    std::map<std::string, g::TransformationController> nodes;
    float chunks_time = -1;
    float chunks_ut_time = -1;
    float last_time = -1;
    math::Matrix4<float> view;
    std::vector<std::shared_ptr<RenderChunk>> chunks;
    std::vector<std::shared_ptr<RenderChunkUT>> chunks_ut;
    bool draw_3d = false;
    Fog fog;
    std::int32_t reference_size[2] = {-1, -1};
    std::vector<std::shared_ptr<SoundInfo>> sounds;
    bool loop = false;

private:
    // Chunks of earlier builds, kept for their vertex buffers.
    std::vector<std::shared_ptr<RenderChunk>> spare_chunks_;
};

// Drops one load of every sample of the cues.
void release_samples(const std::vector<std::shared_ptr<Animation::SoundInfo>>& cues);

// Frees the process-wide pixel probe; the application calls it at shutdown.
void release_pixel_probe();

// The texel of image at (u, v) through the texture matrix, wrapped or clamped per axis
// (always clamped unless both sides are powers of two); (0, 0, 0, 0) without an image.
Fw::Color sample_texel(const math::Matrix4<float>& matrix, Fw::Image* image, float u, float v, bool wrap_u,
                       bool wrap_v);

}  // namespace kolta::fw::a3d

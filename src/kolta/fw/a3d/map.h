#pragma once
// A texture map of a material: it names its texture and, at load, finds a still image,
// a video or a list of frames cut from images; texture controllers move its texture
// matrix or select its frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/geometry.h"
#include "g/controlled_obj.h"
#include "g/controller.h"
#include "kolta/math/matrix4.h"

namespace Fw {
class Image;
}

namespace kolta::fw::a3d {

class AnimationLoaderBase;
class VideoTexture;

class Map : public g::ControlledObj {
public:
    static constexpr std::uint32_t record_version = 2;

    struct Frame {
        std::string name;
        float uv[4] = {0, 0, 0, 0};  // left, top, right, bottom
        std::int32_t position[2] = {0, 0};
        std::int32_t size[2] = {0, 0};
    };

    Map() = default;
    Map(const Map&) = default;
    Map& operator=(const Map&) = default;
    Map(Map&&) = default;
    Map& operator=(Map&&) = default;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // Finds and loads the texture: the name loses its extension, a video of that name in
    // directory wins over the still image, and a map with frames loads one image per frame.
    void load_textures(AnimationLoaderBase* owner, const std::string& directory, std::int32_t flags);
    // Selects a frame; with frame images the image becomes that frame's. An index outside
    // the frame images changes nothing.
    void select_frame(std::int32_t index);
    // The image when name matches the map's name (lower case, with or without extension);
    // maps with frames never match.
    std::shared_ptr<Fw::Image> find_image(const std::string& name) const;
    bool replace_image(const std::string& name, std::shared_ptr<Fw::Image> replacement);
    void set_video_time(float t);
    // Replaces the map's video controller by one over the video's length.
    void attach_video_controller(bool loop);
    void set_alpha_map(bool alpha);
    void set_texture_matrix(const math::Matrix4<float>& matrix) { texture_matrix = matrix; }
    std::int32_t memory_size() const;
    void clear_frames();
    void add_frame(const std::string& frame_name);
    // The six vertices (two triangles) of a flat object showing the selected frame, in
    // object space with y up. False, and nothing built, when no frame is selected: the
    // index lies outside the frames or their images.
    bool build_frame_quad(std::vector<Fw::TriVertex>& vertices) const;

    std::string name;
    std::string video_file;
    std::vector<Frame> frames;
    std::vector<std::shared_ptr<Fw::Image>> frame_images;
    std::shared_ptr<Fw::Image> image;
    std::shared_ptr<VideoTexture> video;
    std::string directory;
    std::int32_t frame_index = 0;
    bool wrap_v = true;
    bool wrap_u = true;
    bool alpha_map = false;
    math::Matrix4<float> texture_matrix;
};

// Keeps a video texture at the animation time; its key times and cycle only report the
// video's length to the animation's play time.
class MapVideoTextureController : public g::Controller {
public:
    void update(float t) override;
};

}  // namespace kolta::fw::a3d

#pragma once
// The video behind a map's texture. The video images of the framework register a maker
// at start-up; without one a map that names a video shows its still image instead.
#include <functional>
#include <memory>
#include <string>

namespace Fw {
class Image;
}

namespace kolta::fw::a3d {

class VideoTexture {
public:
    static constexpr int play_once = 1;
    static constexpr int play_loop = 3;

    virtual ~VideoTexture() = default;
    // The image the video plays into.
    virtual std::shared_ptr<Fw::Image> image() = 0;
    virtual void set_play_mode(int mode) = 0;
    // The decoder's alternative output for alpha maps.
    virtual void set_alpha_mode(bool on) = 0;
    // Opens and starts the video.
    virtual bool open(const std::string& file_name) = 0;
    // A time equal to the current one is ignored; any other advances the decoder.
    virtual void set_time(float t) = 0;
    // The video's length in seconds.
    virtual float duration() = 0;
};

// theora: an ".ogv" file; otherwise an ".ivf" one.
using VideoTextureMaker = std::function<std::shared_ptr<VideoTexture>(bool theora)>;

void set_video_texture_maker(VideoTextureMaker maker);
// The maker's new video, or empty when no maker is registered.
std::shared_ptr<VideoTexture> make_video_texture(bool theora);

}  // namespace kolta::fw::a3d

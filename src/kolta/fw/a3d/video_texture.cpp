#include "kolta/fw/a3d/video_texture.h"

namespace kolta::fw::a3d {

namespace {
VideoTextureMaker& maker() {
    static VideoTextureMaker instance;
    return instance;
}
}  // namespace

void set_video_texture_maker(VideoTextureMaker made) { maker() = std::move(made); }

std::shared_ptr<VideoTexture> make_video_texture(bool theora) {
    VideoTextureMaker& m = maker();
    return m ? m(theora) : nullptr;
}

}  // namespace kolta::fw::a3d

#pragma once
// Where an animation's textures come from: the loader's image provider, asked by file
// name (the texture folder and the name without extension).
#include <memory>
#include <string>

namespace Fw {
class Image;
}

namespace kolta::fw::a3d {

class AnimationLoaderBase {
public:
    virtual ~AnimationLoaderBase() = default;
    // The image of file_name, or empty.
    virtual std::shared_ptr<Fw::Image> get_image(const std::string& file_name) = 0;
};

// Takes images from the application's shared images (one image object per file name).
class DefaultAnimationLoader : public AnimationLoaderBase {
public:
    std::shared_ptr<Fw::Image> get_image(const std::string& file_name) override;
};

}  // namespace kolta::fw::a3d

#pragma once
// The sample showcases' tests: textures read straight from the PNG files samplegen wrote.
#include <memory>
#include <string>

#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation_loader.h"

namespace samples_fakes {

// Textures straight from the PNG files, where the game takes them from its shared images.
class PngTextures : public kolta::fw::a3d::AnimationLoaderBase {
public:
    std::shared_ptr<Fw::Image> get_image(const std::string& file_name) override {
        auto png = ImageLib::LoadPng(file_name + ".png");
        if (!png) return nullptr;
        auto image = std::make_shared<Fw::MemoryImage>();
        image->SetBits(png->bits.data(), png->width, png->height, true);
        return image;
    }
};

}  // namespace samples_fakes

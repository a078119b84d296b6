#include "framework/image_files/image_png_writer.h"

#include <cstring>

#include "framework/image_files/image_lib.h"
#include "framework/images/image.h"
#include "kolta/fw_helpers/path_helpers.h"

namespace Fw {

bool WriteImageAsPng(Image& image, const std::string& path) {
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (width <= 0 || height <= 0) return false;
    Image::Lock lock(&image, Rect{0, 0, width, height}, 1);
    if (!lock.mBits) return false;
    // The decoded-image type owns its pixels, so the locked rows are copied once.
    ImageLib::Image pixels(width, height);
    const auto* row = reinterpret_cast<const unsigned char*>(lock.mBits);
    for (int y = 0; y < height; ++y, row += lock.mPitch) {
        std::memcpy(pixels.Row(y), row, static_cast<std::size_t>(width) * 4);
    }
    MakeDirectories(PathDirectory(path, false));
    return ImageLib::SavePng(path, pixels);
}

}  // namespace Fw

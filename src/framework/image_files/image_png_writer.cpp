#include "framework/image_files/image_png_writer.h"

#include <cstring>

#include "framework/image_files/image_lib.h"
#include "framework/images/image.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "platform/file_io.h"

namespace Fw {

std::unique_ptr<ImageLib::Image> CopyImagePixels(Image& image) {
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (width <= 0 || height <= 0) return nullptr;
    Image::Lock lock(&image, Rect{0, 0, width, height}, 1);
    if (!lock.mBits) return nullptr;
    // The decoded-image type owns its pixels, so the locked rows are copied once.
    auto pixels = std::make_unique<ImageLib::Image>(width, height);
    const auto* row = reinterpret_cast<const unsigned char*>(lock.mBits);
    for (int y = 0; y < height; ++y, row += lock.mPitch) {
        std::memcpy(pixels->Row(y), row, static_cast<std::size_t>(width) * 4);
    }
    return pixels;
}

bool WriteImageAsPng(Image& image, const std::string& path) {
    const std::unique_ptr<ImageLib::Image> pixels = CopyImagePixels(image);
    if (!pixels) return false;
    MakeDirectories(PathDirectory(path, false));
    return ImageLib::SavePng(path, *pixels);
}

bool ReplaceWithPng(const ImageLib::Image& pixels, const std::string& path) {
    if (path.empty()) return false;
    MakeDirectories(PathDirectory(path, false));
    const std::string temporary = path + ".tmp";
    if (ImageLib::SavePng(temporary, pixels) && platform::rename_file(temporary, path)) return true;
    platform::remove_file(temporary);
    return false;
}

bool ReplaceImageWithPng(Image& image, const std::string& path) {
    const std::unique_ptr<ImageLib::Image> pixels = CopyImagePixels(image);
    return pixels && ReplaceWithPng(*pixels, path);
}

bool WriteImageThumbnailAsJpeg(Image& image, const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const std::unique_ptr<ImageLib::Image> pixels = CopyImagePixels(image);
    if (!pixels) return false;
    ImageLib::Image thumbnail(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* source = pixels->Row(static_cast<int>(static_cast<long long>(y) * pixels->height / height));
        std::uint32_t* target = thumbnail.Row(y);
        for (int x = 0; x < width; ++x) target[x] = source[static_cast<long long>(x) * pixels->width / width];
    }
    MakeDirectories(PathDirectory(path, false));
    return ImageLib::SaveJpeg(path, thumbnail, 80);
}

}  // namespace Fw

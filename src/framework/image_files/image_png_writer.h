#pragma once
// Writes any framework image as a PNG file (screenshots, image export) or as a small
// JPEG thumbnail (the image dump).
#include <memory>
#include <string>

namespace ImageLib {
class Image;
}

namespace Fw {

class Image;

// The image's pixels, locked whole for reading (through its atlas parents); null when the
// image gives no pixels.
std::unique_ptr<ImageLib::Image> CopyImagePixels(Image& image);
// Locks the whole image for reading, creates the folders of the path and writes the
// pixels; false when the image gives no pixels or the file cannot be written.
bool WriteImageAsPng(Image& image, const std::string& path);
// The same through path + ".tmp" and a rename, so that a failed write (a full disk, an
// image without pixels) leaves the file that was there whole; false then, and the
// temporary file is gone.
bool ReplaceImageWithPng(Image& image, const std::string& path);
bool ReplaceWithPng(const ImageLib::Image& pixels, const std::string& path);
// The image point-sampled to width x height, written as a JPEG file.
bool WriteImageThumbnailAsJpeg(Image& image, const std::string& path, int width, int height);

}  // namespace Fw

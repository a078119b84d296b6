#pragma once
// The image-file library: image files to plain 32-bit ARGB pixel arrays, and such
// arrays back to PNG or JPEG files. Files are read through the registered data-file
// source (mounted paks first, then the disk); the writers write to the disk only.
//
// Every loader returns a new image owned by the caller, or nothing for a missing,
// unreadable or refused file; no loader keeps state between calls, so loaders may run
// on several threads at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {

// A decoded picture: width x height ARGB words 0xAARRGGBB, top row first.
class Image {
public:
    Image() = default;
    Image(int width, int height);
    virtual ~Image() = default;

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> bits;

    std::uint32_t* Row(int y) { return bits.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* Row(int y) const {
        return bits.data() + static_cast<std::size_t>(y) * width;
    }
    // True when some pixel is not fully opaque.
    bool HasAlpha() const;
};

// The largest picture any loader accepts; larger headers are refused before anything
// is allocated, so a damaged or hostile header cannot ask for gigabytes.
constexpr std::int64_t kMaxPixels = 64ll * 1024 * 1024;
constexpr int kMaxSide = 65535;
// Whether width x height is a size a loader may allocate.
bool IsAcceptableSize(std::int64_t width, std::int64_t height);

struct ImageFiles {
    std::string image;
    std::string alpha;
};

// Picks the reader from the extension, or tries every format in table order when the
// path has none; with look_for_alpha, merges a separate alpha image kept beside it.
std::unique_ptr<Image> LoadImageFile(const std::string& path, bool look_for_alpha);
// The files LoadImageFile would read, found by existence tests only.
ImageFiles ResolveImageFiles(const std::string& path, bool look_for_alpha);

std::unique_ptr<Image> LoadTga(const std::string& path);
std::unique_ptr<Image> LoadJpeg(const std::string& path);
std::unique_ptr<Image> LoadGif(const std::string& path);
std::unique_ptr<Image> LoadPng(const std::string& path);
std::unique_ptr<Image> LoadWebp(const std::string& path);
std::unique_ptr<Image> LoadJpeg2000(const std::string& path);

bool SavePng(const std::string& path, const Image& image);
bool SaveJpeg(const std::string& path, const Image& image, int quality);

// The JPEG-2000 decoder is switched on at application start and off at shutdown;
// while it is off LoadJpeg2000 reads nothing.
void LoadJpeg2000Codec();
void UnloadJpeg2000Codec();
bool IsJpeg2000CodecLoaded();

}  // namespace ImageLib

#include <cstring>

#include "framework/image_files/file_source.h"
#include "framework/image_files/image_lib.h"

namespace ImageLib {
namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr int kUncompressedTrueColour = 2;
constexpr unsigned kTopLeftOrigin = 0x20;

unsigned ReadU16(const unsigned char* p) { return p[0] | (p[1] << 8); }

}  // namespace

// Only uncompressed 32-bit true-colour files are read. Run-length, colour-mapped and
// truncated files are refused: read as raw pixels they would give garbage.
std::unique_ptr<Image> LoadTga(const std::string& path) {
    const auto file = detail::ReadWholeFile(path);
    if (!file || file->size() < kHeaderSize) return nullptr;
    const auto* data = reinterpret_cast<const unsigned char*>(file->data());
    const std::size_t id_length = data[0];
    const int colour_map_type = data[1];
    const int image_type = data[2];
    const int width = static_cast<int>(ReadU16(data + 12));
    const int height = static_cast<int>(ReadU16(data + 14));
    const int pixel_depth = data[16];
    const unsigned descriptor = data[17];

    if (pixel_depth != 32) return nullptr;
    if (colour_map_type != 0 || image_type != kUncompressedTrueColour) return nullptr;
    if (!IsAcceptableSize(width, height)) return nullptr;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
    const std::size_t pixel_start = kHeaderSize + id_length;
    if (file->size() < pixel_start + row_bytes * static_cast<std::size_t>(height)) return nullptr;

    auto image = std::make_unique<Image>(width, height);
    const bool top_first = (descriptor & kTopLeftOrigin) != 0;
    for (int i = 0; i < height; ++i) {
        const int row = top_first ? i : height - 1 - i;
        const unsigned char* source = data + pixel_start + row_bytes * static_cast<std::size_t>(i);
        std::uint32_t* target = image->Row(row);
        for (int x = 0; x < width; ++x, source += 4) {
            target[x] = static_cast<std::uint32_t>(source[0]) | (source[1] << 8) |
                        (source[2] << 16) | (static_cast<std::uint32_t>(source[3]) << 24);
        }
    }
    return image;
}

}  // namespace ImageLib

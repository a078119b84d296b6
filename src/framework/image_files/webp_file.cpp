#include <webp/decode.h>

#include "framework/image_files/file_source.h"
#include "framework/image_files/image_lib.h"

namespace ImageLib {

std::unique_ptr<Image> LoadWebp(const std::string& path) {
    const auto bytes = detail::ReadWholeFile(path);
    if (!bytes || bytes->empty()) return nullptr;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(data, bytes->size(), &width, &height)) return nullptr;
    if (!IsAcceptableSize(width, height)) return nullptr;
    auto image = std::make_unique<Image>(width, height);
    const std::size_t size = image->bits.size() * 4;
    if (!WebPDecodeBGRAInto(data, bytes->size(), reinterpret_cast<std::uint8_t*>(image->bits.data()),
                            size, width * 4)) {
        return nullptr;
    }
    return image;
}

}  // namespace ImageLib

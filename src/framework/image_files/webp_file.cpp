#include "framework/image_files/webp_library.h"

#include <cstring>

#include "framework/image_files/file_source.h"
#include "framework/image_files/image_lib.h"

namespace ImageLib {

namespace {

// A lossy key frame codes every 16 x 16 macroblock's prediction modes with fixed
// probabilities, which costs more than a bit and a half a macroblock: a file shorter than
// one bit a macroblock cannot hold the picture its header declares. (Lossless pictures
// have no such floor: a picture of one colour takes a few bytes at any size.)
std::int64_t LeastLossyBytes(std::int64_t width, std::int64_t height) {
    const std::int64_t macroblocks = ((width + 15) / 16) * ((height + 15) / 16);
    return (macroblocks + 7) / 8;
}

constexpr int kLossyFormat = 1;

}  // namespace

std::unique_ptr<Image> LoadWebp(const std::string& path) {
    const auto bytes = detail::ReadWholeFile(path);
    if (!bytes || bytes->empty()) return nullptr;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    WebPDecoderConfig config;
    if (!kolta::webp::init_decoder_config(&config, WEBP_DECODER_ABI_VERSION) ||
        kolta::webp::get_features(data, bytes->size(), &config.input, WEBP_DECODER_ABI_VERSION) != VP8_STATUS_OK)
        return nullptr;
    const int width = config.input.width;
    const int height = config.input.height;
    if (!IsAcceptableSize(width, height)) return nullptr;
    const std::int64_t least = LeastLossyBytes(width, height);
    if (config.input.format == kLossyFormat && static_cast<std::int64_t>(bytes->size()) < least) {
        detail::ReportRefused(path, "a lossy picture of " + std::to_string(width) + "x" + std::to_string(height) +
                                        " needs at least " + std::to_string(least) + " bytes, the file has " +
                                        std::to_string(bytes->size()));
        return nullptr;
    }
    // libwebp allocates the picture only once the frame headers, partitions and Huffman
    // codes have been read: a damaged file fails before anything of its size exists.
    config.output.colorspace = MODE_BGRA;
    std::unique_ptr<Image> image;
    if (kolta::webp::decode(data, bytes->size(), &config) == VP8_STATUS_OK) {
        image = std::make_unique<Image>(width, height);
        const WebPRGBABuffer& decoded = config.output.u.RGBA;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = decoded.rgba + static_cast<std::ptrdiff_t>(y) * decoded.stride;
            std::memcpy(image->Row(y), row, static_cast<std::size_t>(width) * 4);
        }
    }
    kolta::webp::free_dec_buffer(&config.output);
    return image;
}

}  // namespace ImageLib

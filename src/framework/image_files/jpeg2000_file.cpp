#include <atomic>

#include "framework/image_files/file_source.h"
#include "framework/image_files/image_lib.h"

namespace ImageLib {
namespace {

std::atomic<bool> codec_loaded{false};

}  // namespace

void LoadJpeg2000Codec() { codec_loaded = true; }
void UnloadJpeg2000Codec() { codec_loaded = false; }
bool IsJpeg2000CodecLoaded() { return codec_loaded; }

std::unique_ptr<Image> LoadJpeg2000(const std::string& path) {
    if (!codec_loaded) return nullptr;
    return nullptr;
}

}  // namespace ImageLib

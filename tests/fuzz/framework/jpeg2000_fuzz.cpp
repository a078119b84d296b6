#include "framework/image_files/image_lib.h"
#include "memory_file.h"

// Code streams and JP2 files alike: the reader tells them apart by their first bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool codec_on = (ImageLib::LoadJpeg2000Codec(), true);
    (void)codec_on;
    fuzz::MemoryFile file(data, size);
    auto image = ImageLib::LoadJpeg2000("input");
    if (image && image->bits.size() != static_cast<std::size_t>(image->width) * image->height) {
        __builtin_trap();
    }
    return 0;
}

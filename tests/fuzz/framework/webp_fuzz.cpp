#include "framework/image_files/image_lib.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::MemoryFile file(data, size);
    auto image = ImageLib::LoadWebp("input");
    if (image && image->bits.size() != static_cast<std::size_t>(image->width) * image->height) {
        __builtin_trap();
    }
    return 0;
}

#include "sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SilentTarget target;
    const std::string path = fuzz::write_input(data, size, ".au");
    if (Fw::ReadAuFile(path, target) && (!target.buffer || target.buffer->size() > 2 * size)) __builtin_trap();
    return 0;
}

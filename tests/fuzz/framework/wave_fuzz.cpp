// The WAVE reader, which also reads the sound cache's files.
#include "sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SilentTarget target;
    const std::string path = fuzz::write_input(data, size, ".wav");
    if (Fw::ReadWaveFile(path, target) && (!target.buffer || target.buffer->size() > size)) __builtin_trap();
    return 0;
}

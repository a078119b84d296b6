// Music from memory, as the compiled-in music library plays it: WAVE, Ogg Vorbis and MP3
// streams by their signature, and module music, each read for a few seconds with a seek.
#include <memory>
#include <vector>

#include "framework/sound/pcm_streams.h"

namespace {

void play(platform::PcmStream& stream) {
    const platform::WaveFormat format = stream.format();
    if (format.channels < 1 || format.channels > 2) __builtin_trap();
    std::vector<std::int16_t> samples(4096 * 2);
    for (int chunk = 0; chunk < 24; ++chunk) {
        const std::uint32_t frames = stream.read(samples.data(), 4096);
        if (frames > 4096) __builtin_trap();
        if (frames == 0) break;
        if (chunk == 8) stream.seek(1000);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = std::make_shared<const std::vector<unsigned char>>(data, data + size);
    if (auto stream = Fw::OpenPcmStream(bytes)) play(*stream);
    if (auto module = Fw::ModuleStream::Open(data, size)) play(*module);
    return 0;
}

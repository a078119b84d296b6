#pragma once
// Decoders that hand the mixer 16-bit PCM a piece at a time, over file bytes kept in
// memory: WAVE, Ogg Vorbis (vorbisfile), MP3 (libmpg123) and module music (libopenmpt).
// The compiled-in music libraries play through them.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/sound_device.h"

namespace Fw {

// The bytes are shared with the stream for its life.
using SharedBytes = std::shared_ptr<const std::vector<unsigned char>>;

// A WAVE, Ogg Vorbis or MP3 stream by the bytes' signature; null when none decodes them.
std::unique_ptr<platform::PcmStream> OpenPcmStream(SharedBytes bytes);

// Module music rendered at 44100 Hz stereo. Order changes and amplification asked for on
// the main thread take effect at the next read.
class ModuleStream : public platform::PcmStream {
public:
    ~ModuleStream() override;
    static std::unique_ptr<ModuleStream> Open(const unsigned char* data, std::size_t size);

    platform::WaveFormat format() const override;
    std::uint32_t read(std::int16_t* out, std::uint32_t frames) override;
    bool seek(std::uint64_t frame) override;

    void RequestOrder(int order) { pending_order_.store(order); }
    // BASS's amplification: 50 leaves the module as it is.
    void RequestAmplify(int amplify) { pending_amplify_.store(amplify); }

private:
    explicit ModuleStream(void* module) : module_(module) {}
    void* module_;
    std::atomic<int> pending_order_{-1};
    std::atomic<int> pending_amplify_{-1};
};

// The whole stream decoded into interleaved samples; false when it yields nothing.
bool DecodeAll(platform::PcmStream& stream, std::vector<std::int16_t>& samples);

}  // namespace Fw

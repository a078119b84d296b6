#pragma once
// The software mixer behind both sound back ends: voices over static PCM data or
// decoded streams, resampled linearly to the output rate, weighted by gains from their
// volume and pan, summed in 32 bits and saturated to 16-bit stereo.
//
// The kernel is chosen once per voice and render call by the data's channels and bits;
// mix_voice_plain is the straightforward form the tests hold it to.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/sound_device.h"

namespace platform {

// What the kernel reads of one voice. Positions are frames in 32.32 fixed point.
struct MixSpan {
    const std::uint8_t* data = nullptr;
    std::uint32_t frames = 0;
    int channels = 2;
    int bits = 16;
    // The frame after the last is loop_start (a looping static buffer).
    bool wraps = false;
    std::uint32_t loop_start = 0;
    std::uint64_t position = 0;
    std::uint64_t step = std::uint64_t(1) << 32;
    // Q15: 32768 is unity.
    std::int32_t gain_left = 32768;
    std::int32_t gain_right = 32768;
};

// Adds the span into acc (interleaved left/right) while the position's frame is below
// end (at most data frames); returns the output frames written.
std::uint32_t mix_voice(MixSpan& span, std::uint32_t end, std::int32_t* acc, std::uint32_t out_frames);
std::uint32_t mix_voice_plain(MixSpan& span, std::uint32_t end, std::int32_t* acc, std::uint32_t out_frames);

// acc scaled by master (Q15) and clamped to 16 bits.
void saturate_output(const std::int32_t* acc, std::int16_t* out, std::uint32_t samples, std::int32_t master);

// Q15 gain of a volume in hundredths of a decibel; -10000 and below is 0.
std::int32_t gain_from_volume(std::int32_t volume);
// Left and right gains of a volume and a pan (the far side is attenuated by the pan).
void voice_gains(std::int32_t volume, std::int32_t pan, std::int32_t& left, std::int32_t& right);

struct MixerCore;

// A SoundDevice over the mixer; the back ends decide who calls render and when.
class MixerSoundDevice : public SoundDevice {
public:
    MixerSoundDevice();
    ~MixerSoundDevice() override;

    SoundResult create_sound_buffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& out) override;
    SoundResult duplicate_sound_buffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& out) override;
    SoundResult create_stream_buffer(std::unique_ptr<PcmStream> stream, std::unique_ptr<SoundBuffer>& out) override;
    SoundResult set_cooperative_level(WindowHandle window, int level) override;

    // Mixes the next frames of every playing voice into out (stereo, 16 bits).
    void render(std::int16_t* out, std::uint32_t frames);
    // Voices registered (playing or not).
    std::size_t voice_count() const;

protected:
    // The silent back end: before every call that reads or changes voices, the mixer
    // renders into nothing the frames the clock's milliseconds owe.
    void drive_by_clock(Clock& clock);

    std::shared_ptr<MixerCore> core_;
};

}  // namespace platform

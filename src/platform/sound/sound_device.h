#pragma once
// The sound device: static PCM buffers and decoded streams, mixed by our own software
// mixer into one 16-bit stereo output at 44100 Hz. Shaped like the part of DirectSound
// that the sound manager and the music libraries use: results are DirectSound's codes,
// volumes are hundredths of a decibel (0 full, -10000 silence), pans run from -10000
// (left only) to 10000 (right only), frequencies are in Hz.
//
// Two back ends stand behind this contract: SDL2 audio (open_sound_device), which falls
// back to SDL's dummy driver where no audio device opens, and a silent one that mixes
// into nothing as its clock advances (tests drive it by script).
//
// Threads: every call may come from any thread; the device guards its voices with one
// lock, which its output thread takes while it mixes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/win_messages.h"

namespace platform {

class Clock;

using SoundResult = std::int32_t;
constexpr SoundResult DS_OK = 0;
constexpr SoundResult DSERR_INVALIDPARAM = std::int32_t(0x80070057u);
constexpr SoundResult DSERR_OUTOFMEMORY = std::int32_t(0x8007000Eu);
constexpr SoundResult DSERR_ALLOCATED = std::int32_t(0x8878000Au);
constexpr SoundResult DSERR_INVALIDCALL = std::int32_t(0x88780032u);
constexpr SoundResult DSERR_UNINITIALIZED = std::int32_t(0x887800AAu);
constexpr SoundResult DSERR_BADFORMAT = std::int32_t(0x88780064u);
constexpr SoundResult DSERR_NODRIVER = std::int32_t(0x88780078u);

// Buffer description flags.
constexpr std::uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
constexpr std::uint32_t DSBCAPS_STATIC = 0x2;
constexpr std::uint32_t DSBCAPS_LOCSOFTWARE = 0x8;
constexpr std::uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr std::uint32_t DSBCAPS_CTRLPAN = 0x40;
constexpr std::uint32_t DSBCAPS_CTRLVOLUME = 0x80;
constexpr std::uint32_t DSBCAPS_GLOBALFOCUS = 0x8000;

constexpr std::uint32_t DSBPLAY_LOOPING = 0x1;
constexpr std::uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr std::uint32_t DSBSTATUS_LOOPING = 0x4;
constexpr std::uint32_t DSBLOCK_ENTIREBUFFER = 0x2;

constexpr int DSSCL_NORMAL = 1;
constexpr int DSSCL_PRIORITY = 2;

constexpr std::int32_t DSBVOLUME_MIN = -10000;
constexpr std::int32_t DSBVOLUME_MAX = 0;
constexpr std::int32_t DSBPAN_LEFT = -10000;
constexpr std::int32_t DSBPAN_RIGHT = 10000;
constexpr std::uint32_t DSBFREQUENCY_MIN = 100;
constexpr std::uint32_t DSBFREQUENCY_MAX = 100000;

// The device's output: 16-bit stereo at this rate.
constexpr std::uint32_t sound_output_rate = 44100;

// PCM only: 1 or 2 channels of 8 (unsigned) or 16 (signed little-endian) bits.
struct WaveFormat {
    std::uint16_t format_tag = 1;
    std::uint16_t channels = 2;
    std::uint32_t samples_per_sec = sound_output_rate;
    std::uint32_t avg_bytes_per_sec = sound_output_rate * 4;
    std::uint16_t block_align = 4;
    std::uint16_t bits_per_sample = 16;
    std::uint16_t extra_size = 0;
};

// A PCM wave format with the derived fields filled in.
WaveFormat pcm_format(int channels, std::uint32_t rate, int bits);
// True for the formats the mixer plays.
bool is_playable_format(const WaveFormat& format);

struct SoundBufferDesc {
    std::uint32_t flags = 0;
    std::uint32_t bytes = 0;
    WaveFormat format;
};

// The region of a buffer handed out by lock: a static buffer never wraps, so the second
// part stays empty unless the locked range runs past the end.
struct LockedRegion {
    std::uint8_t* first = nullptr;
    std::uint32_t first_bytes = 0;
    std::uint8_t* second = nullptr;
    std::uint32_t second_bytes = 0;
};

// Decoded 16-bit PCM handed to the mixer a piece at a time (music streams and modules).
// Called on the device's output thread under its lock.
class PcmStream {
public:
    virtual ~PcmStream() = default;
    // 16 bits, 1 or 2 channels, the stream's own rate.
    virtual WaveFormat format() const = 0;
    // Up to frames frames of interleaved samples; 0 at the end of the stream.
    virtual std::uint32_t read(std::int16_t* out, std::uint32_t frames) = 0;
    // Moves to a frame from the start; false when the stream cannot go there.
    virtual bool seek(std::uint64_t frame) = 0;
};

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    // Streams cannot be locked (DSERR_INVALIDCALL).
    virtual SoundResult lock(std::uint32_t offset, std::uint32_t bytes, LockedRegion& region,
                             std::uint32_t flags) = 0;
    virtual SoundResult unlock(const LockedRegion& region) = 0;
    // From the current position; DSBPLAY_LOOPING repeats from the start at the end.
    virtual SoundResult play(std::uint32_t flags) = 0;
    // Keeps the position.
    virtual SoundResult stop() = 0;
    // Bytes from the start (a stream seeks to the frame).
    virtual SoundResult set_current_position(std::uint32_t bytes) = 0;
    virtual std::uint32_t current_position() = 0;
    virtual SoundResult set_volume(std::int32_t volume) = 0;
    virtual std::int32_t volume() = 0;
    virtual SoundResult set_pan(std::int32_t pan) = 0;
    virtual std::int32_t pan() = 0;
    // 0 goes back to the format's rate; otherwise 100..100000.
    virtual SoundResult set_frequency(std::uint32_t frequency) = 0;
    virtual std::uint32_t frequency() = 0;
    // DSBSTATUS_PLAYING and DSBSTATUS_LOOPING.
    virtual std::uint32_t status() = 0;
    virtual WaveFormat format() = 0;
    // The primary buffer only: the format asked of the output.
    virtual SoundResult set_format(const WaveFormat& format) = 0;
    // Bytes of sample data (0 for streams).
    virtual std::uint32_t size() = 0;
    // Not DirectSound's: a looping play repeats [start, end) after playing up to end (the
    // music library's intro-and-loop samples). end 0 is the buffer's end.
    virtual SoundResult set_loop_points(std::uint32_t start_bytes, std::uint32_t end_bytes) = 0;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // A static buffer of desc.bytes, silent until written, or the primary buffer.
    virtual SoundResult create_sound_buffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& out) = 0;
    // A buffer over the same sample data with its own position, volume, pan and frequency.
    virtual SoundResult duplicate_sound_buffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& out) = 0;
    virtual SoundResult create_stream_buffer(std::unique_ptr<PcmStream> stream, std::unique_ptr<SoundBuffer>& out) = 0;
    virtual SoundResult set_cooperative_level(WindowHandle window, int level) = 0;
    // "sdl:<driver>", "sdl:dummy" or "silent".
    virtual std::string driver_name() const = 0;
    // Why the device fell back to silence or the dummy driver; empty when it did not.
    virtual std::string fallback_note() const = 0;
};

// The process's SDL2 audio device, opened on first use and shared while anyone holds it
// (the sound manager and the music libraries mix into the same output). Where no
// audio device opens it runs on SDL's dummy driver (SDL_AUDIODRIVER=dummy forces
// it); null only when even that cannot start.
std::shared_ptr<SoundDevice> open_sound_device();

// A device that mixes into nothing: positions advance by the clock's milliseconds.
std::unique_ptr<SoundDevice> create_silent_sound_device(Clock& clock);

// The system mixer's wave-output volume, 0..65535, an in-process value that scales the
// device's output.
std::uint32_t wave_out_volume();
void set_wave_out_volume(std::uint32_t value);

}  // namespace platform

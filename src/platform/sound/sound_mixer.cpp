#include "platform/sound/sound_mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/clock.h"

namespace platform {

namespace {

std::atomic<std::uint32_t> g_wave_out_volume{65535};

// Frames a stream voice holds decoded ahead of its position.
constexpr std::uint32_t kStreamWindow = 4096;
// The silent back end never owes more than this much mixing after a long pause.
constexpr std::uint32_t kMaxCatchUpMs = 60000;

template <int Bits>
inline std::int32_t sample_at(const std::uint8_t* p) {
    if constexpr (Bits == 16) {
        std::int16_t value;
        std::memcpy(&value, p, 2);
        return value;
    } else {
        return (std::int32_t(*p) - 128) << 8;
    }
}

inline std::int32_t sample_at(const std::uint8_t* p, int bits) { return bits == 16 ? sample_at<16>(p) : sample_at<8>(p); }

// 14 bits of the position's fraction keep (difference x fraction) inside 32 bits.
inline std::int32_t fraction_of(std::uint64_t position) { return std::int32_t((position >> 18) & 0x3FFF); }

inline std::int32_t lerp(std::int32_t a, std::int32_t b, std::int32_t f) { return a + (((b - a) * f) >> 14); }

template <int Channels, int Bits>
std::uint32_t mix_kernel(MixSpan& s, std::uint32_t end, std::int32_t* acc, std::uint32_t out_frames) {
    constexpr std::size_t frame_bytes = Channels * Bits / 8;
    constexpr std::size_t right_offset = Channels == 2 ? Bits / 8 : 0;
    const std::uint32_t last = s.frames - 1;
    const std::int32_t gl = s.gain_left, gr = s.gain_right;
    std::uint64_t pos = s.position;
    std::uint32_t n = 0;
    for (; n < out_frames; ++n) {
        const std::uint32_t i = std::uint32_t(pos >> 32);
        if (i >= end) break;
        const std::uint32_t j = i < last ? i + 1 : (s.wraps ? s.loop_start : i);
        const std::int32_t f = fraction_of(pos);
        const std::uint8_t* a = s.data + i * frame_bytes;
        const std::uint8_t* b = s.data + j * frame_bytes;
        const std::int32_t left = lerp(sample_at<Bits>(a), sample_at<Bits>(b), f);
        const std::int32_t right =
            Channels == 2 ? lerp(sample_at<Bits>(a + right_offset), sample_at<Bits>(b + right_offset), f) : left;
        acc[2 * n] += (left * gl) >> 15;
        acc[2 * n + 1] += (right * gr) >> 15;
        pos += s.step;
    }
    s.position = pos;
    return n;
}

}  // namespace

WaveFormat pcm_format(int channels, std::uint32_t rate, int bits) {
    WaveFormat f;
    f.format_tag = 1;
    f.channels = std::uint16_t(channels);
    f.samples_per_sec = rate;
    f.bits_per_sample = std::uint16_t(bits);
    f.block_align = std::uint16_t(channels * bits / 8);
    f.avg_bytes_per_sec = rate * f.block_align;
    f.extra_size = 0;
    return f;
}

bool is_playable_format(const WaveFormat& f) {
    return f.format_tag == 1 && (f.channels == 1 || f.channels == 2) && (f.bits_per_sample == 8 || f.bits_per_sample == 16) &&
           f.samples_per_sec > 0 && f.block_align == f.channels * f.bits_per_sample / 8;
}

std::uint32_t mix_voice(MixSpan& span, std::uint32_t end, std::int32_t* acc, std::uint32_t out_frames) {
    if (span.frames == 0) return 0;
    end = std::min(end, span.frames);
    if (span.channels == 2) {
        return span.bits == 16 ? mix_kernel<2, 16>(span, end, acc, out_frames) : mix_kernel<2, 8>(span, end, acc, out_frames);
    }
    return span.bits == 16 ? mix_kernel<1, 16>(span, end, acc, out_frames) : mix_kernel<1, 8>(span, end, acc, out_frames);
}

std::uint32_t mix_voice_plain(MixSpan& span, std::uint32_t end, std::int32_t* acc, std::uint32_t out_frames) {
    if (span.frames == 0) return 0;
    end = std::min(end, span.frames);
    const std::size_t sample_bytes = std::size_t(span.bits / 8);
    const std::size_t frame_bytes = sample_bytes * std::size_t(span.channels);
    std::uint32_t n = 0;
    while (n < out_frames) {
        std::uint32_t i = std::uint32_t(span.position >> 32);
        if (i >= end) break;
        std::uint32_t j = i + 1;
        if (j >= span.frames) j = span.wraps ? span.loop_start : i;
        for (int side = 0; side < 2; ++side) {
            std::size_t channel = span.channels == 2 ? std::size_t(side) : 0;
            std::int32_t a = sample_at(span.data + i * frame_bytes + channel * sample_bytes, span.bits);
            std::int32_t b = sample_at(span.data + j * frame_bytes + channel * sample_bytes, span.bits);
            std::int32_t value = lerp(a, b, fraction_of(span.position));
            acc[2 * n + side] += (value * (side == 0 ? span.gain_left : span.gain_right)) >> 15;
        }
        span.position += span.step;
        ++n;
    }
    return n;
}

void saturate_output(const std::int32_t* acc, std::int16_t* out, std::uint32_t samples, std::int32_t master) {
    for (std::uint32_t k = 0; k < samples; ++k) {
        std::int64_t value = (std::int64_t(acc[k]) * master) >> 15;
        out[k] = std::int16_t(std::clamp<std::int64_t>(value, -32768, 32767));
    }
}

std::int32_t gain_from_volume(std::int32_t volume) {
    if (volume <= DSBVOLUME_MIN) return 0;
    if (volume >= 0) return 32768;
    return std::int32_t(std::lround(32768.0 * std::pow(10.0, volume / 2000.0)));
}

void voice_gains(std::int32_t volume, std::int32_t pan, std::int32_t& left, std::int32_t& right) {
    pan = std::clamp(pan, DSBPAN_LEFT, DSBPAN_RIGHT);
    left = gain_from_volume(volume - std::max(pan, 0));
    right = gain_from_volume(volume + std::min(pan, 0));
}

std::uint32_t wave_out_volume() { return g_wave_out_volume.load(); }
void set_wave_out_volume(std::uint32_t value) { g_wave_out_volume.store(std::min<std::uint32_t>(value, 65535)); }

// A stream voice's decoded window: frames [base, base + count) of the stream.
struct StreamState {
    std::unique_ptr<PcmStream> stream;
    std::vector<std::int16_t> window;
    std::uint32_t count = 0;
    std::uint64_t base = 0;
    bool ended = false;
};

struct Voice {
    std::shared_ptr<std::vector<std::uint8_t>> data;
    std::unique_ptr<StreamState> stream;
    WaveFormat format;
    std::uint64_t position = 0;
    std::uint32_t frequency = 0;
    std::int32_t volume = 0;
    std::int32_t pan = 0;
    std::int32_t gain_left = 32768;
    std::int32_t gain_right = 32768;
    // Frames; loop_end 0 is the end of the data.
    std::uint32_t loop_start = 0;
    std::uint32_t loop_end = 0;
    bool playing = false;
    bool looping = false;

    std::uint32_t rate() const { return frequency ? frequency : format.samples_per_sec; }
    std::uint64_t step() const { return (std::uint64_t(rate()) << 32) / sound_output_rate; }
    void update_gains() { voice_gains(volume, pan, gain_left, gain_right); }
};

struct MixerCore {
    std::mutex mutex;
    std::vector<Voice*> voices;
    std::vector<std::int32_t> acc;
    std::vector<std::int16_t> scratch;
    Clock* clock = nullptr;
    std::uint32_t last_ticks = 0;

    void render_locked(std::int16_t* out, std::uint32_t frames);
    void mix_static(Voice& v, std::int32_t* acc_out, std::uint32_t frames);
    void mix_stream(Voice& v, std::int32_t* acc_out, std::uint32_t frames);
    void catch_up_locked();
};

void MixerCore::render_locked(std::int16_t* out, std::uint32_t frames) {
    acc.assign(std::size_t(frames) * 2, 0);
    for (Voice* v : voices) {
        if (!v->playing) continue;
        if (v->stream) {
            mix_stream(*v, acc.data(), frames);
        } else {
            mix_static(*v, acc.data(), frames);
        }
    }
    std::int32_t master = std::int32_t((std::uint64_t(wave_out_volume()) * 32768 + 32767) / 65535);
    saturate_output(acc.data(), out, frames * 2, master);
}

void MixerCore::mix_static(Voice& v, std::int32_t* acc_out, std::uint32_t frames) {
    const std::uint32_t total = v.format.block_align ? std::uint32_t(v.data->size() / v.format.block_align) : 0;
    if (total == 0) {
        v.playing = false;
        return;
    }
    // A looping voice plays up to its loop end, then repeats from its loop start.
    const std::uint32_t end = v.looping && v.loop_end > 0 && v.loop_end <= total ? v.loop_end : total;
    const std::uint32_t loop_start = v.looping && v.loop_start < end ? v.loop_start : 0;
    std::uint32_t done = 0;
    while (done < frames && v.playing) {
        MixSpan span{v.data->data(), end, v.format.channels, v.format.bits_per_sample, v.looping, loop_start,
                     v.position, v.step(), v.gain_left, v.gain_right};
        done += mix_voice(span, end, acc_out + 2 * std::size_t(done), frames - done);
        v.position = span.position;
        std::uint64_t frame = v.position >> 32;
        if (frame < end) continue;
        if (v.looping) {
            frame = loop_start + (frame - end) % (end - loop_start);
            v.position = (frame << 32) | (v.position & 0xFFFFFFFFu);
        } else {
            v.playing = false;
            v.position = 0;
        }
    }
}

void MixerCore::mix_stream(Voice& v, std::int32_t* acc_out, std::uint32_t frames) {
    StreamState& s = *v.stream;
    const std::uint32_t channels = v.format.channels;
    if (s.window.size() < std::size_t(kStreamWindow) * channels) s.window.resize(std::size_t(kStreamWindow) * channels);
    bool rewound_without_data = false;
    std::uint32_t done = 0;
    while (done < frames && v.playing) {
        std::uint32_t i = std::uint32_t(v.position >> 32);
        if (!s.ended && i + 1 >= s.count) {
            // Keep the frame under the position (the interpolation needs it) and decode on.
            std::uint32_t keep_from = std::min(i, s.count);
            std::memmove(s.window.data(), s.window.data() + std::size_t(keep_from) * channels,
                         std::size_t(s.count - keep_from) * channels * sizeof(std::int16_t));
            s.count -= keep_from;
            s.base += keep_from;
            v.position -= std::uint64_t(keep_from) << 32;
            while (s.count < kStreamWindow) {
                std::uint32_t got = s.stream->read(s.window.data() + std::size_t(s.count) * channels, kStreamWindow - s.count);
                if (got == 0) {
                    s.ended = true;
                    break;
                }
                s.count += std::min(got, kStreamWindow - s.count);
            }
            i = std::uint32_t(v.position >> 32);
        }
        std::uint32_t end = s.ended ? s.count : (s.count ? s.count - 1 : 0);
        if (i >= end) {
            if (!s.ended) continue;
            // A looping stream starts over; one that yields nothing after a rewind stops.
            if (v.looping && !rewound_without_data && s.stream->seek(0)) {
                rewound_without_data = true;
                s.count = 0;
                s.base = 0;
                s.ended = false;
                v.position &= 0xFFFFFFFFu;
                continue;
            }
            v.playing = false;
            break;
        }
        MixSpan span{reinterpret_cast<const std::uint8_t*>(s.window.data()), s.count, int(channels), 16, false, 0,
                     v.position, v.step(), v.gain_left, v.gain_right};
        std::uint32_t n = mix_voice(span, end, acc_out + 2 * std::size_t(done), frames - done);
        v.position = span.position;
        done += n;
        if (n > 0) rewound_without_data = false;
    }
}

void MixerCore::catch_up_locked() {
    if (!clock) return;
    std::uint32_t now = clock->ticks();
    std::uint32_t elapsed = std::min(now - last_ticks, kMaxCatchUpMs);
    last_ticks = now;
    std::uint64_t frames = std::uint64_t(elapsed) * sound_output_rate / 1000;
    constexpr std::uint32_t chunk = 4096;
    scratch.resize(std::size_t(chunk) * 2);
    while (frames > 0) {
        std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(frames, chunk));
        render_locked(scratch.data(), n);
        frames -= n;
    }
}

namespace {

class Guard {
public:
    explicit Guard(MixerCore& core) : lock_(core.mutex) { core.catch_up_locked(); }

private:
    std::lock_guard<std::mutex> lock_;
};

class MixerBuffer : public SoundBuffer {
public:
    MixerBuffer(std::shared_ptr<MixerCore> core, std::unique_ptr<Voice> voice) : core_(std::move(core)), voice_(std::move(voice)) {
        std::lock_guard<std::mutex> lock(core_->mutex);
        core_->voices.push_back(voice_.get());
    }
    ~MixerBuffer() override {
        std::lock_guard<std::mutex> lock(core_->mutex);
        auto& list = core_->voices;
        list.erase(std::remove(list.begin(), list.end(), voice_.get()), list.end());
    }

    SoundResult lock(std::uint32_t offset, std::uint32_t bytes, LockedRegion& region, std::uint32_t flags) override {
        region = LockedRegion{};
        if (voice_->stream) return DSERR_INVALIDCALL;
        auto& data = *voice_->data;
        const std::uint32_t size = std::uint32_t(data.size());
        if (flags & DSBLOCK_ENTIREBUFFER) {
            offset = 0;
            bytes = size;
        }
        if (bytes > size || (offset >= size && size > 0)) return DSERR_INVALIDPARAM;
        region.first = data.data() + offset;
        region.first_bytes = std::min(bytes, size - offset);
        if (region.first_bytes < bytes) {
            region.second = data.data();
            region.second_bytes = bytes - region.first_bytes;
        }
        return DS_OK;
    }
    SoundResult unlock(const LockedRegion&) override { return voice_->stream ? DSERR_INVALIDCALL : DS_OK; }

    SoundResult play(std::uint32_t flags) override {
        Guard g(*core_);
        voice_->playing = true;
        voice_->looping = (flags & DSBPLAY_LOOPING) != 0;
        return DS_OK;
    }
    SoundResult stop() override {
        Guard g(*core_);
        voice_->playing = false;
        return DS_OK;
    }
    SoundResult set_current_position(std::uint32_t bytes) override {
        Guard g(*core_);
        Voice& v = *voice_;
        std::uint32_t frame = v.format.block_align ? bytes / v.format.block_align : 0;
        if (v.stream) {
            StreamState& s = *v.stream;
            if (!s.stream->seek(frame)) return DSERR_INVALIDPARAM;
            s.count = 0;
            s.base = frame;
            s.ended = false;
            v.position = 0;
            return DS_OK;
        }
        std::uint32_t total = v.format.block_align ? std::uint32_t(v.data->size() / v.format.block_align) : 0;
        if (frame > total) return DSERR_INVALIDPARAM;
        v.position = frame == total ? 0 : std::uint64_t(frame) << 32;
        return DS_OK;
    }
    std::uint32_t current_position() override {
        Guard g(*core_);
        const Voice& v = *voice_;
        std::uint64_t frame = v.position >> 32;
        if (v.stream) frame += v.stream->base;
        return std::uint32_t(frame * v.format.block_align);
    }
    SoundResult set_volume(std::int32_t volume) override {
        if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
        Guard g(*core_);
        voice_->volume = volume;
        voice_->update_gains();
        return DS_OK;
    }
    std::int32_t volume() override {
        Guard g(*core_);
        return voice_->volume;
    }
    SoundResult set_pan(std::int32_t pan) override {
        if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
        Guard g(*core_);
        voice_->pan = pan;
        voice_->update_gains();
        return DS_OK;
    }
    std::int32_t pan() override {
        Guard g(*core_);
        return voice_->pan;
    }
    SoundResult set_frequency(std::uint32_t frequency) override {
        if (frequency != 0 && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX)) return DSERR_INVALIDPARAM;
        Guard g(*core_);
        voice_->frequency = frequency;
        return DS_OK;
    }
    std::uint32_t frequency() override {
        Guard g(*core_);
        return voice_->rate();
    }
    std::uint32_t status() override {
        Guard g(*core_);
        if (!voice_->playing) return 0;
        return DSBSTATUS_PLAYING | (voice_->looping ? DSBSTATUS_LOOPING : 0);
    }
    WaveFormat format() override { return voice_->format; }
    SoundResult set_format(const WaveFormat&) override { return DSERR_INVALIDCALL; }
    std::uint32_t size() override { return voice_->data ? std::uint32_t(voice_->data->size()) : 0; }
    SoundResult set_loop_points(std::uint32_t start_bytes, std::uint32_t end_bytes) override {
        if (voice_->stream || voice_->format.block_align == 0) return DSERR_INVALIDCALL;
        const std::uint32_t start = start_bytes / voice_->format.block_align, end = end_bytes / voice_->format.block_align;
        if (end != 0 && end <= start) return DSERR_INVALIDPARAM;
        Guard g(*core_);
        voice_->loop_start = start;
        voice_->loop_end = end;
        return DS_OK;
    }

    const Voice& voice() const { return *voice_; }

private:
    std::shared_ptr<MixerCore> core_;
    std::unique_ptr<Voice> voice_;
};

// The output itself: its format can be asked for, nothing is mixed into it directly.
class PrimaryBuffer : public SoundBuffer {
public:
    SoundResult lock(std::uint32_t, std::uint32_t, LockedRegion& region, std::uint32_t) override {
        region = LockedRegion{};
        return DSERR_INVALIDCALL;
    }
    SoundResult unlock(const LockedRegion&) override { return DSERR_INVALIDCALL; }
    SoundResult play(std::uint32_t) override { return DS_OK; }
    SoundResult stop() override { return DS_OK; }
    SoundResult set_current_position(std::uint32_t) override { return DSERR_INVALIDCALL; }
    std::uint32_t current_position() override { return 0; }
    SoundResult set_volume(std::int32_t) override { return DSERR_INVALIDCALL; }
    std::int32_t volume() override { return 0; }
    SoundResult set_pan(std::int32_t) override { return DSERR_INVALIDCALL; }
    std::int32_t pan() override { return 0; }
    SoundResult set_frequency(std::uint32_t) override { return DSERR_INVALIDCALL; }
    std::uint32_t frequency() override { return format_.samples_per_sec; }
    std::uint32_t status() override { return DSBSTATUS_PLAYING | DSBSTATUS_LOOPING; }
    WaveFormat format() override { return format_; }
    SoundResult set_format(const WaveFormat& format) override {
        if (!is_playable_format(format)) return DSERR_BADFORMAT;
        format_ = format;
        return DS_OK;
    }
    std::uint32_t size() override { return 0; }
    SoundResult set_loop_points(std::uint32_t, std::uint32_t) override { return DSERR_INVALIDCALL; }

private:
    WaveFormat format_ = pcm_format(2, sound_output_rate, 16);
};

}  // namespace

MixerSoundDevice::MixerSoundDevice() : core_(std::make_shared<MixerCore>()) {}
MixerSoundDevice::~MixerSoundDevice() = default;

SoundResult MixerSoundDevice::create_sound_buffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& out) {
    out.reset();
    if (desc.flags & DSBCAPS_PRIMARYBUFFER) {
        if (desc.bytes != 0) return DSERR_INVALIDPARAM;
        out = std::make_unique<PrimaryBuffer>();
        return DS_OK;
    }
    if (!is_playable_format(desc.format)) return DSERR_BADFORMAT;
    if (desc.bytes == 0) return DSERR_INVALIDPARAM;
    auto voice = std::make_unique<Voice>();
    voice->format = desc.format;
    try {
        voice->data = std::make_shared<std::vector<std::uint8_t>>(desc.bytes, desc.format.bits_per_sample == 8 ? 0x80 : 0);
    } catch (const std::bad_alloc&) {
        return DSERR_OUTOFMEMORY;
    }
    out = std::make_unique<MixerBuffer>(core_, std::move(voice));
    return DS_OK;
}

SoundResult MixerSoundDevice::duplicate_sound_buffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& out) {
    out.reset();
    auto* source = dynamic_cast<MixerBuffer*>(&original);
    if (!source || source->voice().stream) return DSERR_INVALIDCALL;
    auto voice = std::make_unique<Voice>();
    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        const Voice& from = source->voice();
        voice->data = from.data;
        voice->format = from.format;
        voice->frequency = from.frequency;
        voice->loop_start = from.loop_start;
        voice->loop_end = from.loop_end;
        voice->volume = from.volume;
        voice->pan = from.pan;
    }
    voice->update_gains();
    out = std::make_unique<MixerBuffer>(core_, std::move(voice));
    return DS_OK;
}

SoundResult MixerSoundDevice::create_stream_buffer(std::unique_ptr<PcmStream> stream, std::unique_ptr<SoundBuffer>& out) {
    out.reset();
    if (!stream) return DSERR_INVALIDPARAM;
    WaveFormat format = stream->format();
    if (!is_playable_format(format) || format.bits_per_sample != 16) return DSERR_BADFORMAT;
    auto voice = std::make_unique<Voice>();
    voice->format = format;
    voice->stream = std::make_unique<StreamState>();
    voice->stream->stream = std::move(stream);
    out = std::make_unique<MixerBuffer>(core_, std::move(voice));
    return DS_OK;
}

SoundResult MixerSoundDevice::set_cooperative_level(WindowHandle, int level) {
    return level == DSSCL_NORMAL || level == DSSCL_PRIORITY ? DS_OK : DSERR_INVALIDPARAM;
}

void MixerSoundDevice::render(std::int16_t* out, std::uint32_t frames) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->render_locked(out, frames);
}

std::size_t MixerSoundDevice::voice_count() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->voices.size();
}

void MixerSoundDevice::drive_by_clock(Clock& clock) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->clock = &clock;
    core_->last_ticks = clock.ticks();
}

}  // namespace platform

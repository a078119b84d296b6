#include "framework/sound/pcm_streams.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/sound/openmpt_library.h"

namespace Fw {

namespace {

std::uint32_t ReadLe(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int k = 0; k < bytes; ++k) v |= std::uint32_t(p[k]) << (8 * k);
    return v;
}

// The bytes and a read position, for the decoders' callbacks.
struct MemoryCursor {
    SharedBytes bytes;
    std::size_t at = 0;

    std::size_t read(void* out, std::size_t n) {
        n = std::min(n, bytes->size() - at);
        std::memcpy(out, bytes->data() + at, n);
        at += n;
        return n;
    }
    long long seek(long long offset, int origin) {
        long long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? (long long)at : (long long)bytes->size();
        long long to = base + offset;
        if (to < 0 || to > (long long)bytes->size()) return -1;
        at = std::size_t(to);
        return to;
    }
};

class WaveStream : public platform::PcmStream {
public:
    static std::unique_ptr<WaveStream> Open(SharedBytes bytes) {
        const auto& b = *bytes;
        if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return nullptr;
        int channels = 1, bits = 16;
        std::uint32_t rate = 22050;
        std::size_t at = 12;
        while (at + 8 <= b.size()) {
            const std::uint32_t length = ReadLe(&b[at + 4], 4);
            const std::size_t start = at + 8, left = b.size() - start;
            if (std::memcmp(&b[at], "fmt ", 4) == 0) {
                if (left < 16 || ReadLe(&b[start], 2) != 1) return nullptr;
                channels = int(ReadLe(&b[start + 2], 2));
                rate = ReadLe(&b[start + 4], 4);
                bits = int(ReadLe(&b[start + 14], 2));
                if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate == 0) return nullptr;
            } else if (std::memcmp(&b[at], "data", 4) == 0) {
                auto stream = std::unique_ptr<WaveStream>(new WaveStream(bytes, channels, rate, bits));
                stream->begin_ = start;
                stream->frames_ = std::min<std::size_t>(length, left) / std::size_t(channels * bits / 8);
                return stream;
            }
            if (length > left) return nullptr;
            at = start + length;
        }
        return nullptr;
    }

    platform::WaveFormat format() const override { return platform::pcm_format(channels_, rate_, 16); }
    std::uint32_t read(std::int16_t* out, std::uint32_t frames) override {
        const std::size_t n = std::min<std::size_t>(frames, frames_ - at_);
        const std::size_t samples = n * std::size_t(channels_);
        const unsigned char* p = bytes_->data() + begin_ + at_ * std::size_t(channels_ * bits_ / 8);
        for (std::size_t k = 0; k < samples; ++k) {
            out[k] = bits_ == 16 ? std::int16_t(ReadLe(p + 2 * k, 2)) : std::int16_t((int(p[k]) - 128) << 8);
        }
        at_ += n;
        return std::uint32_t(n);
    }
    bool seek(std::uint64_t frame) override {
        if (frame > frames_) return false;
        at_ = std::size_t(frame);
        return true;
    }

private:
    WaveStream(SharedBytes bytes, int channels, std::uint32_t rate, int bits)
        : bytes_(std::move(bytes)), channels_(channels), rate_(rate), bits_(bits) {}
    SharedBytes bytes_;
    int channels_;
    std::uint32_t rate_;
    int bits_;
    std::size_t begin_ = 0;
    std::size_t frames_ = 0;
    std::size_t at_ = 0;
};

class OggStream : public platform::PcmStream {
public:
    static std::unique_ptr<OggStream> Open(SharedBytes bytes) {
        auto stream = std::unique_ptr<OggStream>(new OggStream(std::move(bytes)));
        ov_callbacks callbacks{
            [](void* out, std::size_t size, std::size_t count, void* cursor) -> std::size_t {
                return size ? static_cast<MemoryCursor*>(cursor)->read(out, size * count) / size : 0;
            },
            [](void* cursor, ogg_int64_t offset, int origin) -> int {
                return static_cast<MemoryCursor*>(cursor)->seek(offset, origin) < 0 ? -1 : 0;
            },
            nullptr,
            [](void* cursor) -> long { return long(static_cast<MemoryCursor*>(cursor)->at); }};
        if (ov_open_callbacks(&stream->cursor_, &stream->file_, nullptr, 0, callbacks) != 0) return nullptr;
        stream->open_ = true;
        const vorbis_info* info = ov_info(&stream->file_, -1);
        if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) return nullptr;
        stream->channels_ = info->channels;
        stream->rate_ = std::uint32_t(info->rate);
        return stream;
    }
    ~OggStream() override {
        if (open_) ov_clear(&file_);
    }

    platform::WaveFormat format() const override { return platform::pcm_format(channels_, rate_, 16); }
    std::uint32_t read(std::int16_t* out, std::uint32_t frames) override {
        const std::size_t frame_bytes = std::size_t(channels_) * 2;
        std::size_t want = std::size_t(frames) * frame_bytes, got = 0;
        while (got < want) {
            int section = 0;
            long n = ov_read(&file_, reinterpret_cast<char*>(out) + got, int(std::min<std::size_t>(want - got, 1 << 16)), 0, 2, 1,
                             &section);
            if (n <= 0) break;
            got += std::size_t(n);
        }
        return std::uint32_t(got / frame_bytes);
    }
    bool seek(std::uint64_t frame) override { return ov_pcm_seek(&file_, ogg_int64_t(frame)) == 0; }

private:
    explicit OggStream(SharedBytes bytes) { cursor_.bytes = std::move(bytes); }
    MemoryCursor cursor_;
    OggVorbis_File file_{};
    bool open_ = false;
    int channels_ = 2;
    std::uint32_t rate_ = 44100;
};

class Mp3Stream : public platform::PcmStream {
public:
    static std::unique_ptr<Mp3Stream> Open(SharedBytes bytes) {
        static const int initialised = mpg123_init();
        (void)initialised;
        auto stream = std::unique_ptr<Mp3Stream>(new Mp3Stream(std::move(bytes)));
        int error = 0;
        stream->handle_ = mpg123_new(nullptr, &error);
        if (!stream->handle_) return nullptr;
        mpg123_param(stream->handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        mpg123_replace_reader_handle(
            stream->handle_,
            [](void* cursor, void* out, std::size_t n) -> mpg123_ssize_t {
                return mpg123_ssize_t(static_cast<MemoryCursor*>(cursor)->read(out, n));
            },
            [](void* cursor, off_t offset, int origin) -> off_t {
                return off_t(static_cast<MemoryCursor*>(cursor)->seek(offset, origin));
            },
            nullptr);
        if (mpg123_open_handle(stream->handle_, &stream->cursor_) != MPG123_OK) return nullptr;
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(stream->handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
            channels > 2) {
            return nullptr;
        }
        mpg123_format_none(stream->handle_);
        mpg123_format(stream->handle_, rate, channels, MPG123_ENC_SIGNED_16);
        stream->rate_ = std::uint32_t(rate);
        stream->channels_ = channels;
        return stream;
    }
    ~Mp3Stream() override {
        if (handle_) {
            mpg123_close(handle_);
            mpg123_delete(handle_);
        }
    }

    platform::WaveFormat format() const override { return platform::pcm_format(channels_, rate_, 16); }
    std::uint32_t read(std::int16_t* out, std::uint32_t frames) override {
        const std::size_t frame_bytes = std::size_t(channels_) * 2;
        std::size_t want = std::size_t(frames) * frame_bytes, got = 0;
        while (got < want) {
            std::size_t done = 0;
            int result = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out) + got, want - got, &done);
            got += done;
            if (result == MPG123_NEW_FORMAT) continue;
            if (result != MPG123_OK || done == 0) break;
        }
        return std::uint32_t(got / frame_bytes);
    }
    bool seek(std::uint64_t frame) override { return mpg123_seek(handle_, off_t(frame), SEEK_SET) >= 0; }

private:
    explicit Mp3Stream(SharedBytes bytes) { cursor_.bytes = std::move(bytes); }
    MemoryCursor cursor_;
    mpg123_handle* handle_ = nullptr;
    int channels_ = 2;
    std::uint32_t rate_ = 44100;
};

}  // namespace

std::unique_ptr<platform::PcmStream> OpenPcmStream(SharedBytes bytes) {
    if (!bytes || bytes->size() < 4) return nullptr;
    if (std::memcmp(bytes->data(), "RIFF", 4) == 0) return WaveStream::Open(std::move(bytes));
    if (std::memcmp(bytes->data(), "OggS", 4) == 0) return OggStream::Open(std::move(bytes));
    return Mp3Stream::Open(std::move(bytes));
}

ModuleStream::~ModuleStream() { kolta::openmpt::destroy(static_cast<openmpt_module*>(module_)); }

std::unique_ptr<ModuleStream> ModuleStream::Open(const unsigned char* data, std::size_t size) {
    if (!data || size == 0) return nullptr;
    openmpt_module* module =
        kolta::openmpt::create_from_memory2(data, size, &kolta::openmpt::silent_log, nullptr,
                                            &kolta::openmpt::ignore_error, nullptr, nullptr, nullptr, nullptr);
    if (!module) return nullptr;
    return std::unique_ptr<ModuleStream>(new ModuleStream(module));
}

platform::WaveFormat ModuleStream::format() const { return platform::pcm_format(2, 44100, 16); }

std::uint32_t ModuleStream::read(std::int16_t* out, std::uint32_t frames) {
    auto* module = static_cast<openmpt_module*>(module_);
    if (int order = pending_order_.exchange(-1); order >= 0) kolta::openmpt::set_position_order_row(module, order, 0);
    if (int amplify = pending_amplify_.exchange(-1); amplify >= 0) {
        const double millibel = amplify > 0 ? 2000.0 * std::log10(amplify / 50.0) : -10000.0;
        kolta::openmpt::set_render_param(module, OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL, std::int32_t(millibel));
    }
    return std::uint32_t(kolta::openmpt::read_interleaved_stereo(module, 44100, frames, out));
}

bool ModuleStream::seek(std::uint64_t frame) {
    kolta::openmpt::set_position_seconds(static_cast<openmpt_module*>(module_), double(frame) / 44100.0);
    return true;
}

bool DecodeAll(platform::PcmStream& stream, std::vector<std::int16_t>& samples) {
    const std::size_t channels = stream.format().channels;
    samples.clear();
    std::vector<std::int16_t> chunk(4096 * channels);
    for (;;) {
        std::uint32_t frames = stream.read(chunk.data(), 4096);
        if (frames == 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(frames * channels));
        // Decoded music stays below half a gigabyte, whatever the file claims.
        if (samples.size() > (std::size_t(1) << 28)) return false;
    }
    return !samples.empty();
}

}  // namespace Fw

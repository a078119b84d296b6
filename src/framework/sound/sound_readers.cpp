#include "framework/sound/sound_readers.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/paks/pak_files.h"
#include "framework/paks/pak_interface.h"
#include "framework/sound/fmod_library.h"
#include "platform/find_files.h"
#include "platform/paths.h"

namespace Fw {

namespace {

// A file opened through the pak interface, closed when it goes.
class SourceFile {
public:
    explicit SourceFile(const std::string& name) : file_(pak_fopen(name, "rb")) {
        if (!file_) return;
        pak_fseek(file_, 0, 2);
        long end = pak_ftell(file_);
        size_ = end > 0 ? std::uint32_t(end) : 0;
        pak_fseek(file_, 0, 0);
    }
    ~SourceFile() { close(); }
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    bool is_open() const { return file_ != nullptr; }
    void close() {
        if (file_) pak_fclose(file_);
        file_ = nullptr;
    }
    std::size_t read(void* out, std::size_t bytes) { return file_ ? pak_fread(out, 1, bytes, file_) : 0; }
    bool read_exact(void* out, std::size_t bytes) { return read(out, bytes) == bytes; }
    bool seek(std::uint32_t position) {
        return file_ && position <= size_ && pak_fseek(file_, std::int32_t(position), 0) == 0;
    }
    std::uint32_t tell() const {
        long at = file_ ? pak_ftell(file_) : 0;
        return at > 0 ? std::uint32_t(at) : 0;
    }
    std::uint32_t size() const { return size_; }
    std::uint32_t bytes_left() const { return size_ - std::min(size_, tell()); }
    PakFile* handle() const { return file_; }

private:
    PakFile* file_ = nullptr;
    std::uint32_t size_ = 0;
};

template <class T>
bool read_le(SourceFile& file, T& value) {
    unsigned char bytes[sizeof(T)];
    if (!file.read_exact(bytes, sizeof bytes)) return false;
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < sizeof(T); ++k) v |= std::uint64_t(bytes[k]) << (8 * k);
    value = T(v);
    return true;
}

bool read_be32(SourceFile& file, std::uint32_t& value) {
    unsigned char b[4];
    if (!file.read_exact(b, 4)) return false;
    value = std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
    return true;
}

bool supported_pcm(int channels, int bits) { return (channels == 1 || channels == 2) && (bits == 8 || bits == 16); }

// Locks the whole buffer, lets fill write it and unlocks; false when any step fails.
template <class Fill>
bool fill_buffer(platform::SoundBuffer* buffer, std::uint32_t bytes, Fill&& fill) {
    if (!buffer) return false;
    platform::LockedRegion region;
    if (buffer->lock(0, bytes, region, 0) != platform::DS_OK || !region.first) return false;
    bool filled = fill(region.first, region.first_bytes);
    return buffer->unlock(region) == platform::DS_OK && filled;
}

void put_le(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<unsigned char>(value >> (8 * k)));
}

void put_tag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::uint64_t SoundSourceTime(const std::string& name) {
    // An archive entry carries its own time: a patched entry must make its copy stale.
    std::uint64_t time = 0;
    if (PakInterface* paks = GetPakInterface(); paks && paks->EntryTime(name, time)) return time;
    if (platform::is_directory(platform::to_slashes(name))) return 0;
    return platform::file_write_time(name);
}

bool ReadWaveFile(const std::string& file_name, SoundBufferTarget& target) {
    SourceFile file(file_name);
    if (!file.is_open()) return false;
    char riff[4], wave[4];
    std::uint32_t riff_size = 0;
    if (!file.read_exact(riff, 4) || std::memcmp(riff, "RIFF", 4) != 0 || !read_le(file, riff_size) ||
        !file.read_exact(wave, 4) || std::memcmp(wave, "WAVE", 4) != 0) {
        return false;
    }
    int bits = 16, channels = 1;
    std::uint32_t rate = 22050;
    unsigned char scramble = 0;
    for (;;) {
        char id[4];
        std::uint32_t length = 0;
        if (!file.read_exact(id, 4) || !read_le(file, length)) return false;
        const std::uint32_t start = file.tell();
        if (std::memcmp(id, "fmt ", 4) == 0) {
            std::uint16_t format = 0, chans = 0, align = 0, sample_bits = 0;
            std::uint32_t samples_per_sec = 0, bytes_per_sec = 0;
            if (!read_le(file, format) || !read_le(file, chans) || !read_le(file, samples_per_sec) ||
                !read_le(file, bytes_per_sec) || !read_le(file, align) || !read_le(file, sample_bits)) {
                return false;
            }
            if (format != 1 || !supported_pcm(chans, sample_bits)) return false;
            channels = chans;
            rate = samples_per_sec;
            bits = sample_bits;
        } else if (std::memcmp(id, "dep ", 4) == 0) {
            std::uint16_t name_length = 0;
            if (!read_le(file, name_length)) return false;
            name_length = std::min<std::uint16_t>(name_length, 255);
            std::string source(name_length, '\0');
            std::uint32_t low = 0, high = 0;
            if (!file.read_exact(source.data(), name_length) || !read_le(file, low) || !read_le(file, high)) return false;
            std::uint64_t recorded = std::uint64_t(high) << 32 | low;
            // The source changed since the copy was made: the copy is stale.
            if (recorded != SoundSourceTime(source)) return false;
        } else if (std::memcmp(id, "xor ", 4) == 0) {
            if (!file.read_exact(&scramble, 1)) return false;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // A length past the end of the file is cut to what is there.
            const std::uint32_t bytes = std::min(length, file.bytes_left());
            platform::SoundBuffer* buffer = target.CreateBuffer(platform::pcm_format(channels, rate, bits), bytes);
            return fill_buffer(buffer, bytes, [&](std::uint8_t* out, std::uint32_t size) {
                bool complete = size == bytes && file.read_exact(out, size);
                file.close();
                for (std::uint32_t k = 0; k < size; ++k) out[k] ^= scramble;
                return complete;
            });
        }
        // A chunk running past the end leaves nothing more to read.
        if (length > file.size() - start || !file.seek(start + length)) return false;
    }
}

bool WriteSoundCacheFile(platform::SoundBuffer& buffer, std::uint32_t length, const std::string& cache_file,
                         const std::string& source_file) {
    if (cache_file.empty()) return false;
    platform::LockedRegion region;
    if (buffer.lock(0, length, region, 0) != platform::DS_OK) return false;
    std::FILE* out = std::fopen(platform::to_slashes(cache_file).c_str(), "wb");
    if (!out) {
        buffer.unlock(region);
        return false;
    }
    const platform::WaveFormat format = buffer.format();
    std::vector<unsigned char> head;
    put_tag(head, "RIFF");
    put_le(head, std::uint64_t(length) + 36, 4);
    put_tag(head, "WAVE");
    put_tag(head, "fmt ");
    put_le(head, 16, 4);
    put_le(head, 1, 2);
    put_le(head, format.channels, 2);
    put_le(head, format.samples_per_sec, 4);
    put_le(head, format.avg_bytes_per_sec, 4);
    put_le(head, format.block_align, 2);
    put_le(head, format.bits_per_sample, 2);
    put_tag(head, "dep ");
    const std::uint16_t name_length = std::uint16_t(std::min<std::size_t>(source_file.size(), 0xFFFF));
    put_le(head, std::uint64_t(name_length) + 10, 4);
    put_le(head, name_length, 2);
    head.insert(head.end(), source_file.begin(), source_file.begin() + name_length);
    put_le(head, SoundSourceTime(source_file), 8);
    put_tag(head, "xor ");
    put_le(head, 1, 4);
    head.push_back(kSoundCacheScramble);
    put_tag(head, "data");
    put_le(head, length, 4);
    bool ok = std::fwrite(head.data(), 1, head.size(), out) == head.size();
    // Scrambled through a copy: the buffer may be playing while it is written out.
    std::vector<unsigned char> chunk;
    for (const auto& [part, bytes] : {std::pair{region.first, region.first_bytes}, std::pair{region.second, region.second_bytes}}) {
        for (std::uint32_t at = 0; ok && at < bytes; at += 65536) {
            std::uint32_t n = std::min<std::uint32_t>(65536, bytes - at);
            chunk.assign(part + at, part + at + n);
            for (auto& b : chunk) b ^= kSoundCacheScramble;
            ok = std::fwrite(chunk.data(), 1, n, out) == n;
        }
    }
    ok = std::fclose(out) == 0 && ok;
    return buffer.unlock(region) == platform::DS_OK && ok;
}

std::int16_t MuLawToLinear(std::uint8_t b) {
    const int sign = b >= 128 ? 1 : -1;
    const int m = b | 0x80;
    int magnitude;
    if (m >= 240) {
        magnitude = 510 - 2 * m;
    } else if (m >= 224) {
        magnitude = 988 - 4 * m;
    } else if (m >= 208) {
        magnitude = 1880 - 8 * m;
    } else if (m >= 192) {
        magnitude = 3536 - 16 * m;
    } else if (m >= 176) {
        magnitude = 6592 - 32 * m;
    } else if (m >= 160) {
        magnitude = 12192 - 64 * m;
    } else if (m >= 144) {
        magnitude = 22368 - 128 * m;
    } else if (m >= 129) {
        magnitude = 40672 - 256 * m;
    } else {
        magnitude = 255;
    }
    return std::int16_t(magnitude * sign * 4);
}

bool ReadAuFile(const std::string& file_name, SoundBufferTarget& target) {
    SourceFile file(file_name);
    if (!file.is_open()) return false;
    char magic[4];
    std::uint32_t offset = 0, size = 0, encoding = 0, rate = 0, channels = 0;
    if (!file.read_exact(magic, 4) || std::memcmp(magic, ".snd", 4) != 0 || !read_be32(file, offset) ||
        !read_be32(file, size) || !read_be32(file, encoding) || !read_be32(file, rate) || !read_be32(file, channels)) {
        return false;
    }
    if ((encoding != 1 && encoding != 2) || !supported_pcm(int(channels), 8) || !file.seek(offset)) return false;
    // The size is trusted only as far as the file goes (0xFFFFFFFF means "to the end").
    size = std::min(size, file.bytes_left());
    const bool mu_law = encoding == 1;
    const std::uint64_t bytes64 = mu_law ? std::uint64_t(size) * 2 : size;
    if (size == 0 || bytes64 > 0xFFFFFFFFu) return false;
    const std::uint32_t bytes = std::uint32_t(bytes64);
    platform::SoundBuffer* buffer = target.CreateBuffer(platform::pcm_format(int(channels), rate, mu_law ? 16 : 8), bytes);
    return fill_buffer(buffer, bytes, [&](std::uint8_t* out, std::uint32_t locked) {
        if (locked != bytes) return false;
        std::vector<std::uint8_t> raw(size);
        bool complete = file.read_exact(raw.data(), size);
        file.close();
        if (mu_law) {
            for (std::uint32_t k = 0; k < size; ++k) {
                std::int16_t sample = MuLawToLinear(raw[k]);
                std::memcpy(out + 2 * std::size_t(k), &sample, 2);
            }
        } else {
            // The file's linear bytes are signed; the device's 8-bit samples are not.
            for (std::uint32_t k = 0; k < size; ++k) out[k] = std::uint8_t(raw[k] ^ 0x80);
        }
        return complete;
    });
}

namespace {

std::size_t ogg_read(void* out, std::size_t size, std::size_t count, void* source) {
    return source ? pak_fread(out, size, count, static_cast<PakFile*>(source)) : 0;
}
int ogg_seek(void* source, ogg_int64_t offset, int origin) {
    if (!source || offset < INT32_MIN || offset > INT32_MAX) return -1;
    return pak_fseek(static_cast<PakFile*>(source), std::int32_t(offset), origin);
}
int ogg_close(void* source) { return source ? pak_fclose(static_cast<PakFile*>(source)) : 0; }
long ogg_tell(void* source) { return source ? pak_ftell(static_cast<PakFile*>(source)) : -1; }

// Decoded sounds stay below this size, whatever the stream's length claims.
constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t(1) << 29;

}  // namespace

bool ReadOggFile(const std::string& file_name, SoundBufferTarget& target) {
    PakFile* file = pak_fopen(file_name, "rb");
    if (!file) return false;
    OggVorbis_File vorbis;
    ov_callbacks callbacks{&ogg_read, &ogg_seek, &ogg_close, &ogg_tell};
    if (ov_open_callbacks(file, &vorbis, nullptr, 0, callbacks) != 0) {
        pak_fclose(file);
        return false;
    }
    bool ok = false;
    const vorbis_info* info = ov_info(&vorbis, -1);
    const ogg_int64_t samples = ov_pcm_total(&vorbis, -1);
    if (info && supported_pcm(info->channels, 16) && info->rate > 0 && samples > 0 &&
        std::uint64_t(samples) * std::uint64_t(info->channels) * 2 <= kMaxDecodedBytes) {
        const std::uint32_t bytes = std::uint32_t(samples * info->channels * 2);
        platform::SoundBuffer* buffer = target.CreateBuffer(platform::pcm_format(info->channels, std::uint32_t(info->rate), 16), bytes);
        ok = fill_buffer(buffer, bytes, [&](std::uint8_t* out, std::uint32_t size) {
            std::uint32_t filled = 0;
            int section = 0;
            while (filled < size) {
                long got = ov_read(&vorbis, reinterpret_cast<char*>(out + filled), int(std::min<std::uint32_t>(size - filled, 1 << 20)), 0, 2, 1, &section);
                if (got <= 0) break;
                filled += std::uint32_t(got);
            }
            return filled == size && size == bytes;
        });
    }
    ov_clear(&vorbis);
    return ok;
}

bool ReadFModSoundFile(FMOD_INSTANCE& fmod, const std::string& file_name, SoundBufferTarget& target) {
    FSOUND_SAMPLE* sample = fmod.FSOUND_Sample_Load(FSOUND_FREE, file_name.c_str(), 0, 0);
    if (!sample) return false;
    const unsigned mode = fmod.FSOUND_Sample_GetMode(sample);
    const int bits = (mode & FSOUND_8BITS) ? 8 : 16;
    const int channels = (mode & FSOUND_MONO) ? 1 : 2;
    int frequency = 0, volume = 0, pan = 0, priority = 0;
    fmod.FSOUND_Sample_GetDefaults(sample, &frequency, &volume, &pan, &priority);
    const std::uint64_t bytes64 = std::uint64_t(fmod.FSOUND_Sample_GetLength(sample)) * std::uint64_t(channels * bits / 8);
    platform::SoundBuffer* buffer = nullptr;
    if (frequency > 0 && bytes64 > 0 && bytes64 <= kMaxDecodedBytes) {
        buffer = target.CreateBuffer(platform::pcm_format(channels, std::uint32_t(frequency), bits), std::uint32_t(bytes64));
    }
    bool ok = fill_buffer(buffer, std::uint32_t(bytes64), [&](std::uint8_t* out, std::uint32_t size) {
        void *first = nullptr, *second = nullptr;
        unsigned first_bytes = 0, second_bytes = 0;
        if (!fmod.FSOUND_Sample_Lock(sample, 0, int(size), &first, &second, &first_bytes, &second_bytes)) return false;
        std::memcpy(out, first, std::min<std::size_t>(first_bytes, size));
        fmod.FSOUND_Sample_Unlock(sample, first, second, first_bytes, second_bytes);
        return true;
    });
    fmod.FSOUND_Sample_Free(sample);
    return ok;
}

}  // namespace Fw

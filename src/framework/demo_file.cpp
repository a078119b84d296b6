#include "framework/demo_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Fw {

namespace {

// A count that older writers put before the real one; readers skip it.
constexpr std::uint32_t kCountEscape = 0xFFFFFFFEu;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_text(std::vector<std::uint8_t>& out, const std::string& text) {
    put_u32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

class Reader {
public:
    Reader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    bool u32(std::uint32_t& value) {
        if (size_ - position_ < 4) return false;
        const std::uint8_t* p = bytes_ + position_;
        value = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        position_ += 4;
        return true;
    }
    bool count(std::uint32_t& value) {
        if (!u32(value)) return false;
        return value != kCountEscape || u32(value);
    }
    // Damaged lengths must not allocate: every length is checked against the bytes left.
    bool bytes(std::uint32_t length, const std::uint8_t*& first) {
        if (length > size_ - position_) return false;
        first = bytes_ + position_;
        position_ += length;
        return true;
    }
    bool text(std::string& out) {
        std::uint32_t length = 0;
        const std::uint8_t* first = nullptr;
        if (!u32(length) || !bytes(length, first)) return false;
        out.assign(reinterpret_cast<const char*>(first), length);
        return true;
    }
    // Each entry of a list takes at least min_entry bytes, so a count beyond what is left
    // is refused before the list grows.
    bool fits(std::uint32_t entries, std::size_t min_entry) const {
        return entries <= (size_ - position_) / min_entry;
    }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace

void WriteDemoHeader(Buffer& stream, int& last_update, int update) {
    constexpr int kMaxDelta = 15;
    while (update - last_update > kMaxDelta) {
        stream.WriteBits(kMaxDelta, 4);
        stream.WriteBits(0, 1);
        stream.WriteBits(DEMO_FILLER, 5);
        last_update += kMaxDelta;
    }
    stream.WriteBits(static_cast<std::uint32_t>(update - last_update), 4);
    last_update = update;
}

namespace {

constexpr std::uint8_t kPlayerFile = 0;
constexpr std::uint8_t kPlayerFolder = 1;

void put_bytes(std::vector<char>& out, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

std::uint64_t get_bytes(const std::vector<char>& in, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= std::uint64_t(static_cast<std::uint8_t>(in[at + i])) << (8 * i);
    return value;
}

}  // namespace

void KeepDemoPlayerFiles(const std::vector<platform::HomeFile>& files, std::map<std::string, std::vector<char>>& recorded) {
    for (const platform::HomeFile& file : files) {
        std::vector<char> entry;
        entry.push_back(static_cast<char>(file.folder ? kPlayerFolder : kPlayerFile));
        put_bytes(entry, static_cast<std::uint64_t>(file.write_time), 8);
        if (!file.folder) {
            put_bytes(entry, file.bytes.size(), 4);
            uLongf packed = compressBound(static_cast<uLong>(file.bytes.size()));
            const std::size_t start = entry.size();
            entry.resize(start + packed);
            if (compress2(reinterpret_cast<Bytef*>(entry.data() + start), &packed,
                          reinterpret_cast<const Bytef*>(file.bytes.data()), static_cast<uLong>(file.bytes.size()),
                          Z_BEST_SPEED) != Z_OK)
                continue;
            entry.resize(start + packed);
        }
        recorded[kDemoPlayerFilePrefix + file.path] = std::move(entry);
    }
}

std::vector<platform::HomeFile> DemoPlayerFiles(const std::map<std::string, std::vector<char>>& recorded,
                                                std::string& problem) {
    std::vector<platform::HomeFile> files;
    std::size_t unpacked = 0;
    const std::string prefix = kDemoPlayerFilePrefix;
    for (auto it = recorded.lower_bound(prefix); it != recorded.end() && it->first.rfind(prefix, 0) == 0; ++it) {
        const std::vector<char>& entry = it->second;
        platform::HomeFile file;
        file.path = it->first.substr(prefix.size());
        const auto refuse = [&](const char* why) {
            if (problem.empty()) problem = "\"" + file.path + "\" " + why;
        };
        if (!platform::is_home_path(file.path)) {
            refuse("is no path below the home");
            continue;
        }
        if (entry.size() < 9) {
            refuse("is cut short");
            continue;
        }
        if (entry[0] != kPlayerFile && entry[0] != kPlayerFolder) {
            refuse("is of no kind a recording keeps");
            continue;
        }
        file.folder = entry[0] == kPlayerFolder;
        file.write_time = static_cast<std::int64_t>(get_bytes(entry, 1, 8));
        if (!file.folder) {
            if (entry.size() < 13) {
                refuse("is cut short");
                continue;
            }
            // The size comes from the file: never more than a recording keeps.
            const std::size_t size = get_bytes(entry, 9, 4);
            if (size > platform::kLargestHomeFile || unpacked + size > platform::kLargestHomeFiles) {
                refuse("is larger than a recording keeps");
                continue;
            }
            file.bytes.resize(size);
            uLongf length = static_cast<uLongf>(size);
            const int result =
                uncompress(reinterpret_cast<Bytef*>(file.bytes.data()), &length,
                           reinterpret_cast<const Bytef*>(entry.data() + 13), static_cast<uLong>(entry.size() - 13));
            if (result != Z_OK || length != size) {
                refuse("does not unpack");
                continue;
            }
            unpacked += size;
        }
        files.push_back(std::move(file));
    }
    return files;
}

std::vector<std::uint8_t> EncodeDemoFile(const DemoFileData& demo) {
    std::vector<std::uint8_t> out;
    out.reserve(64 + demo.input.size());
    put_u32(out, kDemoMagic);
    put_u32(out, kDemoVersion);
    put_u32(out, demo.seed);
    put_text(out, demo.product_version);
    put_u32(out, static_cast<std::uint32_t>(demo.markers.size()));
    for (const auto& marker : demo.markers) {
        put_text(out, marker.name);
        put_u32(out, static_cast<std::uint32_t>(marker.update));
    }
    put_u32(out, static_cast<std::uint32_t>(demo.files.size()));
    for (const auto& [key, data] : demo.files) {
        put_text(out, key);
        put_u32(out, static_cast<std::uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    put_u32(out, static_cast<std::uint32_t>(demo.config_values.size()));
    for (const auto& [path, value] : demo.config_values) {
        put_text(out, path);
        put_text(out, value);
    }
    put_u32(out, static_cast<std::uint32_t>(demo.update_count));
    put_u32(out, static_cast<std::uint32_t>(demo.input.size()));
    out.insert(out.end(), demo.input.begin(), demo.input.end());
    return out;
}

bool DecodeDemoFile(const std::uint8_t* bytes, std::size_t size, const std::string& expected_version,
                    DemoFileData& demo, std::string& error) {
    Reader in(bytes, size);
    const std::string invalid = "Invalid demo file.";
    std::uint32_t value = 0;
    if (!in.u32(value) || value != kDemoMagic) {
        error = invalid;
        return false;
    }
    if (!in.u32(value) || value != kDemoVersion) {
        error = "Invalid demo file version.";
        return false;
    }
    if (!in.u32(demo.seed) || !in.text(demo.product_version)) {
        error = invalid;
        return false;
    }
    if (demo.product_version != expected_version) {
        error = "This demo file appears to be for '" + demo.product_version + "'";
        return false;
    }
    error = invalid;
    std::uint32_t count = 0;
    if (!in.count(count) || !in.fits(count, 8)) return false;
    demo.markers.resize(count);
    for (auto& marker : demo.markers) {
        if (!in.text(marker.name) || !in.u32(value)) return false;
        marker.update = static_cast<std::int32_t>(value);
    }
    if (!in.u32(count) || !in.fits(count, 8)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key;
        std::uint32_t length = 0;
        const std::uint8_t* first = nullptr;
        if (!in.text(key) || !in.count(length) || !in.bytes(length, first)) return false;
        demo.files[key].assign(first, first + length);
    }
    if (!in.u32(count) || !in.fits(count, 8)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string path, text;
        if (!in.text(path) || !in.text(text)) return false;
        demo.config_values[path] = text;
    }
    if (!in.u32(value)) return false;
    demo.update_count = static_cast<std::int32_t>(value);
    const std::uint8_t* first = nullptr;
    if (!in.u32(value) || !in.bytes(value, first)) return false;
    demo.input.assign(first, first + value);
    error.clear();
    return true;
}

int DemoBytesLeft(const Buffer& stream) {
    return std::max(0, (stream.BitSize() - stream.ReadPosition()) / 8);
}

void SkipDemoBytes(Buffer& stream, std::int32_t length) {
    for (int i = std::min(length, DemoBytesLeft(stream)); i > 0; --i) stream.ReadByte();
}

int ParseDemoJumpTime(const std::string& text) {
    long seconds = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        seconds = seconds * 60 + std::atol(text.substr(start, colon - start).c_str());
        // A text of many parts must not overflow the count.
        if (colon == std::string::npos || seconds > 0x7FFFFFFF / 60 || seconds < -0x7FFFFFFF / 60) break;
        start = colon + 1;
    }
    return static_cast<int>(seconds);
}

int DemoJumpTargetForTime(int total_updates, int seconds, int frame_period) {
    if (frame_period <= 0) return total_updates;
    return total_updates - static_cast<int>((static_cast<long long>(seconds) + 1) * 1000 / frame_period);
}

int DemoJumpTargetForDigit(char digit, int total_updates, int frame_period) {
    static constexpr int kMillisecondsBeforeEnd[] = {120000, 90000, 60000, 30000, 10000, 5000};
    if (digit == '0') return total_updates;
    if (digit < '4' || digit > '9' || frame_period <= 0) return -1;
    return total_updates - kMillisecondsBeforeEnd[digit - '4'] / frame_period;
}

std::string FormatDemoMarker(const DemoMarker& marker, int total_updates, int frame_period) {
    long long ms = static_cast<long long>(total_updates - marker.update) * frame_period;
    long long seconds = ms / 1000;
    char time[64];
    std::snprintf(time, sizeof time, " (%02d:%02d:%02d)", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return marker.name + time;
}

}  // namespace Fw

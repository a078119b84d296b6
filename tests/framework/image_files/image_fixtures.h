#pragma once
// Small image files written by the tests themselves: GIF and TGA byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kolta/fakes.h"

namespace fixtures {

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void PutU16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// An uncompressed 32-bit TGA; pixels are ARGB words, top row first in `pixels`,
// written bottom row first unless top_first.
inline std::string Tga(int width, int height, const std::vector<std::uint32_t>& pixels,
                       int depth = 32, bool top_first = false, int image_type = 2,
                       int colour_map_type = 0, const std::string& id = {}) {
    std::string out;
    out.push_back(static_cast<char>(id.size()));
    out.push_back(static_cast<char>(colour_map_type));
    out.push_back(static_cast<char>(image_type));
    PutU16(out, 0);
    PutU16(out, 0);
    out.push_back(0);
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, static_cast<unsigned>(width));
    PutU16(out, static_cast<unsigned>(height));
    out.push_back(static_cast<char>(depth));
    out.push_back(static_cast<char>(top_first ? 0x28 : 0x08));
    out += id;
    for (int i = 0; i < height; ++i) {
        const int row = top_first ? i : height - 1 - i;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(row) * width + x];
            for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((p >> (8 * b)) & 0xFF));
        }
    }
    return out;
}

// Packs LZW codes least significant bit first into data sub-blocks.
class GifCodeWriter {
public:
    void Put(int code, int size) {
        buffer_ |= static_cast<std::uint32_t>(code) << bits_;
        bits_ += size;
        while (bits_ >= 8) {
            bytes_.push_back(static_cast<char>(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    std::string Finish() {
        if (bits_ > 0) bytes_.push_back(static_cast<char>(buffer_ & 0xFF));
        std::string out;
        for (std::size_t i = 0; i < bytes_.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, bytes_.size() - i);
            out.push_back(static_cast<char>(n));
            out += bytes_.substr(i, n);
        }
        out.push_back(0);
        return out;
    }

private:
    std::string bytes_;
    std::uint32_t buffer_ = 0;
    int bits_ = 0;
};

// Encodes indices as literal codes only, following the decoder's code-size growth;
// a clear code every clear_every literals (0: only at the start). end adds the end code.
inline std::string LiteralLzw(int m, const std::vector<int>& indices, int clear_every = 254,
                              bool end = true) {
    GifCodeWriter w;
    const int clear = 1 << m;
    int size = m + 1;
    int mask = (1 << size) - 1;
    int next_free = clear + 2;
    bool first = true;
    int since_clear = 0;
    w.Put(clear, size);
    for (int index : indices) {
        if (clear_every > 0 && since_clear == clear_every) {
            w.Put(clear, size);
            size = m + 1;
            mask = (1 << size) - 1;
            next_free = clear + 2;
            first = true;
            since_clear = 0;
        }
        w.Put(index, size);
        ++since_clear;
        if (first) {
            first = false;
            continue;
        }
        if (next_free < 4096) {
            ++next_free;
            if ((next_free & mask) == 0 && next_free < 4096) {
                ++size;
                mask += next_free;
            }
        }
    }
    if (end) w.Put(clear + 1, size);
    return w.Finish();
}

struct GifFrame {
    int width = 0;
    int height = 0;
    std::vector<int> indices;  // in decoding order
    std::vector<std::uint32_t> local_table;  // RGB words; empty: none
    bool interlaced = false;
    int transparent = -1;  // adds a graphic control extension when >= 0
    int minimum_code_size = 8;
    std::string data;  // raw image data sub-blocks; empty: literal codes of indices
    int left = 0;      // the position on the logical screen
    int top = 0;
};

inline std::string ColourTable(const std::vector<std::uint32_t>& table) {
    std::string out;
    for (std::uint32_t c : table) {
        out.push_back(static_cast<char>((c >> 16) & 0xFF));
        out.push_back(static_cast<char>((c >> 8) & 0xFF));
        out.push_back(static_cast<char>(c & 0xFF));
    }
    return out;
}

// The size field of a table of n entries (n a power of two from 2 to 256).
inline int TableField(std::size_t n) {
    int field = 0;
    while ((2u << field) < n) ++field;
    return field;
}

inline std::string GifFrameBytes(const GifFrame& f) {
    std::string out;
    if (f.transparent >= 0) {
        out += "\x21\xF9\x04";
        out.push_back(1);
        PutU16(out, 0);
        out.push_back(static_cast<char>(f.transparent));
        out.push_back(0);
    }
    out.push_back(',');
    PutU16(out, static_cast<unsigned>(f.left));
    PutU16(out, static_cast<unsigned>(f.top));
    PutU16(out, static_cast<unsigned>(f.width));
    PutU16(out, static_cast<unsigned>(f.height));
    int packed = f.interlaced ? 0x40 : 0;
    if (!f.local_table.empty()) packed |= 0x80 | TableField(f.local_table.size());
    out.push_back(static_cast<char>(packed));
    out += ColourTable(f.local_table);
    out.push_back(static_cast<char>(f.minimum_code_size));
    out += f.data.empty() ? LiteralLzw(f.minimum_code_size, f.indices) : f.data;
    return out;
}

inline std::string Gif(const std::vector<std::uint32_t>& global_table,
                       const std::vector<GifFrame>& frames, const std::string& before_frames = {},
                       const char* signature = "GIF89a") {
    std::string out = signature;
    PutU16(out, frames.empty() ? 1u : static_cast<unsigned>(frames[0].width));
    PutU16(out, frames.empty() ? 1u : static_cast<unsigned>(frames[0].height));
    out.push_back(static_cast<char>(global_table.empty() ? 0 : 0x80 | TableField(global_table.size())));
    out.push_back(0);
    out.push_back(0);
    out += ColourTable(global_table);
    out += before_frames;
    for (const GifFrame& f : frames) out += GifFrameBytes(f);
    out.push_back(';');
    return out;
}

}  // namespace fixtures

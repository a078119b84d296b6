#include <array>
#include <cstring>
#include <string>

#include "framework/image_files/file_source.h"
#include "framework/image_files/image_lib.h"

namespace ImageLib {
namespace {

constexpr int kTableSize = 4096;
constexpr int kMaxMinimumCodeSize = 11;

class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
    // -1 at the end of the data.
    int Byte() {
        if (position_ >= bytes_.size()) return -1;
        return static_cast<unsigned char>(bytes_[position_++]);
    }
    bool Read(void* target, std::size_t count) {
        if (bytes_.size() - position_ < count) {
            position_ = bytes_.size();
            return false;
        }
        std::memcpy(target, bytes_.data() + position_, count);
        position_ += count;
        return true;
    }
    bool U16(unsigned& value) {
        unsigned char pair[2];
        if (!Read(pair, 2)) return false;
        value = pair[0] | (pair[1] << 8);
        return true;
    }

private:
    const std::string& bytes_;
    std::size_t position_ = 0;
};

// One count byte and then that many bytes; 0 when the count byte cannot be read.
// A sub-block cut short by the end of the file counts as the end of the data.
int ReadGifSubBlock(ByteReader& file, unsigned char* buffer) {
    const int count = file.Byte();
    if (count <= 0) return 0;
    if (!file.Read(buffer, static_cast<std::size_t>(count))) return 0;
    return count;
}

bool ReadColourTable(ByteReader& file, int entries, std::array<std::uint32_t, 256>& table) {
    for (int i = 0; i < entries; ++i) {
        unsigned char rgb[3];
        if (!file.Read(rgb, 3)) return false;
        table[i] = 0xFF000000u | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
    }
    return true;
}

class LzwDecoder {
public:
    LzwDecoder(ByteReader& file, int minimum_code_size)
        : file_(file),
          minimum_code_size_(minimum_code_size),
          clear_code_(1 << minimum_code_size),
          end_code_(clear_code_ + 1) {
        prefix_.fill(0);
        suffix_.fill(0);
        for (int code = 0; code < clear_code_; ++code) suffix_[code] = static_cast<unsigned char>(code);
        Reset();
    }

    // The next colour index, or -1 once decoding has stopped.
    int Next() {
        if (stack_size_ == 0 && !Produce()) return -1;
        return stack_[--stack_size_];
    }

    // True when the stream used a code the table cannot hold: the image is refused.
    bool Corrupt() const { return corrupt_; }

private:
    void Reset() {
        code_size_ = minimum_code_size_ + 1;
        code_mask_ = (1 << code_size_) - 1;
        next_free_ = clear_code_ + 2;
        previous_ = -1;
    }

    void Push(unsigned char value) {
        // Chains only lead to lower codes, so the stack cannot overflow; the test keeps
        // that true whatever the table holds.
        if (stack_size_ < stack_.size()) stack_[stack_size_++] = value;
    }

    bool ReadCode(int& code) {
        while (bit_count_ < code_size_) {
            if (block_position_ >= block_size_) {
                block_size_ = ReadGifSubBlock(file_, block_.data());
                block_position_ = 0;
                if (block_size_ < 1) return false;
            }
            bit_buffer_ |= static_cast<std::uint32_t>(block_[block_position_++]) << bit_count_;
            bit_count_ += 8;
        }
        code = static_cast<int>(bit_buffer_ & static_cast<std::uint32_t>(code_mask_));
        bit_buffer_ >>= code_size_;
        bit_count_ -= code_size_;
        return true;
    }

    bool Produce() {
        for (;;) {
            int code = 0;
            if (!ReadCode(code)) return false;
            if (code > next_free_ || code == end_code_) return false;
            if (code == clear_code_) {
                Reset();
                continue;
            }
            if (previous_ == -1) {
                // Nothing is defined after a clear: a first code past the roots names no
                // entry, and its stale table slot could point back at itself.
                if (code >= clear_code_) return Refuse();
                Push(suffix_[code]);
                first_ = static_cast<unsigned char>(code);
                previous_ = code;
                return true;
            }
            const int incoming = code;
            if (code == next_free_) {
                Push(first_);
                code = previous_;
            }
            // A chain is never longer than the table; a longer walk is a loop in a damaged
            // table and would never end.
            for (int steps = 0; code >= clear_code_; ++steps) {
                if (steps >= kTableSize) return Refuse();
                Push(suffix_[code]);
                code = prefix_[code];
            }
            first_ = suffix_[code];
            if (next_free_ >= kTableSize) return false;
            Push(first_);
            prefix_[next_free_] = static_cast<std::int16_t>(previous_);
            suffix_[next_free_] = first_;
            ++next_free_;
            previous_ = incoming;
            if ((next_free_ & code_mask_) == 0 && next_free_ < kTableSize) {
                ++code_size_;
                code_mask_ += next_free_;
            }
            return true;
        }
    }

    bool Refuse() {
        corrupt_ = true;
        return false;
    }

    ByteReader& file_;
    const int minimum_code_size_;
    const int clear_code_;
    const int end_code_;
    int code_size_ = 0;
    int code_mask_ = 0;
    int next_free_ = 0;
    int previous_ = -1;
    unsigned char first_ = 0;
    std::array<std::int16_t, kTableSize> prefix_;
    std::array<unsigned char, kTableSize> suffix_;
    std::array<unsigned char, kTableSize + 1> stack_{};
    std::size_t stack_size_ = 0;
    std::array<unsigned char, 256> block_{};
    int block_size_ = 0;
    int block_position_ = 0;
    std::uint32_t bit_buffer_ = 0;
    int bit_count_ = 0;
    bool corrupt_ = false;
};

// The rows of an interlaced image in decoding order: the four passes of the format.
std::vector<int> InterlacedRows(int height) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    constexpr int starts[] = {0, 4, 2, 1};
    constexpr int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    }
    return rows;
}

}  // namespace

std::unique_ptr<Image> LoadGif(const std::string& path) {
    const auto bytes = detail::ReadWholeFile(path);
    if (!bytes) return nullptr;
    ByteReader file(*bytes);

    char signature[6];
    if (!file.Read(signature, 6)) return nullptr;
    if (std::memcmp(signature, "GIF87", 5) != 0 && std::memcmp(signature, "GIF89", 5) != 0) {
        return nullptr;
    }
    unsigned screen_width = 0;
    unsigned screen_height = 0;
    unsigned char screen[3];
    if (!file.U16(screen_width) || !file.U16(screen_height) || !file.Read(screen, 3)) return nullptr;

    std::array<std::uint32_t, 256> global_table{};
    int global_entries = 0;
    if (screen[0] & 0x80) {
        global_entries = 2 << (screen[0] & 7);
        if (!ReadColourTable(file, global_entries, global_table)) return nullptr;
    }

    int transparent = -1;
    std::array<unsigned char, 256> block{};
    for (;;) {
        const int introducer = file.Byte();
        if (introducer == -1 || introducer == 0x3B) return nullptr;
        if (introducer == 0x2C) break;
        if (introducer != 0x21) continue;
        const int label = file.Byte();
        int count = 0;
        int last_count = 0;
        while ((count = ReadGifSubBlock(file, block.data())) > 0) {
            if (label == 0xF9) last_count = count;
        }
        if (label == 0xF9 && last_count >= 4 && (block[0] & 1)) transparent = block[3];
    }

    // Sizes are unsigned 16-bit; the image keeps its own size whatever its position.
    unsigned left = 0, top = 0, width = 0, height = 0;
    if (!file.U16(left) || !file.U16(top) || !file.U16(width) || !file.U16(height)) return nullptr;
    const int packed = file.Byte();
    if (packed < 0) return nullptr;
    if (width == 0 || height == 0 || !IsAcceptableSize(width, height)) return nullptr;
    // An image placed wholly outside the logical screen can never show: it is refused
    // before anything of its size is allocated or decoded. A screen of size 0, which some
    // writers leave, places nothing.
    if (screen_width > 0 && screen_height > 0 && (left >= screen_width || top >= screen_height)) {
        detail::ReportRefused(path, "its image of " + std::to_string(width) + "x" + std::to_string(height) + " at " +
                                        std::to_string(left) + "," + std::to_string(top) + " lies outside its " +
                                        std::to_string(screen_width) + "x" + std::to_string(screen_height) + " screen");
        return nullptr;
    }

    std::array<std::uint32_t, 256> table = global_table;
    int entries = global_entries;
    if (packed & 0x80) {
        table.fill(0);
        entries = 2 << (packed & 7);
        if (!ReadColourTable(file, entries, table)) return nullptr;
    }
    // Indices past the table in use (or with no table at all) give transparent black,
    // like the transparent index.
    for (int i = entries; i < 256; ++i) table[i] = 0;
    if (transparent >= 0) table[transparent] = 0;

    const int minimum_code_size = file.Byte();
    if (minimum_code_size < 0 || minimum_code_size > kMaxMinimumCodeSize) return nullptr;

    auto image = std::make_unique<Image>(static_cast<int>(width), static_cast<int>(height));
    auto decoder = std::make_unique<LzwDecoder>(file, minimum_code_size);
    std::vector<int> rows;
    if (packed & 0x40) {
        rows = InterlacedRows(static_cast<int>(height));
    } else {
        rows.resize(height);
        for (unsigned y = 0; y < height; ++y) rows[y] = static_cast<int>(y);
    }
    // Pixels that decoding never reaches stay zero.
    for (int y : rows) {
        std::uint32_t* target = image->Row(y);
        for (unsigned x = 0; x < width; ++x) {
            const int index = decoder->Next();
            if (index < 0 && decoder->Corrupt()) return nullptr;
            if (index < 0) return image;
            target[x] = table[static_cast<unsigned char>(index)];
        }
    }
    return image;
}

}  // namespace ImageLib

#include "crypt/md5.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kolta::crypt {

namespace {

// The sine table: the integer part of |sin(i + 1)| * 2^32 for each of the 64 steps.
constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
// Each round's four rotations, used in turn.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

std::uint32_t rotate_left(std::uint32_t value, int bits) { return value << bits | value >> (32 - bits); }

std::uint32_t little_endian_word(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void put_little_endian(std::uint32_t value, unsigned char* out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

// The digest computed here: the program needs no cryptography library loaded at its start
// for the few files and ids it hashes.
struct Md5::Impl {
    std::uint32_t state[4] = {};
    std::uint64_t length = 0;  // bytes hashed so far
    unsigned char block[64] = {};
    unsigned char digest[16] = {};

    void start() {
        state[0] = 0x67452301;
        state[1] = 0xefcdab89;
        state[2] = 0x98badcfe;
        state[3] = 0x10325476;
        length = 0;
    }

    void add_block(const unsigned char* bytes) {
        std::uint32_t words[16];
        for (int i = 0; i < 16; ++i) words[i] = little_endian_word(bytes + 4 * i);
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        for (int i = 0; i < 64; ++i) {
            std::uint32_t mixed;
            int word;
            switch (i / 16) {
                case 0:
                    mixed = (b & c) | (~b & d);
                    word = i;
                    break;
                case 1:
                    mixed = (d & b) | (~d & c);
                    word = (5 * i + 1) % 16;
                    break;
                case 2:
                    mixed = b ^ c ^ d;
                    word = (3 * i + 5) % 16;
                    break;
                default:
                    mixed = c ^ (b | ~d);
                    word = (7 * i) % 16;
                    break;
            }
            const std::uint32_t sum = mixed + a + kSines[i] + words[word];
            a = d;
            d = c;
            c = b;
            b += rotate_left(sum, kShifts[i / 16][i % 4]);
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
    }

    void add(const unsigned char* bytes, std::size_t size) {
        std::size_t held = static_cast<std::size_t>(length % 64);
        length += size;
        if (held > 0) {
            const std::size_t taken = std::min(size, 64 - held);
            std::memcpy(block + held, bytes, taken);
            bytes += taken;
            size -= taken;
            held += taken;
            if (held < 64) return;
            add_block(block);
        }
        for (; size >= 64; bytes += 64, size -= 64) add_block(bytes);
        std::memcpy(block, bytes, size);
    }

    void finish() {
        const std::uint64_t bits = length * 8;
        // A one bit, zeros up to 8 bytes short of a block's end, then the length in bits.
        static const unsigned char padding[64] = {0x80};
        const std::size_t held = static_cast<std::size_t>(length % 64);
        add(padding, held < 56 ? 56 - held : 120 - held);
        unsigned char tail[8];
        for (int i = 0; i < 8; ++i) tail[i] = static_cast<unsigned char>(bits >> (8 * i));
        add(tail, 8);
        for (int i = 0; i < 4; ++i) put_little_endian(state[i], digest + 4 * i);
    }
};

Md5::Md5() : Hash(16), impl_(std::make_unique<Impl>()) {}

Md5::~Md5() = default;

void Md5::do_init() { impl_->start(); }

void Md5::do_update(const void* data, std::size_t size) {
    if (size > 0) impl_->add(static_cast<const unsigned char*>(data), size);
}

const unsigned char* Md5::do_finish() {
    impl_->finish();
    return impl_->digest;
}

}  // namespace kolta::crypt

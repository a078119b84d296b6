#include "crypt/md5.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace kolta::crypt {

namespace {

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

constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

std::uint32_t little_endian_word(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

// One 64-byte block into the four chaining words.
void transform(std::uint32_t state[4], const unsigned char* block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) words[i] = little_endian_word(block + i * 4);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        std::uint32_t f;
        int g;
        switch (round) {
            case 0: f = (b & c) | (~b & d); g = i; break;
            case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
            case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
            default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        const std::uint32_t rotated = std::rotl(a + f + kSines[i] + words[g], kShifts[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

struct Md5::Impl {
    std::uint32_t state[4] = {};
    std::uint32_t count[2] = {};  // bits hashed, low word first
    unsigned char buffer[64] = {};
};

Md5::Md5() : Hash(16), impl_(std::make_unique<Impl>()) {}

Md5::~Md5() = default;

void Md5::do_init() {
    impl_->state[0] = 0x67452301;
    impl_->state[1] = 0xefcdab89;
    impl_->state[2] = 0x98badcfe;
    impl_->state[3] = 0x10325476;
    impl_->count[0] = impl_->count[1] = 0;
}

void Md5::do_update(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t held = (impl_->count[0] >> 3) & 63;
    const std::uint64_t bits = (std::uint64_t(impl_->count[1]) << 32 | impl_->count[0]) + std::uint64_t(size) * 8;
    impl_->count[0] = std::uint32_t(bits);
    impl_->count[1] = std::uint32_t(bits >> 32);
    if (held > 0) {
        const std::size_t take = std::min<std::size_t>(64 - held, size);
        std::memcpy(impl_->buffer + held, bytes, take);
        held += take;
        bytes += take;
        size -= take;
        if (held < 64) return;
        transform(impl_->state, impl_->buffer);
    }
    for (; size >= 64; bytes += 64, size -= 64) transform(impl_->state, bytes);
    if (size > 0) std::memcpy(impl_->buffer, bytes, size);
}

const unsigned char* Md5::do_finish() {
    unsigned char length[8];
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<unsigned char>(impl_->count[0] >> (8 * i));
        length[4 + i] = static_cast<unsigned char>(impl_->count[1] >> (8 * i));
    }
    // 0x80, then zeros up to 56 bytes modulo 64, then the bit count.
    static const unsigned char padding[64] = {0x80};
    const std::size_t held = (impl_->count[0] >> 3) & 63;
    do_update(padding, held < 56 ? 56 - held : 120 - held);
    do_update(length, 8);
    // The chaining words are the digest in little-endian byte order.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::uint32_t& word : impl_->state) word = __builtin_bswap32(word);
    }
    impl_->count[0] = impl_->count[1] = 0;
    std::memset(impl_->buffer, 0, sizeof impl_->buffer);
    return reinterpret_cast<const unsigned char*>(impl_->state);
}

}  // namespace kolta::crypt

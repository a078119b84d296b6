#include "framework/paks/pak_unscramble.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "framework/paks/pak_format.h"

namespace Fw::pak_file {
namespace {

// Words, not bytes: an exclusive-or needs no byte lanes, so every vector width has it.
using Block = std::uint64_t __attribute__((vector_size(64)));

// Entries are mostly read once, straight from main memory. The processor's own prefetchers
// stop at every page edge; asking a page ahead keeps the next page's lines on their way.
constexpr std::size_t prefetch_distance = 4096;

// Blocks travel by reference: a vector passed by value would change the calling convention
// between the levels.
inline void unscramble_block(unsigned char* to, const unsigned char* from, const Block& key) {
    Block b;
    std::memcpy(&b, from, sizeof b);
    b ^= key;
    std::memcpy(to, &b, sizeof b);
}

inline void unscramble_block_aligned(unsigned char* to, const unsigned char* from, const Block& key) {
    unscramble_block(static_cast<unsigned char*>(__builtin_assume_aligned(to, sizeof(Block))), from, key);
}

// One body for every level: each level's function below compiles it for its registers.
// Sixty-four bytes a step. The first and the last 64 bytes are written unaligned; the
// steps between them store at 64-byte boundaries of out, so that no store straddles two
// cache lines (the steps overlap the first and last block with the same bytes). Reads
// and prefetches stay within the n bytes.
__attribute__((always_inline)) inline void unscramble_blocks(unsigned char* out, const unsigned char* in,
                                                             std::size_t n) {
    constexpr std::uint64_t word = 0x0101010101010101ull * pak_scramble_byte;
    const Block key = {word, word, word, word, word, word, word, word};
    if (n < sizeof(Block)) {
        for (std::size_t i = 0; i < n; ++i) out[i] = in[i] ^ pak_scramble_byte;
        return;
    }
    unscramble_block(out, in, key);
    std::size_t i = sizeof(Block) - (reinterpret_cast<std::uintptr_t>(out) & (sizeof(Block) - 1));
    for (; i + prefetch_distance + sizeof(Block) <= n; i += sizeof(Block)) {
        __builtin_prefetch(in + i + prefetch_distance);
        unscramble_block_aligned(out + i, in + i, key);
    }
    for (; i + sizeof(Block) <= n; i += sizeof(Block)) unscramble_block_aligned(out + i, in + i, key);
    unscramble_block(out + n - sizeof(Block), in + n - sizeof(Block), key);
}

void unscramble_plain(unsigned char* out, const unsigned char* in, std::size_t n) {
    unscramble_blocks(out, in, n);
}

__attribute__((target("avx2"))) void unscramble_avx2(unsigned char* out, const unsigned char* in,
                                                     std::size_t n) {
    unscramble_blocks(out, in, n);
}

__attribute__((target("avx512f"))) void unscramble_avx512(unsigned char* out, const unsigned char* in,
                                                          std::size_t n) {
    unscramble_blocks(out, in, n);
}

Unscrambler widest() {
    for (UnscrambleLevel level : {UnscrambleLevel::avx512, UnscrambleLevel::avx2}) {
        if (Unscrambler kernel = unscrambler(level)) return kernel;
    }
    return unscramble_plain;
}

}  // namespace

Unscrambler unscrambler(UnscrambleLevel level) {
    __builtin_cpu_init();
    switch (level) {
    case UnscrambleLevel::plain: return unscramble_plain;
    case UnscrambleLevel::avx2: return __builtin_cpu_supports("avx2") ? unscramble_avx2 : nullptr;
    case UnscrambleLevel::avx512: return __builtin_cpu_supports("avx512f") ? unscramble_avx512 : nullptr;
    }
    return nullptr;
}

void unscramble(unsigned char* out, const unsigned char* in, std::size_t n) {
    static const Unscrambler chosen = widest();
    chosen(out, in, n);
}

}  // namespace Fw::pak_file

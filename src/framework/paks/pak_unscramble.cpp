#include "framework/paks/pak_unscramble.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "framework/paks/pak_format.h"

namespace Fw::pak_file {
namespace {

// Words, not bytes: an exclusive-or needs no byte lanes, so every vector width has it.
using Block = std::uint64_t __attribute__((vector_size(64)));

// Entries are mostly read once, straight from main memory. The processor's own prefetchers
// stop at every page edge, so the steps ask for the line a page ahead of them. Asked-for
// lines alone do not set the processor's prefetchers going; one plain read a page ahead at
// the start of every page's worth of steps does, and together they stream the entry about
// a third faster than either.
constexpr std::size_t prefetch_distance = 4096;
constexpr std::size_t steps_per_read_ahead = 4096 / 64;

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
// and prefetches stay within the available bytes.
__attribute__((always_inline)) inline void unscramble_blocks(unsigned char* out, const unsigned char* in,
                                                             std::size_t n, std::size_t available) {
    constexpr std::size_t step = sizeof(Block);
    constexpr std::uint64_t word = 0x0101010101010101ull * pak_scramble_byte;
    const Block key = {word, word, word, word, word, word, word, word};
    if (n < step) {
        for (std::size_t i = 0; i < n; ++i) out[i] = in[i] ^ pak_scramble_byte;
        return;
    }
    unscramble_block(out, in, key);
    std::size_t i = step - (reinterpret_cast<std::uintptr_t>(out) & (step - 1));
    // The steps that end here have their page-ahead line within the available bytes.
    const std::size_t ahead_end =
        available >= prefetch_distance + step ? std::min(n, available - prefetch_distance) : 0;
    while (i + step <= ahead_end) {
        asm volatile("" : : "r"(in[i + prefetch_distance]));
        const std::size_t stop = std::min(i + steps_per_read_ahead * step, ahead_end);
        for (; i + step <= stop; i += step) {
            __builtin_prefetch(in + i + prefetch_distance);
            unscramble_block_aligned(out + i, in + i, key);
        }
    }
    for (; i + step <= n; i += step) unscramble_block_aligned(out + i, in + i, key);
    unscramble_block(out + n - step, in + n - step, key);
}

void unscramble_plain(unsigned char* out, const unsigned char* in, std::size_t n,
                      std::size_t available) {
    unscramble_blocks(out, in, n, available);
}

__attribute__((target("avx2"))) void unscramble_avx2(unsigned char* out, const unsigned char* in,
                                                     std::size_t n, std::size_t available) {
    unscramble_blocks(out, in, n, available);
}

__attribute__((target("avx512f"))) void unscramble_avx512(unsigned char* out, const unsigned char* in,
                                                          std::size_t n, std::size_t available) {
    unscramble_blocks(out, in, n, available);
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

void unscramble(unsigned char* out, const unsigned char* in, std::size_t n, std::size_t available) {
    static const Unscrambler chosen = widest();
    chosen(out, in, n, available);
}

}  // namespace Fw::pak_file

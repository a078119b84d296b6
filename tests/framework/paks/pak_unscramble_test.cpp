#include "framework/paks/pak_unscramble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/paks/pak_format.h"

namespace Fw::pak_file {
namespace {

struct Level {
    const char* name;
    Unscrambler kernel;
};

// Every level this processor runs.
std::vector<Level> levels() {
    std::vector<Level> found;
    const Level all[] = {{"plain", unscrambler(UnscrambleLevel::plain)},
                         {"avx2", unscrambler(UnscrambleLevel::avx2)},
                         {"avx512", unscrambler(UnscrambleLevel::avx512)}};
    for (const Level& level : all) {
        if (level.kernel) found.push_back(level);
    }
    return found;
}

TEST(PakUnscramble, EveryLevelWritesExactlyTheUnscrambledBytes) {
    ASSERT_NE(unscrambler(UnscrambleLevel::plain), nullptr);
    // Sizes around one block, around the read-ahead reach of a page, and several pages;
    // both ends at many cache-line offsets; the entry ending with the read or running on.
    // The input ends where its allocation ends, so that a sanitized build also sees any
    // read past the available bytes.
    const std::size_t sizes[] = {0, 1, 63, 64, 65, 127, 128, 129, 4095, 4159, 4160, 4161, 12365};
    const std::size_t in_offsets[] = {0, 3, 27, 63};
    const std::size_t out_offsets[] = {0, 1, 16, 48, 63};
    const std::size_t more_available[] = {0, 4500};
    constexpr std::size_t guard = 64;
    for (const Level& level : levels()) {
        for (std::size_t n : sizes) {
            for (std::size_t more : more_available) {
                const std::size_t available = n + more;
                for (std::size_t in_offset : in_offsets) {
                    auto in = std::make_unique<unsigned char[]>(in_offset + available);
                    for (std::size_t i = 0; i < available; ++i) {
                        in[in_offset + i] = static_cast<unsigned char>(i * 7 + i / 251);
                    }
                    for (std::size_t out_offset : out_offsets) {
                        const std::size_t size = guard + out_offset + n + guard;
                        auto out = std::make_unique<unsigned char[]>(size);
                        std::fill_n(out.get(), size, 0xA5);
                        unsigned char* to = out.get() + guard + out_offset;
                        level.kernel(to, in.get() + in_offset, n, available);
                        std::size_t wrong = 0;
                        for (std::size_t i = 0; i < n; ++i) wrong += to[i] != (in[in_offset + i] ^ pak_scramble_byte);
                        for (std::size_t i = 0; i < guard + out_offset; ++i) wrong += out[i] != 0xA5;
                        for (std::size_t i = 0; i < guard; ++i) wrong += to[n + i] != 0xA5;
                        EXPECT_EQ(wrong, 0u) << level.name << " n " << n << " available " << available << " in +"
                                             << in_offset << " out +" << out_offset;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace Fw::pak_file

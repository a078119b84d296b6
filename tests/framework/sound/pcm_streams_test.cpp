#include "framework/sound/pcm_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A four-channel module of one pattern whose first row plays a looped square wave on
// the first channel.
std::vector<unsigned char> square_wave_module() {
    std::vector<unsigned char> module(20, 0);
    const int sample_words = 32;
    for (int sample = 0; sample < 31; ++sample) {
        std::vector<unsigned char> header(30, 0);
        if (sample == 0) {
            header[22] = 0;
            header[23] = sample_words;
            header[25] = 64;  // volume
            header[29] = sample_words;  // the loop is the whole sample
        } else {
            header[29] = 1;
        }
        module.insert(module.end(), header.begin(), header.end());
    }
    module.push_back(1);    // orders
    module.push_back(127);  // restart
    module.resize(module.size() + 128, 0);
    module.insert(module.end(), {'M', '.', 'K', '.'});
    std::vector<unsigned char> pattern(64 * 4 * 4, 0);
    const int period = 428;
    pattern[0] = std::uint8_t(period >> 8);
    pattern[1] = std::uint8_t(period & 0xFF);
    pattern[2] = 1 << 4;  // sample 1
    module.insert(module.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < sample_words * 2; ++i) module.push_back(i < sample_words ? 100 : std::uint8_t(-100));
    return module;
}

TEST(ModuleStream, AModulePlaysItsNotesAtTheMixersRate) {
    const std::vector<unsigned char> bytes = square_wave_module();
    const auto stream = Fw::ModuleStream::Open(bytes.data(), bytes.size());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->format().channels, 2);
    EXPECT_EQ(stream->format().samples_per_sec, 44100u);
    std::vector<std::int16_t> samples(2 * 4410);
    ASSERT_EQ(stream->read(samples.data(), 4410), 4410u);
    int loudest = 0;
    for (const std::int16_t sample : samples) loudest = std::max(loudest, std::abs(int(sample)));
    EXPECT_GT(loudest, 1000);
}

TEST(ModuleStream, BytesThatAreNoModuleMakeNoStream) {
    const std::vector<unsigned char> bytes(64, 'x');
    EXPECT_EQ(Fw::ModuleStream::Open(bytes.data(), bytes.size()), nullptr);
    EXPECT_EQ(Fw::ModuleStream::Open(nullptr, 0), nullptr);
}

}  // namespace

#include "platform/sound/sound_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/fakes.h"

namespace {

using namespace platform;

TEST(SoundMixerKernel, MatchesThePlainPathForEveryFormatStepAndGain) {
    struct Case {
        int channels, bits;
        double rate_ratio;
        bool wraps;
        std::int32_t volume, pan;
    };
    const Case cases[] = {
        {1, 8, 1.0, false, 0, 0},       {1, 16, 0.5, false, -600, 2000}, {2, 8, 1.7, true, -1200, -10000},
        {2, 16, 0.37, true, 0, 10000}, {2, 16, 2.26, false, -3000, 0},  {1, 16, 1.0 / 441, true, 0, -500},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << "ch " << c.bits << "bit x" << c.rate_ratio);
        const std::uint32_t frames = 301;
        std::vector<std::uint8_t> data(frames * c.channels * c.bits / 8);
        for (auto& b : data) b = std::uint8_t(random());
        MixSpan span{data.data(), frames, c.channels, c.bits, c.wraps, c.wraps ? 17u : 0u, 0,
                     std::uint64_t(c.rate_ratio * 4294967296.0)};
        voice_gains(c.volume, c.pan, span.gain_left, span.gain_right);
        MixSpan plain = span;
        std::vector<std::int32_t> fast_acc(2000, 5), plain_acc(2000, 5);
        std::uint32_t fast_n = mix_voice(span, frames, fast_acc.data(), 1000);
        std::uint32_t plain_n = mix_voice_plain(plain, frames, plain_acc.data(), 1000);
        EXPECT_EQ(fast_n, plain_n);
        EXPECT_EQ(span.position, plain.position);
        EXPECT_EQ(fast_acc, plain_acc);
    }
}

TEST(SoundMixerKernel, InterpolatesLinearlyBetweenFrames) {
    std::vector<std::int16_t> samples{0, 1000, 2000};
    MixSpan span{reinterpret_cast<const std::uint8_t*>(samples.data()), 3, 1, 16, false, 0, 0, std::uint64_t(1) << 31};
    std::vector<std::int32_t> acc(10, 0);
    EXPECT_EQ(mix_voice(span, 3, acc.data(), 5), 5u);
    EXPECT_EQ((std::vector<std::int32_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000}), acc);
}

TEST(SoundMixerGains, FollowDecibelsAndPan) {
    EXPECT_EQ(gain_from_volume(0), 32768);
    EXPECT_EQ(gain_from_volume(-10000), 0);
    EXPECT_EQ(gain_from_volume(-20000), 0);
    EXPECT_NEAR(gain_from_volume(-600), 32768 * 0.5012, 2);
    std::int32_t left, right;
    voice_gains(0, 10000, left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 32768);
    voice_gains(-600, -600, left, right);
    EXPECT_EQ(left, gain_from_volume(-600));
    EXPECT_EQ(right, gain_from_volume(-1200));
}

TEST(SoundMixerOutput, SaturatesAndScalesByTheMasterVolume) {
    std::vector<std::int32_t> acc{40000, -40000, 1000, -1000};
    std::vector<std::int16_t> out(4);
    saturate_output(acc.data(), out.data(), 4, 32768);
    EXPECT_EQ((std::vector<std::int16_t>{32767, -32768, 1000, -1000}), out);
    saturate_output(acc.data(), out.data(), 4, 16384);
    EXPECT_EQ((std::vector<std::int16_t>{20000, -20000, 500, -500}), out);
}

// A device over the mixer that the test renders by hand.
class ManualDevice : public MixerSoundDevice {
public:
    std::string driver_name() const override { return "manual"; }
    std::string fallback_note() const override { return {}; }
};

std::unique_ptr<SoundBuffer> make_buffer(SoundDevice& device, const std::vector<std::int16_t>& mono, std::uint32_t rate) {
    SoundBufferDesc desc{DSBCAPS_STATIC, std::uint32_t(mono.size() * 2), pcm_format(1, rate, 16)};
    std::unique_ptr<SoundBuffer> buffer;
    EXPECT_EQ(device.create_sound_buffer(desc, buffer), DS_OK);
    LockedRegion region;
    EXPECT_EQ(buffer->lock(0, 0, region, DSBLOCK_ENTIREBUFFER), DS_OK);
    std::memcpy(region.first, mono.data(), region.first_bytes);
    EXPECT_EQ(buffer->unlock(region), DS_OK);
    return buffer;
}

TEST(MixerSoundDevice, SumsVoicesAndStopsOneShotsAtTheirEnd) {
    ManualDevice device;
    auto a = make_buffer(device, std::vector<std::int16_t>(4, 1000), sound_output_rate);
    auto b = make_buffer(device, std::vector<std::int16_t>(8, 30000), sound_output_rate);
    a->play(0);
    b->play(DSBPLAY_LOOPING);
    std::vector<std::int16_t> out(12);
    device.render(out.data(), 6);
    EXPECT_EQ((std::vector<std::int16_t>{31000, 31000, 31000, 31000, 31000, 31000, 31000, 31000, 30000, 30000, 30000, 30000}), out);
    EXPECT_EQ(a->status(), 0u);
    EXPECT_EQ(a->current_position(), 0u);
    EXPECT_EQ(b->status(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    device.render(out.data(), 6);
    EXPECT_EQ(b->current_position(), 4u * 2);
}

TEST(MixerSoundDevice, LoopPointsRepeatTheLoopPartAfterTheIntro) {
    ManualDevice device;
    auto buffer = make_buffer(device, {0, 1, 2, 3, 4, 5, 6, 7}, sound_output_rate);
    EXPECT_EQ(buffer->set_loop_points(8, 4), DSERR_INVALIDPARAM);
    ASSERT_EQ(buffer->set_loop_points(4 * 2, 7 * 2), DS_OK);
    buffer->play(DSBPLAY_LOOPING);
    std::vector<std::int16_t> out(2 * 12);
    device.render(out.data(), 12);
    std::vector<std::int16_t> left;
    for (std::size_t k = 0; k < out.size(); k += 2) left.push_back(out[k]);
    EXPECT_EQ((std::vector<std::int16_t>{0, 1, 2, 3, 4, 5, 6, 4, 5, 6, 4, 5}), left);
}

TEST(MixerSoundDevice, DuplicatesShareSamplesButNotPositionOrVolume) {
    ManualDevice device;
    auto original = make_buffer(device, {100, 200, 300, 400}, sound_output_rate);
    std::unique_ptr<SoundBuffer> copy;
    ASSERT_EQ(device.duplicate_sound_buffer(*original, copy), DS_OK);
    LockedRegion region;
    ASSERT_EQ(original->lock(2, 2, region, 0), DS_OK);
    std::int16_t changed = 7;
    std::memcpy(region.first, &changed, 2);
    original->unlock(region);
    copy->set_volume(-10000);
    original->set_current_position(4);
    original->play(0);
    copy->play(0);
    std::vector<std::int16_t> out(4);
    device.render(out.data(), 2);
    EXPECT_EQ((std::vector<std::int16_t>{300, 300, 400, 400}), out);
    EXPECT_EQ(copy->current_position(), 4u);
    EXPECT_EQ(copy->size(), 8u);
}

TEST(MixerSoundDevice, RefusesWhatDirectSoundRefuses) {
    ManualDevice device;
    std::unique_ptr<SoundBuffer> buffer;
    SoundBufferDesc bad{DSBCAPS_STATIC, 16, pcm_format(3, 44100, 16)};
    EXPECT_EQ(device.create_sound_buffer(bad, buffer), DSERR_BADFORMAT);
    auto ok = make_buffer(device, {1, 2}, 22050);
    LockedRegion region;
    EXPECT_EQ(ok->lock(8, 2, region, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(ok->lock(0, 5, region, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(ok->set_volume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(ok->set_frequency(99), DSERR_INVALIDPARAM);
    EXPECT_EQ(ok->set_frequency(100), DS_OK);
    EXPECT_EQ(ok->frequency(), 100u);
    EXPECT_EQ(ok->set_frequency(0), DS_OK);
    EXPECT_EQ(ok->frequency(), 22050u);
    SoundBufferDesc primary{DSBCAPS_PRIMARYBUFFER, 0, {}};
    ASSERT_EQ(device.create_sound_buffer(primary, buffer), DS_OK);
    EXPECT_EQ(buffer->set_format(pcm_format(2, 44100, 16)), DS_OK);
    EXPECT_EQ(buffer->format().avg_bytes_per_sec, 176400u);
}

// Counts up from 0 in steps of 10, for length frames.
class RampStream : public PcmStream {
public:
    explicit RampStream(std::uint32_t length) : length_(length) {}
    WaveFormat format() const override { return pcm_format(1, sound_output_rate, 16); }
    std::uint32_t read(std::int16_t* out, std::uint32_t frames) override {
        std::uint32_t n = 0;
        for (; n < frames && at_ < length_; ++n, ++at_) out[n] = std::int16_t(at_ * 10);
        return n;
    }
    bool seek(std::uint64_t frame) override {
        at_ = std::uint32_t(frame);
        return frame <= length_;
    }

private:
    std::uint32_t length_;
    std::uint32_t at_ = 0;
};

TEST(MixerSoundDevice, StreamsPlayAcrossTheirWindowAndLoop) {
    ManualDevice device;
    std::unique_ptr<SoundBuffer> stream;
    ASSERT_EQ(device.create_stream_buffer(std::make_unique<RampStream>(3000), stream), DS_OK);
    LockedRegion region;
    EXPECT_EQ(stream->lock(0, 2, region, 0), DSERR_INVALIDCALL);
    stream->play(DSBPLAY_LOOPING);
    std::vector<std::int16_t> out(2 * 7000);
    device.render(out.data(), 7000);
    for (std::uint32_t k = 0; k < 7000; ++k) ASSERT_EQ(out[2 * k], std::int16_t((k % 3000) * 10)) << k;
    EXPECT_EQ(stream->current_position(), 1000u * 2);
    stream->set_current_position(2000 * 2);
    device.render(out.data(), 1);
    EXPECT_EQ(out[0], 20000);
}

TEST(MixerSoundDevice, AnEmptyLoopingStreamStopsInsteadOfSpinning) {
    ManualDevice device;
    std::unique_ptr<SoundBuffer> stream;
    ASSERT_EQ(device.create_stream_buffer(std::make_unique<RampStream>(0), stream), DS_OK);
    stream->play(DSBPLAY_LOOPING);
    std::vector<std::int16_t> out(8, 1);
    device.render(out.data(), 4);
    EXPECT_EQ(stream->status(), 0u);
    EXPECT_EQ(out, std::vector<std::int16_t>(8, 0));
}

TEST(SilentSoundDevice, AdvancesVoicesByItsClock) {
    platform_test::FakeClock clock;
    auto device = create_silent_sound_device(clock);
    EXPECT_EQ(device->driver_name(), "silent");
    auto buffer = make_buffer(*device, std::vector<std::int16_t>(44100), 44100);
    buffer->set_frequency(22050);
    buffer->play(0);
    clock.now += 1000;
    EXPECT_EQ(buffer->status(), DSBSTATUS_PLAYING);
    EXPECT_EQ(buffer->current_position(), 22050u * 2);
    clock.now += 1001;
    EXPECT_EQ(buffer->status(), 0u);
}

TEST(WaveOutVolume, IsAnInProcessValueThatScalesTheOutput) {
    ManualDevice device;
    auto buffer = make_buffer(device, {10000}, sound_output_rate);
    set_wave_out_volume(32768);
    buffer->play(0);
    std::vector<std::int16_t> out(2);
    device.render(out.data(), 1);
    set_wave_out_volume(70000);
    EXPECT_EQ(wave_out_volume(), 65535u);
    EXPECT_NEAR(out[0], 5000, 1);
}

}  // namespace

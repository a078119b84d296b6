#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "platform/sdl/sdl_sound_device.h"
#include "platform/sound/sound_device.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

// Plays a second of silence and waits until the device has mixed some of it.
bool renders(SoundDevice& device) {
    SoundBufferDesc desc{DSBCAPS_STATIC, 44100 * 2, pcm_format(1, 44100, 16)};
    std::unique_ptr<SoundBuffer> buffer;
    if (device.create_sound_buffer(desc, buffer) != DS_OK || buffer->play(0) != DS_OK) return false;
    auto until = std::chrono::steady_clock::now() + 10s;
    while (buffer->current_position() == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(10ms);
    }
    return buffer->current_position() > 0;
}

TEST(SdlSoundDevice, RunsOnTheDummyDriverAndIsSharedWhileHeld) {
    auto device = open_sound_device();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->driver_name(), "sdl:dummy");
    EXPECT_NE(device->fallback_note(), "");
    EXPECT_EQ(open_sound_device(), device);
    EXPECT_TRUE(renders(*device));
}

// SDL chooses the driver itself, as on a player's machine; where that opens no device
// (a box without sound), the device falls back to the dummy driver.
class SdlSoundFallback : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) wanted_ = driver;
        unsetenv("SDL_AUDIODRIVER");
    }
    void TearDown() override {
        set_sdl_sound_fallback_hook({});
        if (!wanted_.empty()) setenv("SDL_AUDIODRIVER", wanted_.c_str(), 1);
    }
    std::string wanted_;
};

TEST_F(SdlSoundFallback, OpenReturnsBeforeTheDummyDriverStartsAndRendersOnceItHas) {
    std::promise<void> returned;
    std::shared_future<void> open_returned = returned.get_future().share();
    // 1: the fall-back waited for open to return; 2: open did not return within the wait.
    std::atomic<int> seen{0};
    set_sdl_sound_fallback_hook([&] { seen = open_returned.wait_for(20s) == std::future_status::ready ? 1 : 2; });
    auto device = open_sdl_sound_device();
    returned.set_value();
    ASSERT_NE(device, nullptr);
    if (device->fallback_note().empty()) GTEST_SKIP() << "a real audio device opened: " << device->driver_name();
    EXPECT_EQ(device->driver_name(), "sdl:dummy");
    EXPECT_EQ(device->fallback_note().rfind("no audio device (", 0), 0u) << device->fallback_note();
    EXPECT_TRUE(renders(*device));
    EXPECT_EQ(seen, 1);
    device.reset();
}

TEST_F(SdlSoundFallback, ClosingBeforeTheFallBackEndsWaitsForItAndOpensAgain) {
    std::atomic<bool> held{false};
    set_sdl_sound_fallback_hook([&] {
        held = true;
        std::this_thread::sleep_for(200ms);
    });
    auto device = open_sdl_sound_device();
    ASSERT_NE(device, nullptr);
    if (device->fallback_note().empty()) GTEST_SKIP() << "a real audio device opened: " << device->driver_name();
    device.reset();
    EXPECT_TRUE(held);
    set_sdl_sound_fallback_hook({});
    device = open_sdl_sound_device();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->driver_name(), "sdl:dummy");
    EXPECT_TRUE(renders(*device));
}

}  // namespace

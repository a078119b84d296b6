#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/sound/sound_device.h"

namespace {

using namespace platform;

TEST(SdlSoundDevice, RunsOnTheDummyDriverAndIsSharedWhileHeld) {
    auto device = open_sound_device();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->driver_name(), "sdl:dummy");
    EXPECT_NE(device->fallback_note(), "");
    EXPECT_EQ(open_sound_device(), device);

    SoundBufferDesc desc{DSBCAPS_STATIC, 44100 * 2, pcm_format(1, 44100, 16)};
    std::unique_ptr<SoundBuffer> buffer;
    ASSERT_EQ(device->create_sound_buffer(desc, buffer), DS_OK);
    ASSERT_EQ(buffer->play(0), DS_OK);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (buffer->current_position() == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(buffer->current_position(), 0u);
}

}  // namespace

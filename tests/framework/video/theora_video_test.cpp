#include "framework/video/theora_video.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "framework/sound/fakes.h"
#include "kolta/exception.h"

namespace {

using sound_fakes::TempFolder;

// frames frames at 25 per second, frame f flat at luma 16 + 25 f; false without the
// Debian encoder.
bool stepped_clip(const std::string& path, int frames) {
    sound_fakes::write_flat_y4m(path + ".y4m", frames, [](int f) { return 16 + 25 * f; });
    return sound_fakes::run_quietly("theora_encoder_example -v 10 -o " + path + " " + path + ".y4m");
}

// Waits (a few seconds at most) for the worker to fill half of the precache.
bool wait_ready(Fw::TheoraVideoImage& video) {
    for (int k = 0; k < 500 && video.GetClip(); ++k) {
        if (video.GetClip()->ready_frames() * 2 >= video.GetClip()->precached_frames()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int grey(const Fw::TheoraVideoImage& video) { return int(const_cast<Fw::TheoraVideoImage&>(video).GetBits()[64 * 24 + 32] & 255); }

TEST(TheoraVideo, AnEncodedClipPlaysItsFramesInOrder) {
    TempFolder folder;
    const std::string clip = folder.path("steps.ogv");
    if (!stepped_clip(clip, 8)) GTEST_SKIP() << "theora_encoder_example is not installed";
    Fw::TheoraVideoImage video;
    video.OpenVideo(clip);
    ASSERT_NE(video.GetClip(), nullptr);
    EXPECT_EQ(video.GetWidth(), 64);
    ASSERT_TRUE(wait_ready(video));
    int previous = -1;
    for (int f = 0; f < 8; ++f) {
        // Half a frame into frame f.
        video.SetTime(0.04f * f + 0.02f);
        for (int k = 0; k < 200 && grey(video) <= previous; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            video.SetTime(video.GetTime() + 1e-6f);
        }
        const int expected = std::min(255, int(std::lround((25 * f) * 255.0 / 219.0)));
        EXPECT_NEAR(grey(video), expected, 6) << f;
        EXPECT_GT(grey(video), previous) << f;
        previous = grey(video);
    }
    // A time near the start opens the clip again.
    const int opened = video.GetOpenCount();
    video.SetTime(0.005f);
    EXPECT_EQ(video.GetOpenCount(), opened + 1);
}

TEST(TheoraVideo, AMissingFileCannotBeOpened) {
    Fw::TheoraVideoImage video;
    try {
        video.OpenVideo("no/such.ogv");
        ADD_FAILURE();
    } catch (const kolta::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Can't open video file: no/such.ogv");
    }
    EXPECT_EQ(video.GetClip(), nullptr);
    video.SetTime(1.0f);
    video.UpdateVideo();
}

}  // namespace

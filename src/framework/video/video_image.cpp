#include "framework/video/video_image.h"

namespace Fw {

namespace {
std::atomic<int> g_video_decode_ms{0};
}

VideoImage::VideoImage() { SetAlphaFlags(false, false); }

VideoImage::~VideoImage() = default;

void VideoImage::SetTime(float seconds) {
    if (seconds == time_) return;
    previous_time_ = time_;
    time_ = seconds;
    TimeChanged(previous_time_);
}

bool IsAffordableVideoSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxVideoSide && height <= kMaxVideoSide && width * height <= kMaxVideoPixels;
}

void AddVideoDecodeTime(int milliseconds) { g_video_decode_ms.fetch_add(milliseconds); }
int TakeVideoDecodeTime() { return g_video_decode_ms.exchange(0); }

}  // namespace Fw

#pragma once
// Video images: software images whose pixels are the current frame of a video. The owner
// sets the video time (and, with a clock of its own, calls UpdateVideo); the image decodes
// up to that time and copies the frame into its pixels. Fw::VP8VideoImage plays IVF
// files (vp8_video.h), Fw::TheoraVideoImage Ogg Theora files (theora_video.h); both read
// through the pak interface. Failures to open are kolta::Exception with a text.
#include <atomic>
#include <cstdint>
#include <string>

#include "framework/images/memory_image.h"

namespace Fw {

class VideoImage : public MemoryImage {
public:
    VideoImage();
    ~VideoImage() override;

    virtual float GetDuration() = 0;
    virtual void OpenVideo(const std::string& file_name) = 0;
    virtual void CloseVideo() = 0;
    virtual void TimeChanged(float previous_time) = 0;
    virtual void UpdateVideo() = 0;
    // 0 stop, 1 play once, 2 pause, 3 play looping (Theora only).
    virtual void SetPlayState(int command) {}

    // A different time moves the video there (TimeChanged with the previous time).
    void SetTime(float seconds);
    float GetTime() const { return time_; }
    // 1 plays once (0 once the end is reached), 3 loops.
    void SetPlayMode(int mode) { play_mode_ = mode; }
    int GetPlayMode() const { return play_mode_; }
    void SetAlphaOnly(bool alpha_only) { alpha_only_ = alpha_only; }
    bool IsAlphaOnly() const { return alpha_only_; }

protected:
    float time_ = 0.0f;
    float previous_time_ = 0.0f;
    int play_mode_ = 1;
    bool alpha_only_ = false;
};

// The largest video picture or decoded frame either reader accepts. Decoders allocate
// from the header's sizes before any frame is read, and every frame is converted at the
// picture's size: a damaged or hostile header must not ask for gigabytes.
constexpr std::int64_t kMaxVideoSide = 16383;
constexpr std::int64_t kMaxVideoPixels = 4096 * 4096;
// Whether width x height lies within those bounds (and neither is 0).
bool IsAffordableVideoSize(std::int64_t width, std::int64_t height);

// Milliseconds spent decoding video since the application last reset the counter (once
// per frame; its statistics show the largest value).
void AddVideoDecodeTime(int milliseconds);
int TakeVideoDecodeTime();

}  // namespace Fw

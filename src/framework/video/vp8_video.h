#pragma once
// VP8 video in IVF files, decoded with libvpx: a stream per file, and the video image
// that plays a colour stream with an optional alpha stream from the file of the same
// name with "_" in front of its last component.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/video/video_image.h"

struct PakFile;
struct vpx_image;

namespace Fw {

// The 32-byte IVF header as the streams use it.
struct IvfHeader {
    std::uint16_t version = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint32_t rate = 0;
    std::uint32_t scale = 0;
    std::uint32_t frame_count = 0;
};

// False when the bytes are not an IVF header (wrong signature, a rate or scale of 0,
// which would give no frame duration, or a picture size that IsAffordableVideoSize refuses).
bool ParseIvfHeader(const unsigned char* bytes, std::size_t size, IvfHeader& header);
// Frame duration from rate and scale: a rate of 1000 or more means 30 per second; an odd
// rate doubles the scale, an even rate is halved.
float IvfFrameDuration(std::uint32_t rate, std::uint32_t scale);

class VideoStream {
public:
    virtual ~VideoStream() = default;
    virtual void OpenStream(const std::string& file_name) = 0;
    virtual void CloseStream() = 0;
    virtual float GetStreamDuration() = 0;
    virtual float GetFrameDuration() = 0;
    // True when a frame was read and handed to the decoder.
    virtual bool ReadFrame() = 0;
    // True when a decoded picture was copied into the image.
    virtual bool CopyFrame(MemoryImage* image) = 0;
    virtual int GetFrameWidth() = 0;
    virtual int GetFrameHeight() = 0;
};

class VP8Stream : public VideoStream {
public:
    // Opens the file; throws kolta::Exception when it is no IVF file or no decoder starts.
    explicit VP8Stream(const std::string& file_name);
    ~VP8Stream() override;
    VP8Stream(const VP8Stream&) = delete;
    VP8Stream& operator=(const VP8Stream&) = delete;

    void OpenStream(const std::string& file_name) override;
    void CloseStream() override;
    float GetStreamDuration() override { return duration_; }
    float GetFrameDuration() override { return frame_duration_; }
    bool ReadFrame() override;
    bool CopyFrame(MemoryImage* image) override;
    int GetFrameWidth() override { return width_; }
    int GetFrameHeight() override { return height_; }

    void SetAlphaCopy(bool alpha_copy) { alpha_copy_ = alpha_copy; }

private:
    struct Decoder;
    void CloseFile();
    bool ReadHeader(IvfHeader& header);

    bool alpha_copy_ = false;
    std::unique_ptr<Decoder> decoder_;
    PakFile* file_ = nullptr;
    std::uint32_t file_size_ = 0;
    std::vector<unsigned char> frame_;
    float duration_ = 0.0f;
    float frame_duration_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    std::string file_name_;
};

class VP8VideoImage : public VideoImage {
public:
    VP8VideoImage();
    ~VP8VideoImage() override;

    float GetDuration() override { return duration_; }
    void OpenVideo(const std::string& file_name) override;
    void CloseVideo() override;
    void TimeChanged(float previous_time) override;
    void UpdateVideo() override;

    // BT.601 video-range YUV to the first three bytes (blue, green, red) of each pixel, or
    // only to the alpha byte (from the blue value); the picture must match the image's size.
    static void copy_to_texture(const vpx_image* picture, MemoryImage* image);
    static void copy_to_texture_alpha_mode(const vpx_image* picture, MemoryImage* image);

    int GetFramesRead() const { return frames_read_; }
    int GetLastCopiedFrame() const { return last_copied_; }
    float GetPosition() const { return position_; }
    bool HasAlphaStream() const { return alpha_ != nullptr; }

private:
    void Reopen();
    void do_update();

    std::unique_ptr<VP8Stream> color_;
    std::unique_ptr<VP8Stream> alpha_;
    std::string file_name_;
    int width_ = 0;
    int height_ = 0;
    int frames_read_ = 0;
    float position_ = 0.0f;
    float last_update_ = 0.0f;
    float duration_ = 0.0f;
    float frame_duration_ = 0.0f;
    int last_copied_ = -1;
};

// The BT.601 conversion of one luma and chroma triple, as the tables compute it
// (0xFFRRGGBB).
std::uint32_t Bt601ToRgb(int y, int u, int v);

}  // namespace Fw

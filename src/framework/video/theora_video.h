#pragma once
// Ogg Theora video through our playback kit: the image takes the clip's due frame on its
// own thread while the kit's worker decodes ahead.
#include <memory>
#include <string>

#include "framework/video/theora_kit.h"
#include "framework/video/video_image.h"

struct PakFile;

namespace Fw {

// A file read through the pak interface (or the disk) for the kit.
class PakTheoraFileDataSource : public TheoraDataSource {
public:
    // Throws kolta::Exception "Can't open video file: " and the name when it cannot open.
    explicit PakTheoraFileDataSource(const std::string& file_name);
    ~PakTheoraFileDataSource() override;
    int read(void* buffer, int bytes) override;
    std::string repr() override { return file_name_; }
    void seek(std::uint64_t position) override;
    std::uint64_t size() override { return length_; }
    std::uint64_t tell() override;

private:
    PakFile* file_ = nullptr;
    std::string file_name_;
    std::uint64_t length_ = 0;
};

class TheoraVideoImage : public VideoImage {
public:
    TheoraVideoImage();
    ~TheoraVideoImage() override;

    float GetDuration() override { return clip_ ? clip_->duration() : 0.0f; }
    void OpenVideo(const std::string& file_name) override;
    void CloseVideo() override;
    void TimeChanged(float previous_time) override;
    void UpdateVideo() override;
    void SetPlayState(int command) override;

    TheoraVideoClip* GetClip() const { return clip_; }
    bool IsReady() const { return ready_; }
    // Times the file was opened (a jump back to the start opens it again).
    int GetOpenCount() const { return open_count_; }

private:
    // Ready once the clip holds half of its precached frames.
    bool CheckReady();
    void CopyFrame();

    float applied_time_ = 0.0f;
    bool ready_ = false;
    TheoraVideoClip* clip_ = nullptr;
    TheoraVideoManager* manager_ = nullptr;
    std::unique_ptr<TheoraVideoManager> own_manager_;
    std::string file_name_;
    int open_count_ = 0;
};

}  // namespace Fw

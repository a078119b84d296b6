#include "framework/video/theora_video.h"

#include <cstring>

#include "framework/paks/pak_files.h"
#include "kolta/exception.h"

namespace Fw {

PakTheoraFileDataSource::PakTheoraFileDataSource(const std::string& file_name) : file_name_(file_name) {
    file_ = pak_fopen(file_name, "rb");
    if (!file_) kolta::throw_exception(("Can't open video file: " + file_name).c_str());
    pak_fseek(file_, 0, 2);
    const long end = pak_ftell(file_);
    length_ = end > 0 ? std::uint64_t(end) : 0;
    pak_fseek(file_, 0, 0);
}

PakTheoraFileDataSource::~PakTheoraFileDataSource() {
    if (file_) pak_fclose(file_);
}

int PakTheoraFileDataSource::read(void* buffer, int bytes) {
    return bytes > 0 ? int(pak_fread(buffer, 1, std::size_t(bytes), file_)) : 0;
}

void PakTheoraFileDataSource::seek(std::uint64_t position) {
    pak_fseek(file_, std::int32_t(std::min<std::uint64_t>(position, length_)), 0);
}

std::uint64_t PakTheoraFileDataSource::tell() {
    const long at = pak_ftell(file_);
    return at > 0 ? std::uint64_t(at) : 0;
}

TheoraVideoImage::TheoraVideoImage() = default;

TheoraVideoImage::~TheoraVideoImage() { CloseVideo(); }

void TheoraVideoImage::OpenVideo(const std::string& file_name) {
    file_name_ = file_name;
    ready_ = false;
    if (TheoraVideoManager* shared = TheoraVideoManager::instance(); shared && shared != own_manager_.get()) {
        manager_ = shared;
    } else if (!manager_) {
        own_manager_ = std::make_unique<TheoraVideoManager>(1);
        manager_ = own_manager_.get();
    }
    auto source = std::make_unique<PakTheoraFileDataSource>(file_name);
    ++open_count_;
    clip_ = manager_->create_video_clip(std::move(source), TH_OUTPUT_ARGB, 0, 0);
    if (!clip_) return;
    if (play_mode_ == 3) clip_->set_auto_restart(true);
    Create(clip_->width(), clip_->height());
}

void TheoraVideoImage::CloseVideo() {
    if (clip_ && manager_) manager_->destroy_video_clip(clip_);
    clip_ = nullptr;
}

bool TheoraVideoImage::CheckReady() {
    if (!clip_) return false;
    if (!ready_ && clip_->ready_frames() * 2 >= clip_->precached_frames()) ready_ = true;
    return ready_;
}

void TheoraVideoImage::TimeChanged(float previous_time) {
    if (!CheckReady()) return;
    const float t = time_;
    if (t == applied_time_) return;
    if (t > applied_time_) {
        const float jump = float(clip_->fps_numerator()) * float(clip_->precached_frames()) / 1000.0f;
        if (t - applied_time_ > jump) clip_->seek(t);
        const float d = t - applied_time_;
        applied_time_ = t;
        clip_->update(d);
    } else {
        if (t <= 0.01f) {
            CloseVideo();
            OpenVideo(file_name_);
            if (!clip_) return;
            ready_ = true;
        }
        clip_->seek(t);
        applied_time_ = t;
        clip_->update(0.0f);
    }
    CopyFrame();
}

void TheoraVideoImage::UpdateVideo() {
    if (CheckReady() && time_ != applied_time_) TimeChanged(applied_time_);
}

void TheoraVideoImage::CopyFrame() {
    if (!clip_) return;
    clip_->set_output_mode(alpha_only_ ? TH_OUTPUT_ALPHA_FROM_BLUE : TH_OUTPUT_ARGB);
    TheoraVideoFrame* frame = clip_->next_frame();
    const int width = GetWidth(), height = GetHeight();
    Image::Lock lock(this, Rect{0, 0, width, height}, 0);
    if (frame && lock.mBits && frame->pixels.size() == std::size_t(width) * std::size_t(height) * 4) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(reinterpret_cast<unsigned char*>(lock.mBits) + std::ptrdiff_t(y) * lock.mPitch,
                        frame->pixels.data() + std::size_t(y) * std::size_t(width) * 4, std::size_t(width) * 4);
        }
        clip_->pop_frame();
    }
}

void TheoraVideoImage::SetPlayState(int command) {
    if (!clip_) return;
    switch (command) {
    case 0:
        clip_->timer().pause();
        clip_->seek(0.0f);
        break;
    case 1:
        clip_->set_auto_restart(false);
        clip_->timer().play();
        break;
    case 2: clip_->timer().pause(); break;
    case 3:
        clip_->set_auto_restart(true);
        clip_->timer().play();
        break;
    default: break;
    }
}

}  // namespace Fw

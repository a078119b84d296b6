#include "framework/video/vp8_video.h"

#include "framework/video/vpx_library.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "framework/paks/pak_files.h"
#include "framework/video/yuv_tables.h"
#include "kolta/exception.h"
#include "kolta/profiler.h"

namespace Fw {

namespace {

std::uint32_t Le32(const unsigned char* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

[[noreturn]] void NotIvf(const std::string& file_name) { kolta::throw_exception((file_name + " is not an IVF file.").c_str()); }

// The picture's planes, when the picture is an 8-bit 4:2:0 one of the image's size.
bool MatchingPicture(const vpx_image* picture, MemoryImage* image) {
    return picture && image && image->GetBits() && picture->fmt == VPX_IMG_FMT_I420 && int(picture->d_w) == image->GetWidth() &&
           int(picture->d_h) == image->GetHeight();
}

void CopyPicture(const vpx_image* picture, MemoryImage* image, bool alpha) {
    // A picture of another size (a damaged file, an alpha video made apart) is not copied.
    if (!MatchingPicture(picture, image)) return;
    const int width = int(picture->d_w), height = int(picture->d_h);
    Image::Lock lock(image, Rect{0, 0, width, height}, 0);
    if (!lock.mBits) return;
    YuvPlanes planes{picture->planes[0], picture->stride[0], picture->planes[1], picture->stride[1],
                     picture->planes[2], picture->stride[2], width, height};
    ConvertYuvToPixels(planes, reinterpret_cast<unsigned char*>(lock.mBits), lock.mPitch, alpha);
}

}  // namespace

bool ParseIvfHeader(const unsigned char* bytes, std::size_t size, IvfHeader& header) {
    if (size < 32 || std::memcmp(bytes, "DKIF", 4) != 0) return false;
    header.version = Le16(bytes + 4);
    header.width = Le16(bytes + 12);
    header.height = Le16(bytes + 14);
    header.rate = Le32(bytes + 16);
    header.scale = Le32(bytes + 20);
    header.frame_count = Le32(bytes + 24);
    return header.rate != 0 && header.scale != 0 && IsAffordableVideoSize(header.width, header.height);
}

float IvfFrameDuration(std::uint32_t rate, std::uint32_t scale) {
    if (rate >= 1000) {
        rate = 30;
        scale = 1;
    } else if (rate % 2 == 1) {
        scale *= 2;
    } else {
        rate /= 2;
    }
    return float(scale) / float(rate);
}

struct VP8Stream::Decoder {
    vpx_codec_ctx_t context{};
    vpx_codec_iter_t iterator = nullptr;
    ~Decoder() { kolta::vpx::destroy(&context); }
};

VP8Stream::VP8Stream(const std::string& file_name) { OpenStream(file_name); }

VP8Stream::~VP8Stream() { CloseStream(); }

void VP8Stream::CloseFile() {
    if (file_) pak_fclose(file_);
    file_ = nullptr;
}

bool VP8Stream::ReadHeader(IvfHeader& header) {
    file_ = pak_fopen(file_name_, "rb");
    if (!file_) return false;
    pak_fseek(file_, 0, 2);
    long end = pak_ftell(file_);
    file_size_ = end > 0 ? std::uint32_t(end) : 0;
    pak_fseek(file_, 0, 0);
    unsigned char bytes[32];
    return pak_fread(bytes, 1, 32, file_) == 32 && ParseIvfHeader(bytes, 32, header);
}

void VP8Stream::OpenStream(const std::string& file_name) {
    CloseFile();
    file_name_ = file_name;
    IvfHeader header;
    // A throwing constructor runs no destructor: the file is closed before any throw.
    if (!ReadHeader(header)) {
        CloseFile();
        NotIvf(file_name);
    }
    if (header.version != 0) std::fprintf(stderr, "Error: Unrecognized IVF version! This file may not decode properly.\n");
    width_ = header.width;
    height_ = header.height;
    frame_duration_ = IvfFrameDuration(header.rate, header.scale);
    duration_ = frame_duration_ * float(header.frame_count);
    if (duration_ == 0.0f) {
        std::uint32_t count = 0;
        unsigned char record[12];
        while (pak_fread(record, 1, 12, file_) == 12) {
            const std::uint32_t size = Le32(record);
            const long at = pak_ftell(file_);
            if (at < 0 || size > file_size_ - std::min<std::uint32_t>(file_size_, std::uint32_t(at))) break;
            pak_fseek(file_, std::int32_t(size), 1);
            ++count;
        }
        duration_ = frame_duration_ * float(count);
        CloseFile();
        if (!ReadHeader(header)) {
            CloseFile();
            NotIvf(file_name);
        }
    }
    decoder_.reset();
    auto decoder = std::make_unique<Decoder>();
    if (kolta::vpx::dec_init_ver(&decoder->context, kolta::vpx::vp8_dx(), nullptr, 0, VPX_DECODER_ABI_VERSION) !=
        VPX_CODEC_OK) {
        CloseFile();
        kolta::throw_exception("Failed to initialize decoder");
    }
    decoder_ = std::move(decoder);
    YuvTables();
}

void VP8Stream::CloseStream() {
    CloseFile();
    decoder_.reset();
}

bool VP8Stream::ReadFrame() {
    if (!file_ || !decoder_) return false;
    unsigned char record[12];
    if (pak_fread(record, 1, 12, file_) != 12) return false;
    const std::uint32_t size = Le32(record);
    // A record longer than the rest of the file is the end of it.
    const long at = pak_ftell(file_);
    if (at < 0 || size > file_size_ - std::min<std::uint32_t>(file_size_, std::uint32_t(at))) return false;
    if (frame_.size() < size) frame_.resize(size);
    if (pak_fread(frame_.data(), 1, size, file_) != size) return false;
    // A key frame of another size than the file's would never be copied, and a damaged
    // one may claim a picture of gigabytes: it is counted but not decoded.
    const unsigned char* f = frame_.data();
    const bool key_frame = size >= 10 && (f[0] & 1) == 0 && f[3] == 0x9D && f[4] == 0x01 && f[5] == 0x2A;
    if (key_frame && ((Le16(f + 6) & 0x3FFF) != width_ || (Le16(f + 8) & 0x3FFF) != height_)) return true;
    kolta::vpx::decode(&decoder_->context, frame_.data(), size, nullptr, 1);
    return true;
}

bool VP8Stream::CopyFrame(MemoryImage* image) {
    if (!decoder_) return false;
    decoder_->iterator = nullptr;
    vpx_image_t* picture = kolta::vpx::get_frame(&decoder_->context, &decoder_->iterator);
    if (!picture) return false;
    if (alpha_copy_) {
        VP8VideoImage::copy_to_texture_alpha_mode(picture, image);
    } else {
        VP8VideoImage::copy_to_texture(picture, image);
    }
    return true;
}

VP8VideoImage::VP8VideoImage() = default;
VP8VideoImage::~VP8VideoImage() = default;

void VP8VideoImage::copy_to_texture(const vpx_image* picture, MemoryImage* image) {
    kolta::ProfileBlock scope("VP8VideoImage::copy_to_texture");
    CopyPicture(picture, image, false);
}

void VP8VideoImage::copy_to_texture_alpha_mode(const vpx_image* picture, MemoryImage* image) {
    kolta::ProfileBlock scope("VP8VideoImage::copy_to_texture_alpha_mode");
    CopyPicture(picture, image, true);
}

void VP8VideoImage::OpenVideo(const std::string& file_name) {
    file_name_ = file_name;
    VP8Stream* main = nullptr;
    if (alpha_only_) {
        alpha_ = std::make_unique<VP8Stream>(file_name);
        main = alpha_.get();
    } else {
        color_ = std::make_unique<VP8Stream>(file_name);
        main = color_.get();
        const std::size_t slash = file_name.find_last_of("/\\");
        const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
        const std::string alpha_file = file_name.substr(0, at) + "_" + file_name.substr(at);
        if (pak_exists(alpha_file)) alpha_ = std::make_unique<VP8Stream>(alpha_file);
    }
    width_ = main->GetFrameWidth();
    height_ = main->GetFrameHeight();
    duration_ = main->GetStreamDuration();
    frame_duration_ = main->GetFrameDuration();
    if (alpha_) alpha_->SetAlphaCopy(true);
    Create(width_, height_);
    FillRect(Rect{0, 0, width_, height_}, Color{255, 255, 255, 255}, 0);
    last_copied_ = -1;
}

void VP8VideoImage::CloseVideo() {
    if (color_) color_->CloseStream();
    if (alpha_) alpha_->CloseStream();
    color_.reset();
    alpha_.reset();
    frames_read_ = 0;
}

void VP8VideoImage::Reopen() {
    const bool had_alpha = alpha_ != nullptr;
    const std::string color_file = file_name_;
    CloseVideo();
    if (alpha_only_) {
        alpha_ = std::make_unique<VP8Stream>(color_file);
    } else {
        color_ = std::make_unique<VP8Stream>(color_file);
        if (had_alpha) {
            const std::size_t slash = color_file.find_last_of("/\\");
            const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
            alpha_ = std::make_unique<VP8Stream>(color_file.substr(0, at) + "_" + color_file.substr(at));
        }
    }
    if (alpha_) alpha_->SetAlphaCopy(true);
    last_copied_ = -1;
}

void VP8VideoImage::do_update() {
    kolta::ProfileBlock scope("VP8VideoImage::do_update");
    if (frame_duration_ <= 0.0f) return;
    bool reopened = false;
    while (float(frames_read_) * frame_duration_ <= position_) {
        const bool behind = float(frames_read_ + 1) * frame_duration_ < position_;
        const auto start = std::chrono::steady_clock::now();
        const bool color_ok = !color_ || color_->ReadFrame();
        const bool alpha_ok = !alpha_ || alpha_->ReadFrame();
        if (!behind) {
            auto spent = std::chrono::steady_clock::now() - start;
            AddVideoDecodeTime(int(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count()));
        }
        if (color_ok && alpha_ok) {
            ++frames_read_;
            reopened = false;
            continue;
        }
        if (play_mode_ == 1) play_mode_ = 0;
        if (play_mode_ == 3) {
            // A file that yields no frame right after reopening would loop for ever.
            if (reopened) {
                play_mode_ = 0;
                break;
            }
            Reopen();
            reopened = true;
            position_ = 0.0f;
            last_update_ = time_;
        }
        if (position_ > 0.0f) break;
    }
    if (frames_read_ != last_copied_) {
        if (color_) color_->CopyFrame(this);
        if (alpha_) alpha_->CopyFrame(this);
        last_copied_ = frames_read_;
    }
}

void VP8VideoImage::TimeChanged(float previous_time) {
    const float d = time_ - previous_time;
    if (d == 0.0f) return;
    const float moved = position_ + d;
    if (moved < 0.0f) {
        Reopen();
        position_ = time_;
        last_update_ = 0.0f;
    } else if (moved >= position_) {
        position_ = moved;
    } else {
        Reopen();
        position_ = moved;
        last_update_ = time_;
    }
    do_update();
}

void VP8VideoImage::UpdateVideo() {
    const float x = time_ - last_update_;
    if (x == 0.0f) return;
    position_ += x;
    do_update();
    last_update_ = time_;
}

}  // namespace Fw

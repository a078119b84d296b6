#include "framework/video/theora_kit.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>

#include "framework/video/theora_library.h"
#include "framework/video/video_image.h"
#include "framework/video/yuv_tables.h"
#include "kolta/log_channels.h"

namespace Fw {

namespace {

std::atomic<TheoraVideoManager*> g_manager{nullptr};

}  // namespace

int TheoraMemoryDataSource::read(void* buffer, int bytes) {
    if (bytes <= 0) return 0;
    const std::size_t count = std::min<std::size_t>(std::size_t(bytes), bytes_.size() - std::size_t(position_));
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return int(count);
}

struct TheoraVideoClip::Decoder {
    TheoraDataSource* source = nullptr;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* context = nullptr;
    bool have_stream = false;
    bool have_pending = false;
    ogg_packet pending{};
    std::int64_t frame = 0;
    // Why the headers were refused, when they name a size no video image can afford.
    std::string refusal;

    explicit Decoder(TheoraDataSource* from) : source(from) {
        ogg_sync_init(&sync);
        kolta::theora::info_init(&info);
        kolta::theora::comment_init(&comment);
    }
    ~Decoder() {
        if (context) kolta::theora::decode_free(context);
        if (setup) kolta::theora::setup_free(setup);
        if (have_stream) ogg_stream_clear(&stream);
        kolta::theora::comment_clear(&comment);
        kolta::theora::info_clear(&info);
        ogg_sync_clear(&sync);
    }

    bool next_page(ogg_page& page) {
        while (ogg_sync_pageout(&sync, &page) != 1) {
            char* buffer = ogg_sync_buffer(&sync, 4096);
            const int got = source->read(buffer, 4096);
            if (got <= 0) return false;
            ogg_sync_wrote(&sync, got);
        }
        return true;
    }

    // The next packet of the Theora stream; the first pages pick the stream.
    bool next_packet(ogg_packet& packet) {
        for (;;) {
            if (have_stream && ogg_stream_packetout(&stream, &packet) == 1) return true;
            ogg_page page;
            if (!next_page(page)) return false;
            if (!have_stream && ogg_page_bos(&page)) {
                ogg_stream_state test;
                ogg_stream_init(&test, ogg_page_serialno(&page));
                ogg_stream_pagein(&test, &page);
                ogg_packet first;
                if (ogg_stream_packetout(&test, &first) == 1 &&
                    kolta::theora::decode_headerin(&info, &comment, &setup, &first) > 0) {
                    stream = test;
                    have_stream = true;
                    continue;
                }
                ogg_stream_clear(&test);
                continue;
            }
            if (have_stream) ogg_stream_pagein(&stream, &page);
        }
    }

    bool read_headers() {
        ogg_packet packet;
        while (next_packet(packet)) {
            const int result = kolta::theora::decode_headerin(&info, &comment, &setup, &packet);
            if (result > 0) continue;
            if (result < 0 && result != TH_ENOTFORMAT) return false;
            // The first data packet: the headers are complete.
            if (result == 0) {
                pending = packet;
                have_pending = true;
            }
            break;
        }
        if (!have_stream || !setup || info.frame_width == 0 || info.fps_numerator == 0) return false;
        // The decoder allocates its frames from the header, and every frame is converted at
        // the picture's size: both are bounded before anything is allocated.
        const auto size_text = [](std::uint32_t w, std::uint32_t h) { return std::to_string(w) + "x" + std::to_string(h); };
        if (!IsAffordableVideoSize(info.frame_width, info.frame_height) ||
            !IsAffordableVideoSize(info.pic_width, info.pic_height)) {
            refusal = "its frame of " + size_text(info.frame_width, info.frame_height) + " (picture " +
                      size_text(info.pic_width, info.pic_height) + ") is larger than " + std::to_string(kMaxVideoSide) +
                      " a side or " + std::to_string(kMaxVideoPixels) + " pixels";
            return false;
        }
        context = kolta::theora::decode_alloc(&info, setup);
        return context != nullptr;
    }

    // Decodes up to the next frame into its planes; false at the end of the stream.
    bool decode(th_ycbcr_buffer planes) {
        ogg_packet packet;
        for (;;) {
            if (have_pending) {
                packet = pending;
                have_pending = false;
            } else if (!next_packet(packet)) {
                return false;
            }
            ogg_int64_t granule = -1;
            const int result = kolta::theora::decode_packetin(context, &packet, &granule);
            if (result != 0 && result != TH_DUPFRAME) continue;
            kolta::theora::decode_ycbcr_out(context, planes);
            ++frame;
            return true;
        }
    }
};

TheoraVideoClip::TheoraVideoClip(std::unique_ptr<TheoraDataSource> source, int output_mode)
    : source_(std::move(source)), output_mode_(output_mode) {}

TheoraVideoClip::~TheoraVideoClip() = default;

bool TheoraVideoClip::open() {
    source_->seek(0);
    decoder_ = std::make_unique<Decoder>(source_.get());
    if (!decoder_->read_headers()) {
        if (!decoder_->refusal.empty()) {
            kolta::channels::warning().stream() << "Video \"" << source_->repr() << "\" refused: " << decoder_->refusal << '\n';
        }
        decoder_.reset();
        return false;
    }
    const th_info& info = decoder_->info;
    width_ = int(info.pic_width);
    height_ = int(info.pic_height);
    fps_numerator_ = info.fps_numerator;
    fps_denominator_ = info.fps_denominator ? info.fps_denominator : 1;
    return true;
}

int TheoraVideoClip::ready_frames() {
    std::lock_guard<std::mutex> guard(lock_);
    return int(queue_.size());
}

int TheoraVideoClip::decoded_frames() {
    std::lock_guard<std::mutex> guard(lock_);
    return decoded_;
}

void TheoraVideoClip::set_auto_restart(bool restart) {
    std::lock_guard<std::mutex> guard(lock_);
    auto_restart_ = restart;
}

void TheoraVideoClip::set_output_mode(int mode) {
    std::lock_guard<std::mutex> guard(lock_);
    output_mode_ = mode;
}

void TheoraVideoClip::seek(float seconds) {
    std::lock_guard<std::mutex> guard(lock_);
    seek_target_ = std::max(0.0f, seconds);
    timer_.seek(seek_target_);
    queue_.clear();
}

void TheoraVideoClip::update(float seconds) {
    std::lock_guard<std::mutex> guard(lock_);
    timer_.advance(seconds);
    if (auto_restart_ && duration_ > 0.0f) {
        while (timer_.time() >= duration_) {
            timer_.seek(timer_.time() - duration_);
            ++timer_loop_;
        }
    }
}

TheoraVideoFrame* TheoraVideoClip::next_frame() {
    std::lock_guard<std::mutex> guard(lock_);
    auto due = [this](const TheoraVideoFrame& f) {
        return f.loop < timer_loop_ || (f.loop == timer_loop_ && f.time <= timer_.time() + 1e-4f);
    };
    while (queue_.size() > 1 && due(queue_[0]) && due(queue_[1])) queue_.pop_front();
    if (queue_.empty() || !due(queue_.front())) return nullptr;
    return &queue_.front();
}

void TheoraVideoClip::pop_frame() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!queue_.empty()) queue_.pop_front();
}

bool TheoraVideoClip::decode_one() {
    float skip_before = -1.0f;
    int mode;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (seek_target_ >= 0.0f) {
            skip_before = seek_target_;
            seek_target_ = -1.0f;
            queue_.clear();
            ended_ = false;
            loop_ = timer_loop_;
        } else if (int(queue_.size()) >= precache_) {
            return false;
        } else if (ended_) {
            if (!auto_restart_) return false;
            ended_ = false;
            skip_before = 0.0f;
            ++loop_;
        }
        mode = output_mode_;
    }
    if (skip_before >= 0.0f && !open()) {
        std::lock_guard<std::mutex> guard(lock_);
        ended_ = true;
        return false;
    }
    if (!decoder_) return false;
    const float frame_seconds = float(fps_denominator_) / float(fps_numerator_);
    th_ycbcr_buffer planes;
    for (;;) {
        if (!decoder_->decode(planes)) {
            std::lock_guard<std::mutex> guard(lock_);
            ended_ = true;
            if (loop_ == 0 || duration_ == 0.0f) duration_ = std::max(duration_, float(decoder_->frame) * frame_seconds);
            return false;
        }
        const float time = float(decoder_->frame - 1) * frame_seconds;
        // Frames before a seek target are decoded (the decoder needs them) but not kept.
        if (skip_before > 0.0f && time + frame_seconds <= skip_before) continue;
        break;
    }
    const th_info& info = decoder_->info;
    const int xshift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int yshift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    TheoraVideoFrame frame;
    frame.time = float(decoder_->frame - 1) * frame_seconds;
    frame.pixels.resize(std::size_t(width_) * std::size_t(height_) * 4);
    const YuvTableSet& t = YuvTables();
    const std::uint8_t* clip = t.clip + 227;
    for (int y = 0; y < height_; ++y) {
        const int py = y + int(info.pic_y);
        const unsigned char* ys = planes[0].data + std::ptrdiff_t(py) * planes[0].stride;
        const unsigned char* us = planes[1].data + std::ptrdiff_t(py >> yshift) * planes[1].stride;
        const unsigned char* vs = planes[2].data + std::ptrdiff_t(py >> yshift) * planes[2].stride;
        unsigned char* out = frame.pixels.data() + std::size_t(y) * std::size_t(width_) * 4;
        for (int x = 0; x < width_; ++x) {
            const int px = x + int(info.pic_x);
            const int luma = ys[px], u = us[px >> xshift], v = vs[px >> xshift];
            unsigned char* p = out + 4 * x;
            if (mode == TH_OUTPUT_ALPHA_FROM_BLUE) {
                p[0] = p[1] = p[2] = 0;
                p[3] = clip[luma + t.bu[u]];
            } else {
                p[0] = clip[luma + t.bu[u]];
                p[1] = clip[luma + ((t.gu[u] + t.gv[v]) >> 16)];
                p[2] = clip[luma + t.rv[v]];
                p[3] = 255;
            }
        }
    }
    std::lock_guard<std::mutex> guard(lock_);
    frame.loop = loop_;
    queue_.push_back(std::move(frame));
    ++decoded_;
    return true;
}

TheoraVideoManager::TheoraVideoManager(int worker_threads) {
    TheoraVideoManager* none = nullptr;
    g_manager.compare_exchange_strong(none, this);
    for (int k = 0; k < worker_threads; ++k) workers_.emplace_back([this] { work(); });
}

TheoraVideoManager::~TheoraVideoManager() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
    TheoraVideoManager* self = this;
    g_manager.compare_exchange_strong(self, nullptr);
}

TheoraVideoManager* TheoraVideoManager::instance() { return g_manager.load(); }

TheoraVideoClip* TheoraVideoManager::create_video_clip(std::unique_ptr<TheoraDataSource> source, int output_mode, int, int) {
    if (!source) return nullptr;
    std::unique_ptr<TheoraVideoClip> clip(new TheoraVideoClip(std::move(source), output_mode));
    if (!clip->open()) return nullptr;
    std::lock_guard<std::mutex> guard(lock_);
    clips_.push_back(std::move(clip));
    wake_.notify_all();
    return clips_.back().get();
}

void TheoraVideoManager::destroy_video_clip(TheoraVideoClip* clip) {
    std::lock_guard<std::mutex> guard(lock_);
    clips_.erase(std::remove_if(clips_.begin(), clips_.end(), [clip](const auto& c) { return c.get() == clip; }), clips_.end());
}

bool TheoraVideoManager::decode_step() {
    std::lock_guard<std::mutex> guard(lock_);
    return decode_clips();
}

bool TheoraVideoManager::decode_clips() {
    bool busy = false;
    for (auto& clip : clips_) busy = clip->decode_one() || busy;
    return busy;
}

void TheoraVideoManager::work() {
    std::unique_lock<std::mutex> guard(lock_);
    while (!stopping_) {
        if (!decode_clips()) wake_.wait_for(guard, std::chrono::milliseconds(5));
    }
}

}  // namespace Fw

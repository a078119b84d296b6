#pragma once
// Our Theora playback kit: clips decoded from a data source by the manager's worker
// thread into a queue of precached frames, each clip with its own timer. The image takes
// the frame that is due on its own thread; the clip guards its queue itself.
//
// Output modes: 5 opaque 32-bit pixels (blue, green, red, alpha 255 in memory), 3 alpha
// only, taken from the blue value (colour bytes 0).
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Fw {

class TheoraDataSource {
public:
    virtual ~TheoraDataSource() = default;
    // Bytes read, 0 at the end.
    virtual int read(void* buffer, int bytes) = 0;
    virtual std::string repr() = 0;
    virtual void seek(std::uint64_t position) = 0;
    virtual std::uint64_t size() = 0;
    virtual std::uint64_t tell() = 0;
};

// A clip held in memory (tests and the fuzz target play clips from their bytes).
class TheoraMemoryDataSource : public TheoraDataSource {
public:
    TheoraMemoryDataSource(std::string bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}
    int read(void* buffer, int bytes) override;
    std::string repr() override { return name_; }
    void seek(std::uint64_t position) override { position_ = std::min<std::uint64_t>(position, bytes_.size()); }
    std::uint64_t size() override { return bytes_.size(); }
    std::uint64_t tell() override { return position_; }

private:
    std::string bytes_;
    std::string name_;
    std::uint64_t position_ = 0;
};

constexpr int TH_OUTPUT_ALPHA_FROM_BLUE = 3;
constexpr int TH_OUTPUT_ARGB = 5;

struct TheoraVideoFrame {
    std::vector<unsigned char> pixels;
    float time = 0.0f;
    int loop = 0;
};

class TheoraTimer {
public:
    float time() const { return time_; }
    bool paused() const { return paused_; }
    void pause() { paused_ = true; }
    void play() { paused_ = false; }
    void seek(float seconds) { time_ = seconds; }
    void advance(float seconds) {
        if (!paused_) time_ += seconds;
    }

private:
    float time_ = 0.0f;
    bool paused_ = false;
};

class TheoraVideoManager;

class TheoraVideoClip {
public:
    ~TheoraVideoClip();
    int width() const { return width_; }
    int height() const { return height_; }
    float duration() const { return duration_; }
    // The frame-rate numerator and denominator of the stream's header.
    std::uint32_t fps_numerator() const { return fps_numerator_; }
    std::uint32_t fps_denominator() const { return fps_denominator_; }
    int precached_frames() const { return precache_; }
    int ready_frames();
    void set_auto_restart(bool restart);
    void set_output_mode(int mode);
    // Moves the timer and has the worker decode from that time on.
    void seek(float seconds);
    // Advances the timer (and wraps it at the end when restarting by itself).
    void update(float seconds);
    // The latest frame whose time has come, older ones dropped; null when none is due.
    TheoraVideoFrame* next_frame();
    // Drops the frame next_frame gave.
    void pop_frame();
    TheoraTimer& timer() { return timer_; }
    // Frames decoded since the clip was made (tests watch the worker through it).
    int decoded_frames();

private:
    friend class TheoraVideoManager;
    struct Decoder;
    TheoraVideoClip(std::unique_ptr<TheoraDataSource> source, int output_mode);
    bool open();
    // One frame into the queue; false when the queue is full or the stream ended.
    bool decode_one();

    std::unique_ptr<TheoraDataSource> source_;
    std::unique_ptr<Decoder> decoder_;
    std::mutex lock_;
    std::deque<TheoraVideoFrame> queue_;
    TheoraTimer timer_;
    int width_ = 0, height_ = 0;
    std::uint32_t fps_numerator_ = 0, fps_denominator_ = 1;
    float duration_ = 0.0f;
    int precache_ = 8;
    int output_mode_ = TH_OUTPUT_ARGB;
    bool auto_restart_ = false;
    bool ended_ = false;
    int loop_ = 0;
    int timer_loop_ = 0;
    float seek_target_ = -1.0f;
    int decoded_ = 0;
};

class TheoraVideoManager {
public:
    // With no worker threads nothing decodes until the owner calls decode_step.
    explicit TheoraVideoManager(int worker_threads = 1);
    ~TheoraVideoManager();
    TheoraVideoManager(const TheoraVideoManager&) = delete;
    TheoraVideoManager& operator=(const TheoraVideoManager&) = delete;

    // The process's manager while one exists, else null.
    static TheoraVideoManager* instance();

    // Null when the source holds no Theora stream. The manager owns the clip.
    TheoraVideoClip* create_video_clip(std::unique_ptr<TheoraDataSource> source, int output_mode, int, int);
    void destroy_video_clip(TheoraVideoClip* clip);
    // One frame for every clip that wants one, on the caller's thread; false when no clip
    // took one.
    bool decode_step();

private:
    void work();
    // Under the lock.
    bool decode_clips();

    std::mutex lock_;
    std::condition_variable wake_;
    std::vector<std::unique_ptr<TheoraVideoClip>> clips_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace Fw

#pragma once
// The two effects with which farm screens open and close. The fader draws a picture of the
// screen over a dark veil, both growing from transparent to opaque (or back when
// closing); the grower draws a picture of the screen growing out of a point into its
// place over the same veil (or shrinking back). A screen owns its effect, returns it from
// make_open_effect and, after set_closing(true), from make_close_effect; the screen's
// effect control steps and draws it while it runs. Main thread only.
#include <memory>

#include "kolta/fw/gui/screens/screen_effect.h"

namespace Fw {
class Image;
class MemoryImage;
class RTImage;
}

namespace kolta::verdane {

class ScreenHost;

// The veil's black at progress p: 127 when fully shown, never more.
int push_veil_alpha(float progress);
// The picture's white at progress p: trunc(p * 255 + 0.5).
int push_image_alpha(float progress);

class FaderPushScreenEffect : public fw::PushScreenEffect {
public:
    // Runs for time seconds of frames.
    FaderPushScreenEffect(fw::BasicScreen* screen, ScreenHost& host, float time);
    ~FaderPushScreenEffect() override;

    void set_closing(bool closing) { closing_ = closing; }
    bool closing() const { return closing_; }
    float progress() const { return progress_; }

    // Drops the picture.
    void on_finished() override;
    void start() override;
    bool is_running() override;
    void update(float seconds) override;
    void draw(Fw::Graphics* g) override;

private:
    ScreenHost& host_;
    std::unique_ptr<Fw::RTImage> snapshot_;
    float progress_ = 0.0f;
    float speed_;
    bool closing_ = false;
};

class FromPointPushScreenEffect : public fw::PushScreenEffect {
public:
    struct Point {
        int x = 0, y = 0;
    };
    struct Size {
        int width = 0, height = 0;
    };

    // The picture's top-left moves from start to end while it grows from nothing to its
    // own size; target is kept for the owner.
    FromPointPushScreenEffect(fw::BasicScreen* screen, ScreenHost& host, Point start, Point end, Size target,
                              float time);
    ~FromPointPushScreenEffect() override;

    void set_closing(bool closing) { closing_ = closing; }
    bool closing() const { return closing_; }
    float progress() const { return progress_; }
    Size target() const { return target_; }
    const Fw::MemoryImage* snapshot() const { return snapshot_.get(); }

    void on_finished() override;
    void start() override;
    bool is_running() override;
    void update(float seconds) override;
    void draw(Fw::Graphics* g) override;
    // For tests and the benchmark: the picture drawn instead of the screen's.
    void set_snapshot(std::unique_ptr<Fw::MemoryImage> snapshot);
    void set_progress(float progress) { progress_ = progress; }

private:
    ScreenHost& host_;
    std::unique_ptr<Fw::MemoryImage> snapshot_;
    Point start_, end_;
    Size target_;
    float progress_ = 0.0f;
    float speed_;
    bool closing_ = false;
};

}  // namespace kolta::verdane

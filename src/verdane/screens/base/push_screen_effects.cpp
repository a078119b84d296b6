#include "verdane/screens/base/push_screen_effects.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_image.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "verdane/screens/base/screen_host.h"

namespace kolta::verdane {

namespace {

float speed_of(float time) { return time > 0.0f ? 1.0f / time : 1.0e9f; }

float stepped(float progress, float step, bool closing) {
    return closing ? std::max(progress - step, 0.0f) : std::min(progress + step, 1.0f);
}

// The dark veil over the whole window.
void draw_veil(Fw::Graphics& g, ScreenHost& host, float progress) {
    const Fw::Color kept = g.GetColor();
    g.SetColor(Fw::Color(0, 0, 0, push_veil_alpha(progress)));
    g.FillRect(0, 0, host.width(), host.height());
    g.SetColor(kept);
}

}  // namespace

// Half of 255 would round up to 128 at the end; the veil stops at 127.
int push_veil_alpha(float progress) { return std::min(127, static_cast<int>(progress * 127.5f + 0.5f)); }

int push_image_alpha(float progress) { return static_cast<int>(progress * 255.0f + 0.5f); }

FaderPushScreenEffect::FaderPushScreenEffect(fw::BasicScreen* screen, ScreenHost& host, float time)
    : fw::PushScreenEffect(screen), host_(host), speed_(speed_of(time)) {}

FaderPushScreenEffect::~FaderPushScreenEffect() = default;

void FaderPushScreenEffect::on_finished() { snapshot_.reset(); }

void FaderPushScreenEffect::start() {
    progress_ = closing_ ? 1.0f : 0.0f;
    snapshot_.reset();
    if (fw::BasicScreen* screen = get_screen()) snapshot_ = fw::create_screen_render_image(*screen);
}

bool FaderPushScreenEffect::is_running() { return closing_ ? progress_ > 0.0f : progress_ < 1.0f; }

void FaderPushScreenEffect::update(float seconds) { progress_ = stepped(progress_, speed_ * seconds, closing_); }

void FaderPushScreenEffect::draw(Fw::Graphics* g) {
    if (!g) return;
    draw_veil(*g, host_, progress_);
    if (!snapshot_) return;
    const Fw::Color kept = g->GetColor();
    const bool colorize = g->GetColorizeImages();
    g->SetColor(Fw::Color(255, 255, 255, push_image_alpha(progress_)));
    g->SetColorizeImages(true);
    // The picture holds the root control at its window position.
    g->DrawImage(snapshot_.get(), 0, 0);
    g->SetColorizeImages(colorize);
    g->SetColor(kept);
}

FromPointPushScreenEffect::FromPointPushScreenEffect(fw::BasicScreen* screen, ScreenHost& host, Point start,
                                                     Point end, Size target, float time)
    : fw::PushScreenEffect(screen), host_(host), start_(start), end_(end), target_(target), speed_(speed_of(time)) {}

FromPointPushScreenEffect::~FromPointPushScreenEffect() = default;

void FromPointPushScreenEffect::on_finished() { snapshot_.reset(); }

void FromPointPushScreenEffect::start() {
    progress_ = closing_ ? 1.0f : 0.0f;
    snapshot_.reset();
    if (fw::BasicScreen* screen = get_screen()) snapshot_ = fw::create_screen_image(*screen);
}

void FromPointPushScreenEffect::set_snapshot(std::unique_ptr<Fw::MemoryImage> snapshot) {
    snapshot_ = std::move(snapshot);
}

bool FromPointPushScreenEffect::is_running() { return closing_ ? progress_ > 0.0f : progress_ < 1.0f; }

void FromPointPushScreenEffect::update(float seconds) { progress_ = stepped(progress_, speed_ * seconds, closing_); }

void FromPointPushScreenEffect::draw(Fw::Graphics* g) {
    if (!g) return;
    ProfileBlock scope("FromPointPushScreenEffect::draw");
    draw_veil(*g, host_, progress_);
    if (!snapshot_) return;
    const float x = float(start_.x) + progress_ * float(end_.x - start_.x);
    const float y = float(start_.y) + progress_ * float(end_.y - start_.y);
    const int width = static_cast<int>(float(snapshot_->GetWidth()) * progress_ + 0.5f);
    const int height = static_cast<int>(float(snapshot_->GetHeight()) * progress_ + 0.5f);
    const Fw::Color kept = g->GetColor();
    g->SetColorizeImages(true);
    g->SetColor(Fw::Color(255, 255, 255, push_image_alpha(progress_)));
    if (width > 0 && height > 0)
        g->DrawImageStretched(snapshot_.get(), static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f), width, height);
    g->SetColor(kept);
    g->SetColorizeImages(false);
}

}  // namespace kolta::verdane

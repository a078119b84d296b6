#include "fw_game/lw_engine/scenes/change_scene_renderables.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::mutex sleep_lock;

TransitionSleep& sleep_slot() {
    static TransitionSleep sleep;
    return sleep;
}

int window_width() {
    Fw::FwAppBase* app = Fw::GetApp();
    return app ? app->GetWindowWidth() : 0;
}

int window_height() {
    Fw::FwAppBase* app = Fw::GetApp();
    return app ? app->GetWindowHeight() : 0;
}

}  // namespace

void set_transition_sleep(TransitionSleep sleep) {
    std::lock_guard guard(sleep_lock);
    sleep_slot() = std::move(sleep);
}

void transition_sleep() {
    constexpr std::chrono::milliseconds pause(15);
    TransitionSleep sleep;
    {
        std::lock_guard guard(sleep_lock);
        sleep = sleep_slot();
    }
    if (sleep) {
        sleep(pause);
    } else {
        std::this_thread::sleep_for(pause);
    }
}

void BaseChangeSceneRenderable::fill_black(Fw::Graphics& graphics, int x, int y, int width, int height,
                                           float alpha) {
    const Fw::Color saved = graphics.GetColor();
    graphics.SetColor(Fw::Color(0, 0, 0, static_cast<int32_t>(std::lround(alpha * 255.0f))));
    graphics.FillRect(x, y, width, height);
    graphics.SetColor(saved);
}

FadeOutCurrentSceneRenderable::FadeOutCurrentSceneRenderable(float time) : time_(time), remaining_(time) {}

void FadeOutCurrentSceneRenderable::update(float dt) {
    if (is_complete()) return;
    remaining_ = std::max(0.0f, remaining_ - dt);
}

void FadeOutCurrentSceneRenderable::draw(Fw::Graphics& graphics) {
    const float alpha = time_ > 0.0f ? 1.0f - remaining_ / time_ : 1.0f;
    fill_black(graphics, 0, 0, window_width(), window_height(), alpha);
}

FadeInCurrentSceneRenderable::FadeInCurrentSceneRenderable(float time)
    : time_(time), remaining_(time < 0.0f ? 0.0f : time) {}

void FadeInCurrentSceneRenderable::update(float dt) {
    if (!drawn_ || is_complete()) return;
    remaining_ = std::max(0.0f, remaining_ - dt);
    drawn_ = false;
}

void FadeInCurrentSceneRenderable::draw(Fw::Graphics& graphics) {
    const float alpha = time_ > 0.0f ? remaining_ / time_ : 0.0f;
    fill_black(graphics, 0, 0, window_width(), window_height(), alpha);
    drawn_ = true;
}

ShowSceneRenderable::ShowSceneRenderable(std::shared_ptr<Fw::MemoryImage> image, const BrevinorGame* game,
                                         float image_fade_time, float black_time)
    : image_(std::make_unique<AlphaFaderImageRenderable>(std::move(image), 0, 1.0f, 0.0f, image_fade_time, true)),
      game_(game),
      black_time_(black_time),
      black_remaining_(black_time) {
    if (black_time_ <= 0.0f) {
        black_time_ = 1.0f;
        black_remaining_ = 0.0f;
    }
}

ShowSceneRenderable::~ShowSceneRenderable() = default;

void ShowSceneRenderable::set_position(math::Point2<int> position) { image_->set_position(position); }

bool ShowSceneRenderable::loading() const { return game_ && game_->is_loading_scene(); }

bool ShowSceneRenderable::image_finished() const { return image_->is_finished(); }

void ShowSceneRenderable::update(float dt) {
    if (is_complete()) return;
    if (!loading() && black_remaining_ > 0.0f) black_remaining_ = std::max(0.0f, black_remaining_ - dt);
    image_->update(dt);
}

void ShowSceneRenderable::draw(Fw::Graphics& graphics) {
    const bool is_loading = loading();
    const float alpha = is_loading ? 1.0f : black_remaining_ / black_time_;
    const math::Point2<int> at = image_->position();
    const math::Point2<int> size = image_->image_size();
    fill_black(graphics, at.x, at.y, size.x, size.y, alpha);
    if (image_->is_visible() && !image_->is_finished()) image_->render(graphics);
    if (is_loading) transition_sleep();
}

bool ShowSceneRenderable::is_complete() const { return image_finished() && black_remaining_ == 0.0f; }

ShowSceneZoomInRenderable::ShowSceneZoomInRenderable(const BrevinorGame* game,
                                                     std::shared_ptr<Fw::MemoryImage> scene_image,
                                                     std::shared_ptr<Fw::MemoryImage> overlay_image,
                                                     math::Point2<int> point, uint32_t zoom_width, float total_time,
                                                     float final_time)
    : game_(game),
      scene_image_(std::move(scene_image)),
      overlay_image_(std::move(overlay_image)),
      zoom_width_(zoom_width),
      total_time_(total_time),
      final_time_(final_time) {
    const float width = float(application_width());
    const float height = float(application_height());
    const float a = float(zoom_width_);
    const float h = width > 0 ? float(std::lround(a / width * height)) : 0.0f;
    const math::Point2<int> offset = kolta::fw::get_game_area_offset();
    centre_x_ = float(point.x - offset.x);
    centre_y_ = float(point.y - offset.y);
    const float half_a = std::floor(a / 2);
    const float half_h = std::floor(h / 2);
    if (centre_x_ + half_a > width) centre_x_ = width - a / 2;
    if (centre_y_ + half_h > height) centre_y_ = height - h / 2;
    if (centre_x_ - half_a < 0) centre_x_ = a / 2;
    if (centre_y_ - half_h < 0) centre_y_ = h / 2;
}

bool ShowSceneZoomInRenderable::loading() const { return game_ && game_->is_loading_scene(); }

void ShowSceneZoomInRenderable::update(float dt) {
    if (is_complete()) return;
    elapsed_ += dt;
    if (elapsed_ > total_time_ - final_time_ && loading()) elapsed_ = total_time_ - final_time_;
    elapsed_ = std::min(elapsed_, total_time_);
}

float ShowSceneZoomInRenderable::alpha() const {
    const float fade_from = total_time_ - final_time_;
    if (elapsed_ <= fade_from || loading() || final_time_ <= 0) return 1.0f;
    return std::max(0.0f, 1.0f - (elapsed_ - fade_from) / final_time_);
}

void ShowSceneZoomInRenderable::draw(Fw::Graphics& graphics) {
    const math::Point2<int> offset = kolta::fw::get_game_area_offset();
    if (scene_image_ && zoom_width_ > 0) {
        const float cx = float(application_width()) / 2;
        const float cy = float(application_height()) / 2;
        const float wi = float(scene_image_->GetWidth());
        const float hi = float(scene_image_->GetHeight());
        const float d = wi / float(zoom_width_);
        const float e = total_time_ > 0 ? elapsed_ / total_time_ : 1.0f;
        const float s = 1 + e * (d - 1);
        const float kx = e * d * (cx - centre_x_);
        const float ky = e * d * (cy - centre_y_);
        const auto corner = [&](float x, float y) {
            return math::Point2<float>(s * (x - cx) + cx + kx + float(offset.x), s * (y - cy) + cy + ky + float(offset.y));
        };
        kolta::fw::draw_image_quad_alpha(scene_image_.get(), &graphics, corner(0, 0), corner(wi, 0), corner(wi, hi),
                                         corner(0, hi), alpha(), 0);
    }
    if (overlay_image_) kolta::fw::draw_image(overlay_image_.get(), &graphics, offset.x, offset.y);
    if (loading()) transition_sleep();
}

bool ShowSceneZoomInRenderable::is_complete() const { return elapsed_ >= total_time_ && !loading(); }

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/change_scene_renderables.h"

#include <cmath>
#include <mutex>
#include <thread>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/brevinor_game.h"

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

}  // namespace kolta::fw_game::lw_engine

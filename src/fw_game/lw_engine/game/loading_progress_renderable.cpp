#include "fw_game/lw_engine/game/loading_progress_renderable.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "kolta/data_files.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr const char* kAnimationPath = "data/loading/loading.a3d";
constexpr int kBarWidth = 200;
constexpr int kBarHeight = 20;

struct Shared {
    std::shared_ptr<fw::a3d::Animation> animation;
    int instances = 0;
    std::function<void(std::chrono::milliseconds)> pause;
};

Shared& shared() {
    static Shared state;
    return state;
}

}  // namespace

LoadingProgressRenderable::LoadingProgressRenderable() {
    Shared& state = shared();
    if (state.instances++ == 0) {
        ProfileBlock scope("LoadingProgressRenderable::ctor");
        if (data_files().exists(kAnimationPath)) state.animation = fw::a3d::load_animation_shared(kAnimationPath, 0);
    }
}

LoadingProgressRenderable::~LoadingProgressRenderable() {
    Shared& state = shared();
    if (--state.instances == 0) state.animation.reset();
}

bool LoadingProgressRenderable::has_animation() { return shared().animation != nullptr; }

void LoadingProgressRenderable::set_pause_hook(std::function<void(std::chrono::milliseconds)> hook) {
    shared().pause = std::move(hook);
}

void LoadingProgressRenderable::draw(Fw::Graphics& graphics) {
    Shared& state = shared();
    if (state.animation) {
        state.animation->render_at(graphics, 0.0f, 0.0f, progress() * state.animation->play_time(), 1.0f, 255, 255,
                                   255, 255, -1);
    } else if (Fw::FwAppBase* app = fw::fw_app()) {
        const Fw::Color saved = graphics.GetColor();
        graphics.FillRect(0, 0, app->GetWindowWidth(), app->GetWindowHeight());
        const math::Point2<int> offset = fw::get_game_area_offset();
        const int x = offset.x + (app->GetWidth() - kBarWidth) / 2;
        const int y = offset.y + (app->GetHeight() - kBarHeight) / 2;
        graphics.SetColor(Fw::Color(255, 255, 255));
        graphics.FillRect(x, y, int(progress() * float(kBarWidth) + 0.5f), kBarHeight);
        graphics.SetColor(Fw::Color(255, 0, 0));
        graphics.DrawRect(x, y, kBarWidth, kBarHeight);
        graphics.SetColor(saved);
    }
    constexpr std::chrono::milliseconds pause(50);
    if (state.pause) {
        state.pause(pause);
    } else {
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace kolta::fw_game::lw_engine

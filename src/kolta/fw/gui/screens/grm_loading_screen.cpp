#include "kolta/fw/gui/screens/grm_loading_screen.h"

#include <chrono>
#include <thread>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/screens/group_loading.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "platform/clock.h"
#include "resources/app.h"

namespace kolta::fw {

namespace {

float real_progress() {
    GroupLoading* loading = group_loading();
    return loading ? loading->progress() : 1.0f;
}

bool demo_running() {
    Fw::FwAppBase* app = fw_app();
    return app && (app->IsRecordingDemo() || app->IsPlayingDemo());
}

void pause_loading_frame() {
    if (Fw::FwAppBase* app = fw_app()) {
        app->GetClock().sleep(10);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

GrmLoadingScreen::GrmLoadingScreen() {
    if (Fw::FwAppBase* app = fw_app()) control().set_dimensions({app->GetWidth(), app->GetHeight()});
}

// Loading ends once: the screen pops itself and tells its owner. An owner that set no
// function is not told (calling an empty one would throw).
void GrmLoadingScreen::finish() {
    if (finished_) return;
    finished_ = true;
    close(true);
    if (on_loaded_) on_loaded_();
}

void GrmLoadingScreen::on_load() {
    GroupLoading* loading = group_loading();
    GroupLoading::Status status;
    if (loading) {
        for (const std::string& name : groups_) loading->wait(name);
        status = loading->loading_status();
        // The screen's first look at the progress comes in this very update: a demo's
        // loads are in by then, in its recording and its playback alike, so that the
        // screen stays for as many updates in both.
        if (status.pending && demo_running())
            if (App* app = studio_app()) app->wait_for_queued_loads();
    }
    if (!status.pending) finish();
    duration_ = float(double(status.estimate) / 1000.0);
    on_loading_started(duration_, status.count);
}

void GrmLoadingScreen::on_pushed() {
    if (Fw::FwAppBase* app = fw_app()) app->set_loading_mode(true);
    BasicScreen::on_pushed();
}

void GrmLoadingScreen::on_popped() {
    if (Fw::FwAppBase* app = fw_app()) app->set_loading_mode(false);
    BasicScreen::on_popped();
}

void GrmLoadingScreen::on_calculate() {
    BasicScreen::on_calculate();
    const float real = real_progress();
    float shown = progress_;
    if (real > shown * 1.2f) duration_ /= 1.1f;
    if (real > shown) shown += app_frame_seconds() / duration_;
    if (real < shown) {
        shown = real;
        duration_ *= 1.1f;
    }
    progress_ = shown;
    on_progress(shown);
    control().mark_dirty();
    GroupLoading* loading = group_loading();
    if (shown > 0.9999f && (!loading || loading->is_idle())) finish();
    pause_loading_frame();
}

void GrmLoadingScreen::draw(Fw::Graphics* g) {
    if (!g) return;
    Fw::FwAppBase* app = fw_app();
    const int width = app ? app->GetWidth() : control().get_dimensions().width;
    const int height = app ? app->GetHeight() : control().get_dimensions().height;
    const int x = get_game_area_offset().x;
    g->SetColor(Fw::Color(0, 0, 0, 255));
    g->FillRect(x, 0, width, height);
    g->SetColor(Fw::Color(255, 255, 255, 255));
    g->FillRect(x, 0, int(float(width) * progress_ + 0.5f), 10);
    g->SetColor(Fw::Color(255, 0, 0, 255));
    g->FillRect(x, 10, int(float(width) * real_progress() + 0.5f), 20);
}

}  // namespace kolta::fw

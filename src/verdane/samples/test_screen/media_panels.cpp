#include "verdane/samples/test_screen/media_panels.h"

#include <exception>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/sound/sound_manager.h"
#include "framework/video/vp8_video.h"
#include "kolta/log_channels.h"

namespace kolta::verdane {

namespace {

const char* const kSounds[SoundPanel::kButtons] = {"sounds/click", "sounds/chime", "sounds/blip"};
const Fw::Color kButtonColors[SoundPanel::kButtons] = {Fw::Color(70, 140, 220), Fw::Color(220, 170, 60),
                                                       Fw::Color(90, 190, 110)};

}  // namespace

Fw::Rect SoundPanel::ButtonRect(int index) { return Fw::Rect{24 + index * 96, 80, 80, 80}; }

const char* SoundPanel::ButtonSound(int index) { return index >= 0 && index < kButtons ? kSounds[index] : ""; }

void SoundPanel::MouseDown(int32_t x, int32_t y, int32_t click_code) {
    pressed_ = -1;
    for (int k = 0; k < kButtons; ++k) {
        const Fw::Rect r = ButtonRect(k);
        if (x >= r.mX && x < r.mX + r.mWidth && y >= r.mY && y < r.mY + r.mHeight) pressed_ = k;
    }
    MarkDirty();
    Fw::FwAppBase* app = Fw::GetApp();
    Fw::SoundManager* sounds = app ? app->GetSoundManager() : nullptr;
    if (pressed_ < 0 || !sounds) return;
    last_id_ = sounds->FindOrLoadSound(kSounds[pressed_]);
    Fw::SoundInstance* instance = last_id_ >= 0 ? sounds->CreateInstance(last_id_) : nullptr;
    if (!instance) {
        channels::warning().stream() << "Sound panel: " << kSounds[pressed_] << " cannot play\n";
        return;
    }
    instance->SetInstancePan((pressed_ - 1) * 1500);
    const bool started = instance->Start(false, true);
    channels::information().stream() << "Sound panel: " << kSounds[pressed_] << " (id " << last_id_ << ", "
                                     << instance->GetSeconds() << " s) " << (started ? "plays" : "is silent") << '\n';
}

void SoundPanel::DrawContent(Fw::Graphics* g) {
    for (int k = 0; k < kButtons; ++k) {
        const Fw::Rect r = ButtonRect(k);
        Fw::Color c = kButtonColors[k];
        if (k == pressed_) c = Fw::Color(255, 255, 255);
        g->SetColor(c);
        g->FillRect(r.mX, r.mY, r.mWidth, r.mHeight);
        g->SetColor(Fw::Color(20, 20, 20));
        g->DrawRect(r.mX, r.mY, r.mWidth - 1, r.mHeight - 1);
    }
}

VideoPanel::VideoPanel(const std::string& file_name) : video_(std::make_unique<Fw::VP8VideoImage>()) {
    video_->SetPlayMode(3);
    try {
        video_->OpenVideo(file_name);
        channels::information().stream() << "Video panel: " << file_name << ", " << video_->GetWidth() << " x "
                                         << video_->GetHeight() << ", " << video_->GetDuration() << " s"
                                         << (video_->HasAlphaStream() ? " with alpha" : "") << '\n';
    } catch (const std::exception& e) {
        channels::warning().stream() << "Video panel: " << e.what() << '\n';
        video_.reset();
    }
}

VideoPanel::~VideoPanel() = default;

void VideoPanel::Update() {
    TestPanel::Update();
    if (!video_) return;
    seconds_ += 0.01f;
    video_->SetTime(seconds_);
    MarkDirty();
}

void VideoPanel::DrawContent(Fw::Graphics* g) {
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            g->SetColor((x + y) % 2 ? Fw::Color(90, 90, 90) : Fw::Color(160, 160, 160));
            g->FillRect(16 + x * 32, 8 + y * 32, 32, 32);
        }
    }
    if (video_) g->DrawImageStretched(video_.get(), 40, 24, 240, 180);
}

}  // namespace kolta::verdane

#include "verdane/screens/menus/survey_screen.h"

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/music_player.h"
#include "kolta/screens/screen_system.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/app/farm_host.h"

namespace kolta::verdane {

namespace {

constexpr const char* kAnimation = "data/survey/survey.a3d";
constexpr const char* kMusic = "data/music/menu_list.txt";

}  // namespace

SurveyScreen::SurveyScreen(screens::ScreenSystem* system, FarmHost* app)
    : VDBasicScreen(system, "root/survey_screen", kSurveyScreenName), app_(app) {
    set_resource_group(kSurveyGroup);
    fw::ScreenControl& root = control();
    // A key press or a click ends the visit; the control still handles the event itself.
    root.set_process_function([this](const fw::events::Event& event, fw::Control& self) -> fw::HandlingResult {
        bool processed = false;
        if (dynamic_cast<const fw::KeyPressEvent*>(&event) ||
            dynamic_cast<const fw::SelectPressEvent*>(&event)) {
            leave();
            processed = true;
        }
        return self.process_event(event) || processed;
    });
    if (app_)
        if (fw::MusicPlayer* music = app_->music_player(); music && music->load_play_list(kMusic)) music->play();
}

SurveyScreen::~SurveyScreen() = default;

void SurveyScreen::leave() {
    // Twice in one update is harmless: the stack is empty after the first.
    if (screens::ScreenSystem* system = screen_system()) system->pop_all();
}

void SurveyScreen::on_focus() {
    std::shared_ptr<fw::a3d::Animation> picture;
    if (auto resources = VDResourceManager::instance()) picture = resources->animation(kAnimation);
    if (!picture) return;
    animation_ = std::make_shared<fw::a3d::AnimationRender>();
    animation_->set_animation(std::move(picture));
}

void SurveyScreen::on_calculate() {
    if (!animation_) return;
    const int milliseconds = app_ ? app_->frame_length() : 10;
    animation_->update(static_cast<float>(milliseconds) / 1000.0f);
}

void SurveyScreen::on_escape() { leave(); }
void SurveyScreen::on_enter() { leave(); }

void SurveyScreen::draw(Fw::Graphics* g) {
    if (animation_ && g) animation_->render(*g);
}

}  // namespace kolta::verdane

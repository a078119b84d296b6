#pragma once
// Small screens of the game layer's GUI: a loading screen that shows its progress through
// a progress renderable, the survey screen shown once when the player quits in survey
// mode, and a push effect that darkens what is behind and fades in a picture of the
// pushed screen. Main thread only.
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/screens/grm_loading_screen.h"
#include "kolta/fw/gui/screens/screen_effect.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::screens {
class ScreenSystem;
}

namespace kolta::fw_game {
class BaseProgressRenderable;
class BaseRenderable;
}  // namespace kolta::fw_game

namespace kolta::fw_game::gui {

class LoadingScreen : public fw::GrmLoadingScreen {
public:
    explicit LoadingScreen(std::shared_ptr<BaseProgressRenderable> progress_renderable);
    ~LoadingScreen() override;

    // The renderable's update, then the base's (smoothed progress, end of loading).
    void on_calculate() override;
    // The renderable draws instead of the base's bars, when it is visible.
    void draw(Fw::Graphics* g) override;
    void on_progress(float progress) override;

    const std::shared_ptr<BaseProgressRenderable>& progress_renderable() const { return progress_renderable_; }

private:
    std::shared_ptr<BaseProgressRenderable> progress_renderable_;
};

class SurveyInputHandler;

// Replaces every screen, plays its sequence front first and goes on a click or when the
// sequence is over.
class SurveyScreen : public fw::BasicScreen {
public:
    explicit SurveyScreen(screens::ScreenSystem* system);
    ~SurveyScreen() override;

    void on_calculate() override;
    void draw(Fw::Graphics* g) override;

    std::list<std::shared_ptr<BaseRenderable>>& sequence() { return sequence_; }

private:
    std::list<std::shared_ptr<BaseRenderable>> sequence_;
    std::shared_ptr<SurveyInputHandler> input_handler_;
};

// Survey mode follows "survey_mode/@survey_mode_enabled".
bool is_survey_mode();
// A picture of that name from the application, else a 3-D animation resource of it;
// empty when neither exists.
std::shared_ptr<BaseRenderable> make_survey_renderable(const std::string& name);
using SurveyRenderableMaker = std::function<std::shared_ptr<BaseRenderable>(const std::string&)>;
// The first of "survey", "survey/survey" that the maker yields; else "survey/survey.a3d"
// followed by "survey/survey_2.a3d", "_3" and so on up to the first missing one.
std::list<std::shared_ptr<BaseRenderable>> survey_sequence(const SurveyRenderableMaker& make);
// Shows the survey screen over the application's screen system once per run, when survey
// mode is on and a survey picture or animation exists; true when it did (the quit then
// waits for the survey to end).
bool show_survey_screen();
bool show_survey_screen(screens::ScreenSystem& system, const SurveyRenderableMaker& make);
// Whether it was shown in this run.
bool survey_screen_shown();
// Drops the survey screen with the application.
void release_survey_screen();

class FaderPushScreenEffect : public fw::PushScreenEffect {
public:
    // A duration of 0 or less shows the end state at once.
    FaderPushScreenEffect(fw::BasicScreen* pushed, screens::ScreenSystem* system, float duration);
    ~FaderPushScreenEffect() override;

    void start() override;
    bool is_running() override;
    void draw(Fw::Graphics* g) override;

    float progress() const { return progress_; }

private:
    screens::ScreenSystem* screen_system_;
    float step_time_;
    std::unique_ptr<Fw::MemoryImage> snapshot_;
    float progress_ = 0;
    float speed_;
};

}  // namespace kolta::fw_game::gui

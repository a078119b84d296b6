#pragma once
// The farewell screen of survey mode: an animation over the menu music, shown once when
// the player leaves; the next key, the accept or cancel key, or a click pops every
// screen, after which the program ends (and its shut-down opens the survey page).
// Without its animation it draws nothing of its own and still ends on the first key or
// click. Main thread only.
#include <memory>

#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class FarmHost;

inline constexpr const char* kSurveyScreenName = "survey_screen";
// Its animation loads behind the farm's loading screen.
inline constexpr const char* kSurveyGroup = "survey";

class SurveyScreen : public VDBasicScreen {
public:
    // The application's music player plays the menu music (none without an application).
    SurveyScreen(screens::ScreenSystem* system, FarmHost* app);
    ~SurveyScreen() override;

    // Makes the animation afresh (the base's cursor and placing are not wanted).
    void on_focus() override;
    void on_calculate() override;
    void on_escape() override;
    void on_enter() override;
    void draw(Fw::Graphics* g) override;

    const std::shared_ptr<fw::a3d::AnimationRender>& animation() const { return animation_; }

private:
    void leave();

    std::shared_ptr<fw::a3d::AnimationRender> animation_;
    FarmHost* app_ = nullptr;
};

}  // namespace kolta::verdane

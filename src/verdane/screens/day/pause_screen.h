#pragma once
// The notice over the farm day after the window lost the focus: a picture with a text
// that grows out of the window's centre and stays until the player releases the mouse
// button or presses the space bar; every other key is swallowed meanwhile. Dismissing it
// clears the focus-lost flag before the screen shrinks back and pops. Main thread only.
#include <memory>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class StaticImage;
}

namespace kolta::verdane {

class ScreenHost;
class StaticTextSpotPropFarm;

inline constexpr const char* kPauseScreenName = "pause_screen";

class PauseScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.25f;
    static constexpr int kSpaceKey = 32;

    // Takes every key press and every release of the left button, anywhere.
    class InputHandler : public fw::Control {
    public:
        InputHandler(fw::Control& parent, ScreenHost& host, PauseScreen& screen);
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;

    private:
        ScreenHost& host_;
        PauseScreen& screen_;
    };

    explicit PauseScreen(std::shared_ptr<ScreenHost> host);
    ~PauseScreen() override;

    fw::ScreenEffect* make_open_effect() override;
    fw::ScreenEffect* make_close_effect() override;

    FromPointPushScreenEffect& effect() { return effect_; }
    fw::StaticImage& pause_image() { return *pause_image_; }
    StaticTextSpotPropFarm& pause_text() { return *pause_text_; }

private:
    std::shared_ptr<ScreenHost> host_;
    std::unique_ptr<InputHandler> input_handler_;
    FromPointPushScreenEffect effect_;
    std::unique_ptr<fw::StaticImage> pause_image_;
    std::unique_ptr<StaticTextSpotPropFarm> pause_text_;
};

}  // namespace kolta::verdane

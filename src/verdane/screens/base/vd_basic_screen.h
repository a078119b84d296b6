#pragma once
// The base of every farm screen: a GUI screen with a name by which the game recognises the
// screen on top, built from its layout ("root/" and the layout name), whose root control
// fades in over half a second whenever it is shown and out when it is hidden, unless the
// screen shows without the fade. The farm screen system shows a screen pushed with push at
// once (show_without_fade); a screen pushed over another (a dialog) fades in, or plays the
// push effect its make_open_effect returns. While its resource groups load, the farm's
// loading screen shows. Main thread only.
//
// The conventions every farm screen follows: children under "<layout>/<child>", buttons
// wired to member callbacks that post their usage event first, push for a change of place
// and push_over for a dialog, a dialog's answer read in the opener's on_focus (the screen
// system's "on top") through the pointer the opener kept.
#include <memory>
#include <string>

#include "kolta/fw/gui/screens/basic_screen.h"

namespace kolta::verdane {

class VDBasicScreen : public fw::BasicScreen {
public:
    static constexpr float kFadeTime = 0.5f;

    // The least form: no layout, no name, no fade (screens that place their own controls).
    VDBasicScreen();
    // Loads the layout's resources, names the screen, hides the root control and gives it
    // the half-second fade.
    VDBasicScreen(screens::ScreenSystem* system, const std::string& layout_path, const std::string& name);
    ~VDBasicScreen() override;

    // True drops the fade for good and shows the root control at once; the flag is kept
    // either way.
    void show_without_fade(bool without);
    bool shown_without_fade() const { return without_fade_; }
    // The farm screen system's push: the same as show_without_fade.
    void set_shown_by_push(bool shown) { show_without_fade(shown); }
    bool shown_by_push() const { return without_fade_; }
    // Built with a layout: the screen stack alone decides when it is shown.
    bool follows_stack() const { return follows_stack_; }

    // Shown: the root control becomes visible (through its fade) unless a push effect
    // is playing, which shows it when it ends.
    void on_activate() override;
    // An open effect replaces the fade for good.
    void open() override;
    // The farm's loading screen.
    std::shared_ptr<fw::GrmLoadingScreen> make_loading_screen() override;

private:
    bool without_fade_ = false;
    bool follows_stack_ = false;
};

}  // namespace kolta::verdane

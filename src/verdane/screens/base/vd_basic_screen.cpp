#include "verdane/screens/base/vd_basic_screen.h"

#include "kolta/fw/gui/screens/grm_loading_screen.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/screens/base/loading_screen.h"

namespace kolta::verdane {

VDBasicScreen::VDBasicScreen() = default;

VDBasicScreen::VDBasicScreen(screens::ScreenSystem* system, const std::string& layout_path, const std::string& name)
    : fw::BasicScreen(system, layout_path), follows_stack_(true) {
    set_name(name);
    fw::ScreenControl& root = control();
    root.set_visible(false);
    root.set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(&root, kFadeTime));
}

VDBasicScreen::~VDBasicScreen() = default;

void VDBasicScreen::show_without_fade(bool without) {
    without_fade_ = without;
    if (!without) return;
    fw::ScreenControl& root = control();
    root.set_visibility_effect(nullptr);
    root.set_visible(true);
}

void VDBasicScreen::on_activate() {
    fw::BasicScreen::on_activate();
    if (follows_stack_ && !is_effect_shown()) control().set_visible(true);
}

void VDBasicScreen::open() {
    fw::BasicScreen::open();
    // The effect shows the screen's picture and then the control itself: a fade after it
    // would start from nothing again.
    if (follows_stack_ && is_effect_shown()) control().set_visibility_effect(nullptr);
}

std::shared_ptr<fw::GrmLoadingScreen> VDBasicScreen::make_loading_screen() { return std::make_shared<LoadingScreen>(); }

}  // namespace kolta::verdane

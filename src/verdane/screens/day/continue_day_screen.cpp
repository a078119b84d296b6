#include "verdane/screens/day/continue_day_screen.h"

#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/continue_day_screen";
constexpr const char* kCaption = "root/button/cancel_day/@label";

std::wstring caption() {
    return fw::skin_text_or_path(kCaption);
}

}  // namespace

ContinueDayScreen::ContinueDayScreen(std::shared_ptr<ScreenHost> host)
    : VDBasicScreen(host->screen_system(), kLayout, kContinueDayScreenName), host_(std::move(host)),
      cancel_button_(std::make_unique<VDStringButton>(&control(), get_skin_path() + "/cancel",
                                                      fw::common_property_manager_id, caption(), false, -1, false,
                                                      host_->resources())),
      effect_(this, *host_, kEffectTime) {
    cancel_button_->set_on_click([this] { request_cancel(); });
    // The host skips the farm when no game runs by then.
    ScreenHost* owner = host_.get();
    shutdown_callback_id_ = host_->add_shutdown_callback([owner] { owner->leave_farm(); });
    show_without_fade(true);
}

ContinueDayScreen::~ContinueDayScreen() { host_->remove_shutdown_callback(shutdown_callback_id_); }

void ContinueDayScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (!cancel_requested_) return;
    // Once: the pops take effect at the next update, before this runs again.
    cancel_requested_ = false;
    host_->leave_farm();
    if (screens::ScreenSystem* system = host_->screen_system()) {
        system->pop();
        system->pop();
    }
}

}  // namespace kolta::verdane

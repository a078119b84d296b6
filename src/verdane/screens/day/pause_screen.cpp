#include "verdane/screens/day/pause_screen.h"

#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/pause_screen";

FromPointPushScreenEffect::Point centre(const ScreenHost& host) { return {host.width() / 2, host.height() / 2}; }

}  // namespace

PauseScreen::InputHandler::InputHandler(fw::Control& parent, ScreenHost& host, PauseScreen& screen)
    : fw::Control(parent, std::string(), fw::lang_property_manager_id), host_(host), screen_(screen) {
    set_dimensions({host.width(), host.height()});
}

fw::VotingResult PauseScreen::InputHandler::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::KeyPressEvent*>(&event) || dynamic_cast<const fw::SelectReleaseEvent*>(&event);
}

fw::HandlingResult PauseScreen::InputHandler::process_event(const fw::events::Event& event) {
    bool dismiss = dynamic_cast<const fw::SelectReleaseEvent*>(&event) != nullptr;
    if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event)) dismiss = key->key() == kSpaceKey;
    if (dismiss) {
        host_.set_focus_lost(false);
        screen_.close(true);
    }
    return true;
}

PauseScreen::PauseScreen(std::shared_ptr<ScreenHost> host)
    : VDBasicScreen(host->screen_system(), kLayout, kPauseScreenName), host_(std::move(host)),
      input_handler_(std::make_unique<InputHandler>(control(), *host_, *this)),
      effect_(this, *host_, centre(*host_), {0, 0}, {host_->width(), host_->height()}, kEffectTime) {
    fw::ScreenControl& root = control();
    pause_image_ = std::make_unique<fw::StaticImage>(root, std::string(kLayout) + "/pause_image",
                                                     fw::lang_property_manager_id);
    pause_text_ = std::make_unique<StaticTextSpotPropFarm>(*pause_image_, std::string(kLayout) + "/text",
                                                           "root/pause/@text", host_->resources());
    root.set_dimensions({host_->width(), host_->height()});
    if (auto resources = host_->resources())
        if (auto picture = resources->image("data/game/pause_back")) pause_image_->set_image(picture);
    show_without_fade(true);
}

PauseScreen::~PauseScreen() = default;

fw::ScreenEffect* PauseScreen::make_open_effect() {
    effect_.set_closing(false);
    return &effect_;
}

fw::ScreenEffect* PauseScreen::make_close_effect() {
    effect_.set_closing(true);
    return &effect_;
}

}  // namespace kolta::verdane

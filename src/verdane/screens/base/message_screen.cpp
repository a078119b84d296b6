#include "verdane/screens/base/message_screen.h"

#include "kolta/exception.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/message_screen";
constexpr float kEffectTime = 0.2f;

// Checked before anything is built: a wrong set leaves no half-made screen behind.
MessageScreen::ButtonSetType checked(MessageScreen::ButtonSetType buttons) {
    if (buttons != 0 && buttons != 1)
        throw_runtime_error(SourceLocation{__FILE__, __LINE__, "kolta::verdane::MessageScreen::MessageScreen"},
                            "unknown button set type");
    return buttons;
}

}  // namespace

MessageScreen::MessageScreen(std::shared_ptr<ScreenHost> host, ButtonSetType buttons, Callback callback)
    : VDBasicScreen(host->screen_system(), kLayout, kMessageScreenName), host_(std::move(host)),
      effect_(this, *host_, kEffectTime) {
    fw::ScreenControl& root = control();
    frame_ = std::make_unique<ScreenBackGroundControl>(root, kLayout, host_->resources());
    callback_ = std::move(callback);
    buttons_ = buttons;
    text_ = std::make_unique<StaticTextSpotPropFarm>(*frame_, std::string(kLayout) + "/text", std::string(),
                                                     host_->resources());
    const auto button = [&](const char* name) {
        return std::make_unique<VDStringButton>(&root, std::string(kLayout) + "/" + name, fw::common_property_manager_id,
                                                std::string("root/button/") + name + "/@label", false, -1, false,
                                                host_->resources());
    };
    ok_ = button("ok");
    yes_ = button("yes");
    no_ = button("no");
    root.set_dimensions({host_->width(), host_->height()});
    ok_->hide();
    yes_->hide();
    no_->hide();
    ok_->set_on_click([this] { answer(ok); });
    yes_->set_on_click([this] { answer(yes); });
    no_->set_on_click([this] { answer(no); });
    if (buttons_ == 0) {
        ok_->set_visible(true);
    } else {
        yes_->set_visible(true);
        no_->set_visible(true);
    }
}

MessageScreen::MessageScreen(std::shared_ptr<ScreenHost> host, ButtonSetType buttons, const std::string& text_path,
                             Callback callback)
    : MessageScreen(std::move(host), checked(buttons), std::move(callback)) {
    text_->text_spot().set_text_path(text_path);
}

MessageScreen::MessageScreen(std::shared_ptr<ScreenHost> host, ButtonSetType buttons, const std::wstring& text,
                             Callback callback)
    : MessageScreen(std::move(host), checked(buttons), std::move(callback)) {
    text_->text_spot().spot()->set_text(text);
}

MessageScreen::~MessageScreen() = default;

bool MessageScreen::get_answer(ButtonType& answer) const {
    if (!answered_) return false;
    answer = answer_;
    return true;
}

void MessageScreen::answer(ButtonType button) {
    if (answered_) return;
    answered_ = true;
    answer_ = button;
    if (callback_) callback_(button);
    if (screens::ScreenSystem* system = host_->screen_system()) system->pop();
}

void MessageScreen::on_escape() { answer(buttons_ == 0 ? ok : no); }

void MessageScreen::on_enter() { answer(buttons_ == 0 ? ok : yes); }

}  // namespace kolta::verdane

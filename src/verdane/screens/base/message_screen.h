#pragma once
// The farm's modal question: a framed text with an OK button, or with Yes and No. The
// opener pushes it over itself and learns the answer through the callback it gave (called
// right before the message pops itself) or by get_answer in its own on_focus. Escape
// answers OK (or No), Enter OK (or Yes). Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::verdane {

class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kMessageScreenName = "message_screen";

class MessageScreen : public VDBasicScreen {
public:
    enum ButtonType { ok = 0, yes = 1, no = 2 };
    // 0: OK alone; 1: Yes and No.
    using ButtonSetType = int;
    using Callback = std::function<void(ButtonType)>;

    // The message is the skin's text at text_path. A button set other than 0 or 1 throws
    // "unknown button set type" before anything is built.
    MessageScreen(std::shared_ptr<ScreenHost> host, ButtonSetType buttons, const std::string& text_path,
                  Callback callback);
    // The message is the text given.
    MessageScreen(std::shared_ptr<ScreenHost> host, ButtonSetType buttons, const std::wstring& text,
                  Callback callback);
    ~MessageScreen() override;

    // False, leaving the argument alone, while no button was pressed.
    bool get_answer(ButtonType& answer) const;
    // Stores the answer, tells the callback, pops the message. The first answer counts:
    // later presses before the pop are ignored, so that they cannot pop the opener too.
    void answer(ButtonType button);

    void on_escape() override;
    void on_enter() override;
    fw::ScreenEffect* make_open_effect() override { return &effect_; }

    VDStringButton& ok_button() { return *ok_; }
    VDStringButton& yes_button() { return *yes_; }
    VDStringButton& no_button() { return *no_; }
    StaticTextSpotPropFarm& text() { return *text_; }
    ScreenBackGroundControl& frame() { return *frame_; }

private:
    MessageScreen(std::shared_ptr<ScreenHost> host, ButtonSetType buttons, Callback callback);

    std::shared_ptr<ScreenHost> host_;
    std::unique_ptr<ScreenBackGroundControl> frame_;
    Callback callback_;
    ButtonSetType buttons_;
    std::unique_ptr<StaticTextSpotPropFarm> text_;
    std::unique_ptr<VDStringButton> ok_;
    std::unique_ptr<VDStringButton> yes_;
    std::unique_ptr<VDStringButton> no_;
    bool answered_ = false;
    ButtonType answer_ = ok;
    FaderPushScreenEffect effect_;
};

}  // namespace kolta::verdane

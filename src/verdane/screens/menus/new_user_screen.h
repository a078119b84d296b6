#pragma once
// Asks for the name of a new player profile: a framed edit box with OK and Cancel. OK (or
// Enter) creates the profile under the name exactly as typed, makes it the session's
// current user and closes the screen; Cancel (or Escape) closes it and creates nothing.
// OK is enabled only for a name with a character other than the blank that no profile
// has yet (case and blanks matter). The text never grows wider than "max_width" pixels
// in the box's font. Main thread only.
#include <memory>
#include <string>

#include "verdane/screens/base/vd_basic_screen.h"

namespace Fw {
class Font;
struct Color;
}
namespace kolta::fw {
class EditBox;
class FwPropertyHolder;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class GameSession;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kNewUserScreenName = "new_user_screen";

class NewUserScreen : public VDBasicScreen {
public:
    static constexpr int kDefaultMaxWidth = 180;

    NewUserScreen(std::shared_ptr<ScreenHost> host, GameSession& session);
    ~NewUserScreen() override;

    // The name box takes the keyboard focus.
    void on_focus() override;
    void on_calculate() override;
    void on_escape() override;
    void on_enter() override { on_ok(); }

    // Nothing while the name is not valid; once only.
    void on_ok();
    void update_ok_button();
    // Whether the text would be accepted as a new profile's name.
    bool name_acceptable(const std::wstring& text) const;

    fw::EditBox& name_box() { return *name_box_; }
    VDStringButton& ok_button() { return *ok_; }
    VDStringButton& cancel_button() { return *cancel_; }
    // The dialog's frame, in the middle of the window; its parts lie inside it.
    ScreenBackGroundControl& frame() { return *background_; }
    fw::StaticImage& title_plate() { return *title_image_; }
    // The picture framing the name box.
    fw::StaticImage& box_frame() { return *box_frame_; }
    int max_width() const { return max_width_; }
    const std::shared_ptr<Fw::Font>& box_font() const { return box_font_; }

private:
    struct BoxLook;
    void apply_box_look();
    void fit_text();

    std::shared_ptr<ScreenHost> host_;
    GameSession& session_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::EditBox> name_box_;
    std::unique_ptr<VDStringButton> ok_;
    std::unique_ptr<VDStringButton> cancel_;
    std::unique_ptr<fw::StaticImage> box_frame_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::unique_ptr<fw::FwPropertyHolder> box_properties_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::shared_ptr<Fw::Font> box_font_;
    std::unique_ptr<BoxLook> look_;
    int max_width_ = kDefaultMaxWidth;
    bool created_ = false;
    bool fitting_ = false;
};

}  // namespace kolta::verdane

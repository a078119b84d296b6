#pragma once
// The engine's window button of the game menu and the options screen: placed by the
// "position" and "dimensions" at its layout path (common properties), drawn as a back
// picture and the skin's text "root/buttons/@" + text key over it, both set up by the
// shared window-button skin "root/common/window_buttons/" + the layout's "skin_id"
// ("/back": "image"; "/text": "font", "color", "active_color"). While hovered it shows
// the hand cursor and the back picture's "_active" form when there is one. Main thread
// only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/gui/basic_button.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {
class PropertyControlHolder;
}

namespace kolta::fw_game {
class GameResources;
}

namespace kolta::fw_game::lw_engine {

class WindowButton : public fw::BasicButton {
public:
    WindowButton(const std::string& layout_path, const std::string& text_key,
                 const std::shared_ptr<GameResources>& resources);
    ~WindowButton() override;

    void on_draw(Fw::Graphics* g) override;
    void on_activated() override;
    void on_deactivated() override;

    // Binds the rectangle; the button must be in its parent first.
    void bind_layout();

    const std::wstring& text() const { return text_; }
    const std::string& layout_path() const { return layout_path_; }

private:
    std::string layout_path_;
    std::wstring text_;
    std::shared_ptr<Fw::Image> back_;
    std::shared_ptr<Fw::Image> back_active_;
    std::shared_ptr<Fw::Font> font_;
    Fw::Color color_;
    Fw::Color active_color_;
    std::unique_ptr<fw::PropertyControlHolder> holder_;
};

// A window button at the layout path, child of the parent control, with its click sound.
std::shared_ptr<WindowButton> make_window_button(const std::string& layout_path, const std::string& text_key,
                                                 const std::shared_ptr<GameResources>& resources,
                                                 fw::Control& parent);

}  // namespace kolta::fw_game::lw_engine

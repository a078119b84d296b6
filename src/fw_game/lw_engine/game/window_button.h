#pragma once
// The engine's window button of the game menu and the options screen: a button with two
// spots, placed by the "position" and "dimensions" at its layout path (common
// properties). The back spot (at the layout path + "/back") shows the back picture, its
// "_active" form while hovered or pressed when there is one; the caption spot (at
// + "/caption") shows the skin's text "root/buttons/@" + text key centred on the button.
// Both are set up by the shared window-button skin "root/common/window_buttons/" + the
// layout's "skin_id" ("/back": "image"; "/text": "font", "color", "active_color"). The
// whole rectangle takes clicks. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/dialogs/button_with_spots.h"

namespace kolta::fw_game {
class GameResources;
}

namespace kolta::fw_game::lw_engine {

class WindowButton : public gui::ButtonWithSpots {
public:
    WindowButton(const std::string& layout_path, const std::string& text_key,
                 const std::shared_ptr<GameResources>& resources);
    ~WindowButton() override;

    void on_activated() override;
    void on_deactivated() override;

    // Binds the rectangle and centres the caption on it; the button must be in its
    // parent first.
    void bind_layout();

    const std::wstring& text() const { return text_; }
    const std::string& layout_path() const { return layout_path_; }
    const std::shared_ptr<gui::ImageButtonSpot>& back() const { return back_; }
    const std::shared_ptr<gui::TextButtonSpot>& caption() const { return caption_; }

private:
    std::string layout_path_;
    std::wstring text_;
    std::shared_ptr<gui::ImageButtonSpot> back_;
    std::shared_ptr<gui::TextButtonSpot> caption_;
};

// A window button at the layout path, child of the parent control, with its click sound.
std::shared_ptr<WindowButton> make_window_button(const std::string& layout_path, const std::string& text_key,
                                                 const std::shared_ptr<GameResources>& resources,
                                                 fw::Control& parent);

}  // namespace kolta::fw_game::lw_engine

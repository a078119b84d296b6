#pragma once
// The test screen's page of buttons and animated pieces: an image push button with
// sounds, a system-style push button, a check button that fades a picture out and in, a
// string button in a style of its own, a button showing the game resources' animated
// pointer, a scrollable list in the farm's scroll-bar look with a farm-look vertical bar
// beside it, a ruler under a scroll bar of its own, a frame animation through an animation spot, and a badge
// faded and stretched by controllers. The controls take no
// layout paths but the string button's, whose style lives in the language properties.
#include <memory>

#include "verdane/samples/test_screen/test_screen.h"

namespace kolta::fw {
class Animation3dButtonProp;
class AnimationSpot;
class Control;
class ImageCheckButton;
class ImagePushButton;
class ScrollablePanel;
class ScrollBarControl;
class StaticImage;
class StringButton;
class WinPushButton;
}  // namespace kolta::fw

namespace kolta::fw_game {
class ControllersList;
class GameResources;
class ImageRenderable;
}  // namespace kolta::fw_game

namespace kolta::verdane {

class ButtonsPanel final : public TestPanel {
public:
    static constexpr const char* kStringButtonPath = "root/buttons_panel/string_button";
    static constexpr const char* kStylePath = "root/buttons_panel/style";
    static constexpr const char* kPointerButtonPath = "root/buttons_panel/pointer_button";

    // Needs the language property database for the string button.
    ButtonsPanel();
    ~ButtonsPanel() override;

    void Update() override;

    kolta::fw::Control& root() { return *root_; }
    kolta::fw::ImagePushButton& push() { return *push_; }
    kolta::fw::ImageCheckButton& check() { return *check_; }
    kolta::fw::StaticImage& faded() { return *faded_; }
    kolta::fw::ScrollablePanel& scroll() { return *scroll_; }
    kolta::fw::ScrollBarControl& ruler_bar() { return *ruler_bar_; }
    kolta::fw::ScrollBarControl& list_bar() { return *list_bar_; }
    // How far the ruler under its scroll bar is scrolled (0 or less).
    int ruler_offset() const;
    kolta::fw::AnimationSpot& spot() { return *spot_; }
    kolta::fw::Animation3dButtonProp& pointer() { return *pointer_; }
    int clicks() const { return clicks_; }

protected:
    void DrawContent(Fw::Graphics* g) override;

private:
    void fade_badge(bool in);

    std::unique_ptr<kolta::fw::Control> root_;
    std::unique_ptr<kolta::fw::ImagePushButton> push_;
    std::unique_ptr<kolta::fw::WinPushButton> win_;
    std::unique_ptr<kolta::fw::ImageCheckButton> check_;
    std::unique_ptr<kolta::fw::StaticImage> faded_;
    std::unique_ptr<kolta::fw::StringButton> string_;
    std::unique_ptr<kolta::fw::Control> list_;
    std::unique_ptr<kolta::fw::ScrollablePanel> scroll_;
    class Ruler;
    std::unique_ptr<Ruler> ruler_;
    std::unique_ptr<kolta::fw::ScrollBarControl> ruler_bar_;
    class ListScroller;
    std::unique_ptr<ListScroller> list_scroller_;
    std::unique_ptr<kolta::fw::ScrollBarControl> list_bar_;
    std::unique_ptr<kolta::fw::AnimationSpot> spot_;
    std::shared_ptr<kolta::fw_game::GameResources> resources_;
    std::unique_ptr<kolta::fw::Animation3dButtonProp> pointer_;
    std::shared_ptr<kolta::fw_game::ImageRenderable> badge_;
    std::unique_ptr<kolta::fw_game::ControllersList> controllers_;
    int clicks_ = 0;
    int fades_ = 0;
};

}  // namespace kolta::verdane

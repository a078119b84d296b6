#pragma once
// The modal screen on which the player picks a perk after a level-up of the hero or of
// the companion ("root/perks_screen", screen name "perks_screen"). It draws up to three
// perks at random from those the character may take now (once eight are started, only
// those), shows each with its icon and one star per level it reaches when taken, the
// name and description of the perk in focus with the values of its next level, and on
// OK raises that perk one level and closes. Escape and Enter do nothing: a perk is
// always taken. With nothing to offer, OK only closes. Fades in and out over 0.2 s.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "resources/visual_holders_manager.h"
#include "verdane/screens/day/choice_buttons.h"

namespace kolta::fw {
class Control;
class FwPropertyHolder;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class Perk;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;
class VDUniversalSpotButton;

inline constexpr const char* kPerksScreenName = "perks_screen";
// Played once, when the screen is first really on top.
inline constexpr const char* kPerksScreenSound = "data/sounds/perks_screen";

class PerksScreen;

// Design mode: when the on-screen editor, while on, tells it of the focused perk's text
// rectangles, it binds both texts to their skin keys, so that the designer edits the
// texts themselves and sees the edits at once. The screen outlives it: the editor drops
// it with the rectangle, which goes with the screen's text control.
class PerksPropEventListener : public fw::FwVisualHoldersEventListener {
public:
    explicit PerksPropEventListener(PerksScreen& screen) : screen_(screen) {}
    void on_selected(fw::RectanglePropertyHolderBase* holder) override;

private:
    PerksScreen& screen_;
};

class PerksScreen : public LevelUpChoiceScreen {
public:
    struct PerkButton {
        std::shared_ptr<Perk> perk;
        std::unique_ptr<VDUniversalSpotButton> button;
        std::unique_ptr<fw::StaticImage> icon;
        std::vector<std::unique_ptr<fw::StaticImage>> stars;
    };

    PerksScreen(std::shared_ptr<ScreenHost> host, bool companion);
    ~PerksScreen() override;

    const std::vector<std::shared_ptr<Perk>>& offered() const { return offered_; }
    const std::vector<PerkButton>& buttons() const { return buttons_; }
    // The perk in focus; null with nothing offered.
    const std::shared_ptr<Perk>& focused() const { return focused_; }
    const std::wstring& name_text() const { return name_; }
    const std::wstring& description_text() const { return description_; }
    fw::Control& button_area() { return *button_area_; }
    ScreenBackGroundControl& frame() { return *background_; }
    fw::StaticImage& title_image() { return *title_image_; }
    fw::StaticImage& avatar() { return *avatar_image_; }
    // The focused perk's name and description; null with nothing offered.
    StaticTextSpotPropFarm* name_control() { return name_control_.get(); }
    StaticTextSpotPropFarm* description_control() { return description_control_.get(); }

    // The player pressed the perk's button: it comes into focus.
    void choose(std::size_t index);
    // Design mode: the focused perk's name and description show their skin texts and are
    // edited there (placeholders and all).
    void bind_text_keys();
    // What the on-screen editor tells of the two texts' rectangles; null outside design
    // mode.
    const std::shared_ptr<PerksPropEventListener>& text_editor() const { return text_editor_; }
    // OK: the perk in focus rises one level (once), then the screen closes.
    void apply();

private:
    void arrange();

    std::unique_ptr<fw::Control> button_area_;
    std::unique_ptr<fw::FwPropertyHolder> area_holder_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<fw::StaticImage> avatar_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<StaticTextSpotPropFarm> name_control_;
    std::unique_ptr<StaticTextSpotPropFarm> description_control_;
    std::vector<std::shared_ptr<Perk>> offered_;
    std::vector<PerkButton> buttons_;
    std::shared_ptr<Perk> focused_;
    std::wstring name_;
    std::wstring description_;
    // The skin keys of the focused perk's name and description.
    std::string name_key_;
    std::string description_key_;
    std::shared_ptr<PerksPropEventListener> text_editor_;
    bool applied_ = false;
};

// A level-up that frees a perk point opens a PerksScreen.
void register_perks_screen();

}  // namespace kolta::verdane

#pragma once
// The content of the level-up screen for the hero or the companion: the character's
// portrait with a ring of eight perk holders (the perks earned, with level stars), one row
// per skill that can still grow, and a description of the perk or skill under the cursor.
// View-only it shows an OK button; in choice mode a level-up button that raises the
// checked skill and the character's level. The screen closes itself once done or OK is
// set. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/game/progress/character_skills.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class FwVisualHoldersEventListener;
class StaticImage;
class TextSpotProp;
}  // namespace kolta::fw

namespace kolta::verdane {

class Game;
class LevelUpProgressControl;
class Perk;
class VDStringButton;

// Played when the panel opens to choose.
inline constexpr const char* kLevelUpSound = "data/sounds/level_up";

class LevelUpControl : public fw::Control {
public:
    static constexpr int slot_count = 8;

    // The buttons become children of the screen's root control (the parent).
    LevelUpControl(Game& game, bool companion, bool view_only, fw::Control& parent);
    ~LevelUpControl() override;

    bool is_done() const { return done_; }
    bool is_ok_pressed() const { return ok_pressed_; }
    bool is_view_only() const { return view_only_; }

    // The OK and level-up buttons' presses.
    void on_ok();
    void on_level_up();

    // The top-left of a ring slot's holder around the centre.
    static math::Point2<int> slot_top_left(const math::Point2<float>& centre, int diameter, int start_angle,
                                           int end_angle, int slot, const math::Dimensions2<int>& holder);

    const std::vector<LevelUpProgressControl*>& rows() const { return row_pointers_; }
    const std::string& title_path() const { return title_path_; }
    const std::string& desc_path() const { return desc_path_; }
    fw::TextSpotProp* title_text() const { return title_text_.get(); }
    fw::TextSpotProp* desc_text() const { return desc_text_.get(); }
    // In design mode, the listener registered with the description texts: when one is
    // selected for editing while the layout editor is active, both texts are bound back
    // to the skin paths they show, so that the edit lands there. None outside design mode.
    const std::shared_ptr<fw::FwVisualHoldersEventListener>& text_editor() const { return text_editor_; }
    void bind_text_paths();
    // The description of the perk or skill under the cursor: the skin texts at these
    // paths, placeholders replaced (empty paths: no text).
    void show_texts(const std::string& title_path, const std::string& desc_path);

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    struct PerkView {
        std::shared_ptr<Perk> perk;
        std::string name;
    };
    const PerkView* slot_perk(int slot) const;
    math::Point2<float> ring_centre() const;
    math::Point2<int> slot_position(int slot) const;
    std::shared_ptr<Fw::Image> perk_icon(const std::string& name);
    void drop_text_editor();
    // The layout editor is on (the configuration's design mode).
    virtual bool design_mode() const;

    Game& game_;
    std::unique_ptr<fw::StaticImage> portrait_;
    std::unique_ptr<fw::TextSpotProp> desc_text_;
    std::unique_ptr<fw::TextSpotProp> title_text_;
    std::shared_ptr<Fw::Image> perks_holder_;
    int diameter_ = 20;
    std::map<std::string, SkillInfo> skills_;
    std::unique_ptr<VDStringButton> level_up_button_;
    std::unique_ptr<VDStringButton> ok_button_;
    math::Point2<int> perk_image_position_{0, 0};
    math::Point2<int> star_position_{0, 0};
    int star_x_offset_ = 5;
    int star_middle_y_offset_ = 5;
    int start_angle_ = 0;
    int end_angle_ = 210;
    std::vector<PerkView> hero_perks_;
    std::vector<PerkView> tamsel_perks_;
    std::vector<std::unique_ptr<LevelUpProgressControl>> rows_;
    std::vector<LevelUpProgressControl*> row_pointers_;
    bool done_ = false;
    bool ok_pressed_ = false;
    bool view_only_;
    bool companion_;
    std::string title_path_;
    std::string desc_path_;
    std::map<std::string, std::shared_ptr<Fw::Image>> icons_;
    std::shared_ptr<fw::FwVisualHoldersEventListener> text_editor_;
};

}  // namespace kolta::verdane

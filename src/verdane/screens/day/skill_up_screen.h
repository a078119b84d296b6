#pragma once
// The modal screen on which the player spends a level-up of the hero or of the companion
// ("root/skill_up_screen", screen name "skill_up_screen"): one button per skill of that
// character that can still grow (skills whose names contain "helper" are the
// companion's), in the byte order of their names, each with the skill's picture and its
// stars; the name and description of the skill in focus; and OK, which raises that skill
// one level and the character's level by one, then closes. A skill is in focus from the
// start, drawn at random. There is no way out but OK: the keys are not handled, so a
// level is always spent. Fades in and out over 0.2 s. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "verdane/game/progress/character_skills.h"
#include "verdane/screens/day/choice_buttons.h"

namespace kolta::fw {
class Control;
class FwPropertyHolder;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class DrawStarsControl;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;
class VDUniversalSpotButton;

inline constexpr const char* kSkillUpScreenName = "skill_up_screen";
// Played once, when the screen is first really on top.
inline constexpr const char* kSkillUpScreenSound = "data/sounds/skills_screen";

class SkillUpScreen : public LevelUpChoiceScreen {
public:
    struct SkillButton {
        std::string skill;
        std::shared_ptr<VDUniversalSpotButton> button;
        std::shared_ptr<fw::StaticImage> image;
        std::shared_ptr<DrawStarsControl> stars;
    };

    // companion: the companion's skills and level; else the hero's.
    SkillUpScreen(std::shared_ptr<ScreenHost> host, bool companion);
    ~SkillUpScreen() override;

    // A skill button was pressed: its skill comes into focus and OK will raise it.
    void choose(const std::string& skill);
    // OK: the skill in focus rises one level and the character one level (once), then the
    // screen closes. With no skill to offer the level comes without one.
    void apply();

    const std::vector<SkillButton>& buttons() const { return buttons_; }
    // The skill in focus; empty with nothing offered.
    const std::string& focused() const { return focused_; }
    bool applied() const { return applied_; }
    fw::Control& button_area() { return *button_area_; }
    StaticTextSpotPropFarm* name_text() { return name_text_.get(); }
    StaticTextSpotPropFarm* description_text() { return description_text_.get(); }

private:
    void arrange();

    std::map<std::string, SkillInfo> choices_;
    // The area goes after the buttons it holds.
    std::unique_ptr<fw::Control> button_area_;
    std::unique_ptr<fw::FwPropertyHolder> area_holder_;
    std::vector<SkillButton> buttons_;
    std::unique_ptr<StaticTextSpotPropFarm> description_text_;
    std::unique_ptr<StaticTextSpotPropFarm> name_text_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<fw::StaticImage> avatar_image_;
    std::string focused_;
    bool applied_ = false;
};

// A level-up with a skill left to raise opens a SkillUpScreen.
void register_skill_up_screen();

}  // namespace kolta::verdane

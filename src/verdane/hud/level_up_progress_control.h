#pragma once
// One skill row of the level-up panel: a background, the skill's icon, the skill's level
// as a number and, in choice mode, a check button that picks the skill for the next
// level; while checked, the number shows the level the skill will have. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {
class PropertyControlHolder;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

struct SkillInfo;
class StaticTextSpotPropFarm;
class VDUniversalSpotButton;

class LevelUpProgressControl : public fw::Control {
public:
    // The row sits at the panel's path + "/level_up_progress_control/" + the skill's name;
    // the skill record is the panel's and must outlive the row.
    LevelUpProgressControl(fw::Control& panel, const SkillInfo& skill, bool view_only);
    ~LevelUpProgressControl() override;

    const std::string& skill_name() const { return skill_name_; }
    // False without a button (view-only).
    bool is_checked() const;
    void set_checked(bool checked);
    void set_on_select(std::function<void()> callback) { on_select_ = std::move(callback); }
    // The press of the check button: the panel unchecks every row, then this one is checked.
    void select();

    // The level shown: the skill's, one more while checked.
    int shown_number() const { return shown_number_; }
    const std::wstring& level_text() const;
    bool has_button() const { return button_ != nullptr; }

    void on_update(float seconds) override;

private:
    void show_number(int number);

    std::unique_ptr<fw::PropertyControlHolder> holder_;
    std::unique_ptr<fw::StaticImage> back_image_;
    std::unique_ptr<fw::StaticImage> icon_image_;
    std::unique_ptr<fw::StaticImage> level_back_;
    std::unique_ptr<StaticTextSpotPropFarm> level_text_;
    const SkillInfo& skill_;
    bool view_only_;
    std::string skill_name_;
    std::function<void()> on_select_;
    int shown_number_ = 0;
    std::shared_ptr<VDUniversalSpotButton> button_;
};

}  // namespace kolta::verdane

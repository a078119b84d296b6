#pragma once
// The notice of a grown special skill on the game screen: a framed sheet with a sentence
// naming the skill and a 3-D progress animation running from the skill's old level to
// its new one. It fades in, stays "show_time" seconds and fades out. Making a notice
// applies the increase to the skill table. SkillUpQueue shows the notices of several
// increases one after the other. Everything is read under
// "root/game_screen/special_skill_up" of the language properties. Main thread only.
#include <deque>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw {
class FwPropertyHolder;
class PropertySpotHolder;
class TextSpot;
}  // namespace kolta::fw

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class CharacterSkills;
class ScreenBackGroundControl;
class VDResourceManager;

inline constexpr const char* kSkillUpPath = "root/game_screen/special_skill_up";

class SkillUpControl : public fw::Control {
public:
    SkillUpControl(CharacterSkills& skills, const std::string& skill, float amount,
                   std::shared_ptr<VDResourceManager> resources = nullptr);
    ~SkillUpControl() override;

    // Called by the owner for the notice it shows; the control's own on_update is the
    // base one.
    void update(float seconds);
    bool is_finished() const { return finished_; }

    float visibility() const { return visibility_; }
    float animation_time() const { return animation_time_; }
    float before_time() const { return before_time_; }
    float after_time() const { return after_time_; }
    float level_before() const { return level_before_; }
    float level_after() const { return level_after_; }
    const fw::TextSpot& text() const { return *text_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& progress() const { return progress_; }
    fw::Control& progress_control() { return *progress_control_; }

    void on_draw(Fw::Graphics* g) override;

    // The sentence the notice shows for a skill.
    static std::wstring text_for(const std::string& skill);

private:
    void set_animation(const std::string& name);
    void make_snapshot();

    std::shared_ptr<VDResourceManager> resources_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    float level_before_ = 0.0f;
    float level_after_ = 0.0f;
    float before_time_ = 0.0f;
    float after_time_ = 0.0f;
    std::unique_ptr<fw::TextSpot> text_;
    std::shared_ptr<Fw::MemoryImage> snapshot_;
    std::shared_ptr<fw::a3d::AnimationRender> progress_;
    float visibility_ = 0.0f;
    float time_left_ = 0.0f;
    bool fully_shown_ = false;
    bool finished_ = false;
    float show_accel_ = 1.25f;
    float animation_time_ = 0.0f;
    float show_time_ = 2.0f;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::unique_ptr<fw::FwPropertyHolder> text_holder_;
    std::unique_ptr<fw::PropertySpotHolder> text_spot_holder_;
    std::unique_ptr<fw::Control> progress_control_;
    std::unique_ptr<fw::FwPropertyHolder> progress_holder_;
};

// The game screen's line of notices: the first one is attached to the root control and
// updated; when it has finished it goes and the next one takes its place.
class SkillUpQueue {
public:
    explicit SkillUpQueue(fw::Control& root, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~SkillUpQueue();

    // Makes a notice for the increase (which applies it); the first one shows at once.
    void add(CharacterSkills& skills, const std::string& skill, float amount);
    void update(float seconds);
    std::size_t size() const { return notices_.size(); }
    SkillUpControl* shown() const { return notices_.empty() ? nullptr : notices_.front().get(); }

private:
    fw::Control& root_;
    std::shared_ptr<VDResourceManager> resources_;
    std::deque<std::unique_ptr<SkillUpControl>> notices_;
};

}  // namespace kolta::verdane

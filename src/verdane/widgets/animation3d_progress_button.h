#pragma once
// A plain button showing one a3d animation per state (normal, active, selected,
// disabled). While a total time is set, the disabled look is a countdown: its animation
// stands at the point the remaining time gives. Nothing in the button advances the time
// or the countdown; an owner sets them. The Prop variant reads its animations from the
// layout ("animation_normal" ... "animation_disabled"). No screen places either yet.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/basic_button.h"

namespace kolta::fw {
class AnimationLoader;
class ControlPropertyHolder;
}  // namespace kolta::fw

namespace kolta::fw::a3d {
class Animation;
}

namespace kolta::verdane {

class Animation3dProgressButton : public fw::BasicButton {
public:
    Animation3dProgressButton();
    explicit Animation3dProgressButton(fw::Control& parent);
    ~Animation3dProgressButton() override;

    // Grows the list to the index when needed.
    void set_animation(int state, std::shared_ptr<fw::a3d::Animation> animation);
    // Sets the full length and the remaining time.
    void set_total_time(float seconds);
    float total_time() const { return total_; }
    float remaining_time() const { return remaining_; }
    void set_remaining_time(float seconds) { remaining_ = seconds; }
    void set_time(float seconds) { time_ = seconds; }
    float time() const { return time_; }
    std::size_t animation_count() const { return animations_.size(); }
    // The time the state's animation is drawn at now; negative when nothing is drawn.
    float draw_time() const;

    void on_draw(Fw::Graphics* g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

private:
    std::vector<std::shared_ptr<fw::a3d::Animation>> animations_;
    float time_ = 0.0f;
    float total_ = 0.0f;
    float remaining_ = 0.0f;
};

class Animation3dProgressButtonProp : public Animation3dProgressButton {
public:
    Animation3dProgressButtonProp(const std::string& path, std::shared_ptr<fw::AnimationLoader> loader,
                                  const std::string& manager_id);
    Animation3dProgressButtonProp(fw::Control& parent, const std::string& path,
                                  std::shared_ptr<fw::AnimationLoader> loader, const std::string& manager_id);
    ~Animation3dProgressButtonProp() override;

    bool is_editable() const override { return true; }

private:
    void read_properties(const std::string& path, const std::string& manager_id);

    std::shared_ptr<fw::AnimationLoader> loader_;
    std::unique_ptr<fw::ControlPropertyHolder> holder_;
};

}  // namespace kolta::verdane

#include "verdane/widgets/animation3d_progress_button.h"

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "kolta/profiler.h"
#include "properties/value_updater.h"

namespace kolta::verdane {

Animation3dProgressButton::Animation3dProgressButton() = default;

Animation3dProgressButton::Animation3dProgressButton(fw::Control& parent) : fw::BasicButton(parent, std::string()) {}

Animation3dProgressButton::~Animation3dProgressButton() { animations_.clear(); }

void Animation3dProgressButton::set_animation(int state, std::shared_ptr<fw::a3d::Animation> animation) {
    if (state < 0) return;
    if (animations_.size() < static_cast<std::size_t>(state) + 1) animations_.resize(static_cast<std::size_t>(state) + 1);
    animations_[static_cast<std::size_t>(state)] = std::move(animation);
}

void Animation3dProgressButton::set_total_time(float seconds) {
    total_ = seconds;
    remaining_ = seconds;
}

float Animation3dProgressButton::draw_time() const {
    const int state = get_state();
    if (static_cast<std::size_t>(state) >= animations_.size()) return -1.0f;
    const auto& animation = animations_[static_cast<std::size_t>(state)];
    if (!animation) return -1.0f;
    if (state != disabled) return time_;
    if (total_ == 0.0f) return -1.0f;
    return (1.0f - remaining_ / total_) * animation->play_time();
}

void Animation3dProgressButton::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("Animation3dProgressButton::on_draw");
    const float t = draw_time();
    if (t < 0.0f) return;
    animations_[static_cast<std::size_t>(get_state())]->render_at(*g, 0.0f, 0.0f, t, 1.0f, 255, 255, 255, 255, -1);
}

void Animation3dProgressButton::on_selected() {
    fw::BasicButton::on_selected();
    time_ = 0.0f;
    remaining_ = total_;
}

void Animation3dProgressButton::on_deselected() {
    fw::BasicButton::on_deselected();
    time_ = 0.0f;
}

void Animation3dProgressButton::on_activated() {
    fw::BasicButton::on_activated();
    time_ = 0.0f;
}

void Animation3dProgressButton::on_deactivated() {
    fw::BasicButton::on_deactivated();
    time_ = 0.0f;
}

Animation3dProgressButtonProp::Animation3dProgressButtonProp(const std::string& path,
                                                             std::shared_ptr<fw::AnimationLoader> loader,
                                                             const std::string& manager_id)
    : loader_(std::move(loader)) {
    read_properties(path, manager_id);
}

Animation3dProgressButtonProp::Animation3dProgressButtonProp(fw::Control& parent, const std::string& path,
                                                             std::shared_ptr<fw::AnimationLoader> loader,
                                                             const std::string& manager_id)
    : Animation3dProgressButton(parent), loader_(std::move(loader)) {
    read_properties(path, manager_id);
}

Animation3dProgressButtonProp::~Animation3dProgressButtonProp() {
    holder_.reset();
    loader_.reset();
}

void Animation3dProgressButtonProp::read_properties(const std::string& path, const std::string& manager_id) {
    holder_ = std::make_unique<fw::ControlPropertyHolder>(*this, path, manager_id);
    const char* keys[] = {"animation_normal", "animation_active", "animation_selected", "animation_disabled"};
    for (int state = 0; state < 4; ++state)
        holder_->value(keys[state], "", properties::make_property_value_updater<const std::string&>(
                                            [this, state](const std::string& name) {
                                                set_animation(state, name.empty() || !loader_
                                                                         ? nullptr
                                                                         : loader_->load(name));
                                            }));
}

}  // namespace kolta::verdane

#include "verdane/widgets/small_widgets.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/animation3d_spot.h"

namespace kolta::verdane {

namespace {

std::shared_ptr<VDResourceManager> or_instance(std::shared_ptr<VDResourceManager> resources) {
    return resources ? std::move(resources) : VDResourceManager::instance();
}

}  // namespace

BlinkControl::BlinkControl(const std::string& path) {
    if (auto* selecter = fw::PropertyManagerSelecter::instance()) {
        if (const auto& holder = selecter->holder(path, fw::common_property_manager_id)) {
            blink_count_ = holder->int_value("blink_count", 3);
            blink_delay_ = holder->float_value("blink_delay", 0.3f);
        }
    }
}

BlinkControl::~BlinkControl() = default;

void BlinkControl::start() {
    blinks_left_ = blink_count_;
    timer_ = 0.0f;
    hidden_phase_ = false;
}

void BlinkControl::on_update(float seconds) {
    ProfileBlock scope("BlinkControl::on_update");
    if (blinks_left_ <= 0) {
        shown_ = true;
        return;
    }
    if (!hidden_phase_) {
        if (timer_ <= 0.0f) {
            timer_ = blink_delay_;
            hidden_phase_ = true;
            shown_ = false;
        } else {
            timer_ -= seconds;
            return;
        }
    } else if (timer_ <= 0.0f) {
        timer_ = blink_delay_;
        hidden_phase_ = false;
        shown_ = true;
        --blinks_left_;
    }
    if (timer_ > 0.0f) timer_ -= seconds;
}

DrawStarsControl::DrawStarsControl(unsigned divisions, unsigned last_index, std::shared_ptr<VDResourceManager> resources)
    : star_image_(or_instance(std::move(resources))->image("data/perks/rang_star")),
      divisions_(divisions),
      last_index_(last_index) {}

DrawStarsControl::~DrawStarsControl() = default;

void DrawStarsControl::on_attached() {
    if (fw::Control* parent = get_parent()) set_dimensions(parent->get_dimensions());
}

void DrawStarsControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("DrawStarsControl::on_draw");
    // A circle cut into no steps has no places for stars.
    if (!star_image_ || divisions_ == 0) return;
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    const auto size = get_dimensions();
    const double centre_x = size.width * 0.5;
    const double centre_y = size.height * 0.5;
    const int w = star_image_->GetWidth();
    const int h = star_image_->GetHeight();
    const int radius = w / 2 + size.width / 4;
    const unsigned step = 360u / divisions_;
    unsigned angle = 0;
    for (unsigned i = 0; i <= last_index_; ++i, angle += step) {
        const double x = centre_x + radius * std::cos(angle * kDegree);
        const double y = centre_y + radius * std::sin(angle * kDegree);
        g->DrawImage(star_image_.get(), static_cast<int>(x + 0.5) - w / 2, static_cast<int>(y + 0.5) - h / 2);
    }
}

ControlsHolder::ControlsHolder() { set_dimensions({100, 60}); }

ControlsHolder::~ControlsHolder() = default;

void ControlsHolder::add_spot(std::shared_ptr<fw::BasicSpot> spot) { spots_.push_back(std::move(spot)); }

void ControlsHolder::add_control(std::shared_ptr<fw::Control> control) { controls_.push_back(std::move(control)); }

void ControlsHolder::set_background(std::shared_ptr<Fw::Image> image) { background_ = std::move(image); }

void ControlsHolder::fit_to_background() {
    if (background_) set_dimensions({background_->GetWidth(), background_->GetHeight()});
}

void ControlsHolder::set_all_visible(bool visible) {
    for (const auto& control : controls_) control->set_visible(visible);
    for (const auto& spot : spots_) spot->set_visible(visible);
}

void ControlsHolder::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("ControlsHolder::on_draw");
    if (background_) g->DrawImage(background_.get(), 0, 0);
    for (const auto& spot : spots_) spot->draw(g);
}

AnimationRenderControl::AnimationRenderControl(fw::Control& parent, const std::string& path,
                                               const std::string& animation_name, bool animate,
                                               const std::string& manager_id,
                                               std::shared_ptr<VDResourceManager> resources)
    : fw::Control(parent, path, manager_id),
      animate_(animate),
      animation_name_(animation_name),
      resources_(or_instance(std::move(resources))) {
    activate();
}

AnimationRenderControl::~AnimationRenderControl() = default;

void AnimationRenderControl::on_activate() {
    if (auto animation = resources_->animation(animation_name_)) {
        render_ = std::make_shared<fw::a3d::AnimationRender>();
        render_->set_animation(std::move(animation));
    }
    fw::Control::on_activate();
}

void AnimationRenderControl::on_deactivate() {
    render_.reset();
    fw::Control::on_deactivate();
}

void AnimationRenderControl::on_update(float seconds) {
    ProfileBlock scope("AnimationRenderControl::on_update");
    if (render_ && animate_) render_->update(seconds);
}

void AnimationRenderControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("AnimationRenderControl::on_draw");
    const Fw::Rect kept = g->GetClipRect();
    const auto screen = fw::screen_dimensions();
    g->SetClip(0, 0, screen.width, screen.height);
    if (render_) render_->render(*g);
    g->SetClip(kept);
}

Animation3dSpotProp::Animation3dSpotProp(fw::Control& control, const std::string& path,
                                         std::shared_ptr<VDResourceManager> resources)
    : spot_(std::make_shared<Animation3dSpot>()) {
    holder_ = std::make_unique<fw::PropertySpotHolder>(*spot_, &control, path, fw::lang_property_manager_id);
    resources = or_instance(std::move(resources));
    Animation3dSpot& spot = *spot_;
    holder_->value("a3d_image", "", properties::make_property_value_updater<const std::string&>(
                                        [&spot, resources](const std::string& name) {
                                            spot.set_animation(resources->animation(name));
                                            spot.set_loop(true);
                                            spot.play();
                                        }));
    holder_->bool_value("centred", false,
                        properties::make_property_value_updater<bool>([&spot](bool c) { spot.set_centred(c); }));
}

Animation3dSpotProp::~Animation3dSpotProp() = default;

}  // namespace kolta::verdane

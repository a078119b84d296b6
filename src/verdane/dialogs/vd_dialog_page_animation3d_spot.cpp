#include "verdane/dialogs/vd_dialog_page_animation3d_spot.h"

#include <algorithm>
#include <cmath>

#include "fw_game/named_properties.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "verdane/dialogs/dialog_services.h"

namespace kolta::verdane {

using fw_game::gui::bind_setter;

VDDialogPageAnimation3dSpot::VDDialogPageAnimation3dSpot(fw_game::gui::DialogResources* resources,
                                                         fw::Control* control, const std::string& path,
                                                         const std::string& manager_id)
    : resources_(resources), holder_(std::make_unique<fw::PropertySpotHolder>(rect_, control, path, false, manager_id)) {
    auto& holder = *holder_;
    holder.bool_value("unload_on_die", true, properties::make_value_updater(&unload_on_die_));
    holder.int_value("die_on_page", 1, properties::make_value_updater(&die_on_page_));
    holder.bool_value("common_resource", false, properties::make_value_updater(&common_resource_));
    holder.bool_value("draw_under_anim", false, properties::make_value_updater(&draw_under_anim_));
    holder.int_value("deep_level", 0, bind_setter<int>([this](int level) { set_deep_level(level); }));
    holder.value("animation", "",
                 bind_setter<const std::string&>([this](const std::string& name) { set_animation_name(name); }));
    holder.point_value("position", {0, 0}, bind_setter<const Point&>([this](const Point& at) { set_position(at); }));
}

VDDialogPageAnimation3dSpot::~VDDialogPageAnimation3dSpot() {
    render_.reset();
    holder_.reset();
}

void VDDialogPageAnimation3dSpot::set_animation_name(const std::string& name) {
    animation_name_ = name;
    render_.reset();
    current_time_ = 0;
    if (unload_on_die_) dialog_services().register_group_resource("a3d::animation", animation_name_);
}

void VDDialogPageAnimation3dSpot::load_render() {
    std::shared_ptr<fw::a3d::Animation> animation =
        resources_ ? resources_->animation(animation_name_, common_resource_) : nullptr;
    if (!animation) return;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(animation);
    render_ = std::move(render);
    if (unload_on_die_) dialog_services().register_group_resource("a3d::animation", animation_name_);
    const math::Box2<float> bounds = animation->dimensions(0);
    holder_->set_dimensions({int(std::lround(bounds.right - bounds.left)), int(std::lround(bounds.bottom - bounds.top))});
}

void VDDialogPageAnimation3dSpot::update(float dt) {
    DialogPageSpot::update(dt);
    if (render_ && get_alpha() > 0) {
        render_->update(dt);
        current_time_ = render_->get_time();
    }
}

void VDDialogPageAnimation3dSpot::on_draw(Fw::Graphics* g) {
    if (!render_) load_render();
    if (!render_ || !g) return;
    const float alpha = get_alpha();
    if (!(alpha > 0)) return;
    render_->set_position(float(get_position().x), float(get_position().y));
    const float clamped = std::clamp(alpha, 0.0f, 1.0f);
    render_->set_color(Fw::Color(255, 255, 255, int32_t(std::lround(clamped * 255.0f))));
    render_->render(*g);
}

bool VDDialogPageAnimation3dSpot::inside(const Point& point) {
    if (!render_) load_render();
    if (!render_) return false;
    const uint32_t pixel = render_->animation()->get_pixel(float(point.x - get_position().x),
                                                           float(point.y - get_position().y), current_time_, true, 1.0f);
    return (pixel >> 24) != 0;
}

void VDDialogPageAnimation3dSpot::on_page_action(const fw_game::NamedProperties& action) {
    float time = 0;
    if (action.name != "set_time" || !action.get_float("time", time) || !render_) return;
    render_->set_time(time);
    current_time_ = render_->get_time();
}

}  // namespace kolta::verdane

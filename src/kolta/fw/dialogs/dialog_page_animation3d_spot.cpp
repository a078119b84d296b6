#include "kolta/fw/dialogs/dialog_page_animation3d_spot.h"

#include <algorithm>
#include <cmath>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"

namespace kolta::fw_game::gui {

DialogPageAnimation3dSpot::DialogPageAnimation3dSpot(DialogResources* resources, fw::Control* control,
                                                     const std::string& path, std::string manager_id,
                                                     bool design_mode)
    : resources_(resources),
      design_mode_(design_mode),
      layout_holder_(std::make_unique<fw::PropertySpotHolder>(spot_, control, path, false, manager_id)) {
    auto& holder = *layout_holder_;
    holder.bool_value("unload_resource_on_die", false,
                      bind_setter<bool>([this](bool unload) { unload_resource_on_die_ = unload; }));
    bind_lifetime_keys(holder, *this, die_on_page_, &common_resource_, false);
    holder.value("animation", "",
                 bind_setter<const std::string&>([this](const std::string& name) { set_animation_name(name); }));
    holder.point_value("position", {0, 0}, bind_setter<const Point&>([this](const Point& at) { set_position(at); }));
}

DialogPageAnimation3dSpot::~DialogPageAnimation3dSpot() {
    render_.reset();
    layout_holder_.reset();
}

void DialogPageAnimation3dSpot::set_animation_name(const std::string& name) {
    animation_name_ = name;
    render_.reset();
}

void DialogPageAnimation3dSpot::load_animation() {
    render_.reset();
    std::shared_ptr<fw::a3d::Animation> animation =
        resources_ ? resources_->animation(animation_name_, common_resource_) : nullptr;
    if (!animation) return;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    render_ = std::move(render);
}

void DialogPageAnimation3dSpot::update(float dt) {
    DialogPageSpot::update(dt);
    if (render_) render_->update(dt);
}

void DialogPageAnimation3dSpot::on_draw(Fw::Graphics* g) {
    if (!render_) {
        load_animation();
        if (render_ && design_mode_) {
            const math::Box2<float> bounds = render_->animation()->dimensions(0);
            // Halves away from zero.
            const int width = int(std::lround(bounds.right - bounds.left));
            const int height = int(std::lround(bounds.bottom - bounds.top));
            layout_holder_->set_dimensions({width, height});
        }
    }
    if (!render_ || !g) return;
    const float alpha = get_alpha();
    if (!(alpha > 0)) return;
    render_->set_position(float(get_position().x), float(get_position().y));
    const float clamped = std::min(std::max(alpha, 0.0f), 1.0f);
    render_->set_color(Fw::Color(255, 255, 255, int32_t(std::floor(clamped * 255.0f + 0.5f))));
    render_->render(*g);
}

bool DialogPageAnimation3dSpot::inside(const Point& point) {
    if (!render_) load_animation();
    if (!render_) return false;
    const uint32_t pixel = render_->get_pixel({point.x - get_position().x, point.y - get_position().y});
    return (pixel >> 24) != 0;
}

void DialogPageAnimation3dSpot::on_die() {
    if (unload_resource_on_die_ && resources_) resources_->release_resource(animation_name_, common_resource_);
}

}  // namespace kolta::fw_game::gui

#include "verdane/farm/vegetation_a3d_visual_object.h"

#include "kolta/fw/a3d/animation_render.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_state_renderable.h"

namespace kolta::verdane {

VegetationA3dVisualObject::VegetationA3dVisualObject(const std::string& animation_path, const std::string&,
                                                     const std::string& property_path, int number, Vegetation* plant)
    : number_(number), plant_(plant) {
    if (fw::property_manager(fw::common_property_manager_id))
        holder_ = std::make_unique<fw::FwPropertyHolder>(property_path, fw::common_property_manager_id);
    if (auto animation = farm_animation(animation_path)) {
        render_ = std::make_shared<fw::a3d::AnimationRender>();
        render_->set_animation(std::move(animation));
    }
    init_properties();
}

VegetationA3dVisualObject::~VegetationA3dVisualObject() = default;

void VegetationA3dVisualObject::init_properties() {
    if (!holder_) return;
    offset_ = holder_->vector_value("offset", {0, 0}, properties::make_value_updater(&offset_));
    draw_priority_ = holder_->int_value("draw_priority", 0, properties::make_value_updater(&draw_priority_));
}

int VegetationA3dVisualObject::depth_key() const { return (plant_ ? plant_->depth_key() : 0) + draw_priority_; }

void VegetationA3dVisualObject::update(float dt) {
    cache_depth();
    if (render_) render_->update(dt);
}

void VegetationA3dVisualObject::draw(Fw::Graphics& g) {
    ProfileBlock profile("VegetationA3dVisualObject::draw");
    if (!render_ || !render_->has_animation() || !plant_) return;
    render_->set_scale(plant_->zoom());
    render_->set_color(color_);
    const PointF p = plant_->position_f();
    render_->set_position(static_cast<float>(static_cast<int>(p.x + 0.5f) + offset_.x),
                          static_cast<float>(static_cast<int>(p.y + 0.5f) + offset_.y));
    render_with_thirst(g, *render_, *plant_);
}

}  // namespace kolta::verdane

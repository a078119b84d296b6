#include "verdane/vegetation/vegetation_state_renderable.h"

#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/vegetation_a3d_visual_object.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

int thirst_alpha(float water_share) {
    // Each step rounds to a float, as the drawing always has.
    float t = 1.0f - water_share;
    t = t - 0.75f;
    t = t * 3.0f;
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return static_cast<int>(t * 255.0f + 0.5f);
}

void render_with_thirst(Fw::Graphics& g, fw::a3d::AnimationRender& render, const Vegetation& plant) {
    if (!(plant.water_period() > 0.0f && plant.is_hungry())) {
        render.render(g);
        return;
    }
    const int alpha = thirst_alpha(plant.water_left() / plant.water_period());
    const std::int32_t op = g.GetColorOp();
    const Fw::Color colour = render.get_color();
    render.render(g);
    g.SetColorOp(3);
    render.set_color(Fw::Color(255, 0, 0, alpha));
    render.render(g);
    g.SetColorOp(op);
    render.set_color(colour);
}

VegetationStateRenderable::VegetationStateRenderable() = default;

VegetationStateRenderable::VegetationStateRenderable(Vegetation* plant) : vegetation_(plant) {
    if (plant) init_properties();
}

VegetationStateRenderable::~VegetationStateRenderable() = default;

void VegetationStateRenderable::save(io::OStream& s) const {
    s << std::uint32_t(0);
    write_plant(s, vegetation_);
    io::write_byte(s, force_brake_);
}

void VegetationStateRenderable::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    vegetation_ = read_plant(s);
    io::read_byte(s, force_brake_);
    if (s.ok() && vegetation_) init_properties();
}

void NormalVegetationStateRenderable::save(io::OStream& s) const {
    VegetationStateRenderable::save(s);
    s << std::uint32_t(0);
}

void NormalVegetationStateRenderable::load(io::IStream& s) {
    VegetationStateRenderable::load(s);
    std::uint32_t version = 0;
    s >> version;
}

void VegetationStateRenderable::init_properties() {
    if (!vegetation_ || !fw::property_manager(fw::common_property_manager_id)) return;
    properties_ = std::make_shared<fw::FwPropertyHolder>(
        "root/vegetations/" + vegetation_->name() + "/linked/" + vegetation_->state(), fw::common_property_manager_id);
    const int count = properties_->int_value(
        "linked_count", 0, properties::make_property_value_updater<int>([this](int n) { on_linked_count_changed(n); }));
    on_linked_count_changed(count);
}

void VegetationStateRenderable::on_linked_count_changed(int count) {
    linked_parts_.clear();
    if (count < 1 || !vegetation_ || !properties_) return;
    linked_parts_.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const std::string file = vegetation_->animation_folder() + "/linked_" + std::to_string(i) + ".a3d";
        const std::string path = properties_->path() + "/linked." + format_index(i);
        linked_parts_.push_back(
            std::make_shared<VegetationA3dVisualObject>(file, vegetation_->location(), path, 0, vegetation_));
    }
}

std::set<std::string> VegetationStateRenderable::collect_animation_files() const {
    if (!vegetation_) return {};
    return {vegetation_->animation_path(vegetation_->name())};
}

void VegetationStateRenderable::preload(const std::string& location) {
    if (vegetation_) vegetation_->animation(vegetation_->name(), location);
}

std::shared_ptr<fw::a3d::AnimationRender> VegetationStateRenderable::animation(const std::string& location) {
    return vegetation_ ? vegetation_->animation(vegetation_->name(), location) : nullptr;
}

void VegetationStateRenderable::update(float dt) {
    if (is_active()) {
        if (auto render = animation("")) render->update(dt);
    }
    if (vegetation_ && !properties_) init_properties();
    if (!vegetation_) return;
    const PointF at = vegetation_->position_f();
    for (const auto& part : linked_parts_) {
        part->set_position(PointI{static_cast<int>(at.x + 0.5f), static_cast<int>(at.y + 0.5f)});
        part->set_scale(vegetation_->zoom());
        part->set_color(vegetation_->colour());
    }
}

bool VegetationStateRenderable::place(fw::a3d::AnimationRender* render) const {
    if (!render || !render->has_animation() || !vegetation_) return false;
    const PointF at = vegetation_->position_f();
    render->set_scale(vegetation_->zoom());
    render->set_color(vegetation_->colour());
    render->set_position(at.x, at.y);
    return true;
}

void VegetationStateRenderable::draw(Fw::Graphics& g) {
    ProfileBlock profile("NormalVegetationStateRenderable::draw");
    auto render = animation("");
    if (!place(render.get())) return;
    render_with_thirst(g, *render, *vegetation_);
}

bool VegetationStateRenderable::hit_test(float x, float y) {
    auto render = animation("");
    return place(render.get()) && render->hit_test(x, y);
}

}  // namespace kolta::verdane

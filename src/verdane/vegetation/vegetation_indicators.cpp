#include "verdane/vegetation/vegetation_indicators.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/profiler.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

int rounded_half_up(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

float bounds_height(fw::a3d::Animation& animation) {
    const auto box = animation.dimensions(50.0f);
    return box.bottom - box.top;
}

std::string kind_path(const Vegetation* plant, const char* leaf) {
    return "root/vegetations/" + (plant ? plant->name() : std::string()) + leaf;
}

}  // namespace

std::shared_ptr<fw::a3d::AnimationRender> indicator_render(const std::string& folder, const std::string& name) {
    if (name.empty()) return nullptr;
    auto animation = farm_animation(folder + name + ".a3d");
    if (!animation) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    return render;
}

VegetationGauge::VegetationGauge(Vegetation* plant, const std::string& path)
    : fw::FwPropertyHolder(path, fw::common_property_manager_id), vegetation_(plant) {
    height_ = float_value("height", 100.0f, properties::make_value_updater(&height_));
    offset_ = point_value("offset", {0, 0}, properties::make_value_updater(&offset_));
    auto load = [this](const std::string& name) {
        animation_ = indicator_render("data/progress_a3d/", name);
        anim_size_known_ = false;
    };
    load(fw::FwPropertyHolder::value("anim_name", "", properties::make_property_value_updater<std::string>(load)));
}

VegetationGauge::~VegetationGauge() = default;

void VegetationGauge::draw_gauge(Fw::Graphics& g, const PointI& at, float alpha) {
    if (!animation_ || !animation_->has_animation()) return;
    animation_->set_time(animation_->play_time() * value_);
    animation_->set_position(static_cast<float>(at.x + offset_.x), static_cast<float>(at.y + offset_.y));
    if (!anim_size_known_) {
        const auto box = animation_->animation()->dimensions(50.0f);
        anim_width_ = rounded_half_up(box.right - box.left);
        anim_height_ = rounded_half_up(box.bottom - box.top);
        anim_size_known_ = true;
    }
    animation_->set_scale(anim_height_ > 0 ? height_ / static_cast<float>(anim_height_) : 1.0f);
    animation_->set_color(Fw::Color(255, 255, 255, rounded_half_up(alpha * 255.0f)));
    animation_->render(g);
}

VegetationUpgradeProgress::VegetationUpgradeProgress(Vegetation* plant)
    : VegetationGauge(plant, kind_path(plant, "/progress_on_vegetation")) {}

void VegetationUpgradeProgress::draw(Fw::Graphics& g, const PointI& at, float alpha) {
    ProfileBlock profile("VegetationUpgradeProgress::draw");
    draw_gauge(g, at, alpha);
}

VegetationProgressBar::VegetationProgressBar(Vegetation* plant)
    : VegetationGauge(plant, kind_path(plant, "/custom_progress")) {}

void VegetationProgressBar::draw(Fw::Graphics& g, const PointI& at, float alpha) {
    ProfileBlock profile("VegetationProgressBar::draw");
    draw_gauge(g, at, visibility_ * alpha);
}

VegetationWantControl::VegetationWantControl(Vegetation* plant)
    : fw::FwPropertyHolder(kind_path(plant, "/want_control"), fw::common_property_manager_id), vegetation_(plant) {
    auto load = [this](const std::string& name) { bubble_ = indicator_render("data/think_a3d/", name); };
    load(value("anim_bg_name", "think", properties::make_property_value_updater<std::string>(load)));
    offset_ = point_value("offset", {0, 0}, properties::make_value_updater(&offset_));
    height_ = float_value("height", 100.0f, properties::make_value_updater(&height_));
}

VegetationWantControl::~VegetationWantControl() = default;

void VegetationWantControl::update(float dt) {
    if (bubble_) bubble_->update(dt);
    if (wanted_) wanted_->update(dt);
}

void VegetationWantControl::set_wanted(const std::shared_ptr<fw::a3d::Animation>& animation) {
    if (!animation) {
        wanted_.reset();
        return;
    }
    if (wanted_ && wanted_->animation() == animation) return;
    wanted_ = std::make_shared<fw::a3d::AnimationRender>();
    wanted_->set_animation(animation);
}

void VegetationWantControl::draw(Fw::Graphics& g, const PointI& at) {
    ProfileBlock profile("VegetationWantControl::draw");
    if (!wanted_ || !bubble_ || !bubble_->has_animation() || !wanted_->has_animation()) return;
    const float bubble_height = bounds_height(*bubble_->animation());
    const float s1 = bubble_height > 0.0f ? height_ / bubble_height : 1.0f;
    const float x = static_cast<float>(at.x + offset_.x);
    const float y = static_cast<float>(at.y + offset_.y);
    bubble_->set_scale(s1);
    bubble_->set_position(x, y);
    bubble_->render(g);
    // The picture sits on the bubble's object that sorts first; on the bubble's point
    // when it has none.
    math::Vector2<float> spot{0.0f, 0.0f};
    const auto& objects = bubble_->animation()->objects;
    const std::string* first = nullptr;
    for (const auto& object : objects)
        if (object && (!first || object->name < *first)) first = &object->name;
    if (first) spot = bubble_->animation()->get_object_position(*first, bubble_->get_time());
    const float wanted_height = bounds_height(*wanted_->animation());
    const float s2 = wanted_height > 0.0f ? height_ / wanted_height : 1.0f;
    wanted_->set_scale(s2);
    wanted_->set_position(x + spot.x * s1, y + spot.y * s1);
    wanted_->render(g);
}

}  // namespace kolta::verdane

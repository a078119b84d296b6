#pragma once
// Small animations hung above a plant's ridge point: the upgrade indicator and the
// script-driven progress bar play their animation as a gauge (the time is the play length
// times the value); the want indicator is a thought bubble with a picture of what the
// plant wants, placed on the bubble's first object.
#include <memory>

#include "kolta/math/point2.h"
#include "properties/fw_property_holder.h"
#include "verdane/farm/farm_types.h"

namespace Fw {
class Graphics;
}

namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d

namespace kolta::verdane {

class Vegetation;

// Loads "<folder><name>.a3d"; none for an empty name or a missing file.
std::shared_ptr<fw::a3d::AnimationRender> indicator_render(const std::string& folder, const std::string& name);

// The two gauges share their drawing.
class VegetationGauge : public fw::FwPropertyHolder {
public:
    VegetationGauge(Vegetation* plant, const std::string& path);
    ~VegetationGauge() override;

    void set_value(float value) { value_ = value; }
    float value() const { return value_; }
    float height() const { return height_; }
    const math::Point2<int>& offset() const { return offset_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& animation() const { return animation_; }

protected:
    // The render at the play length times the value, scaled to the height, with that alpha.
    void draw_gauge(Fw::Graphics& g, const PointI& at, float alpha);

private:
    Vegetation* vegetation_;
    std::shared_ptr<fw::a3d::AnimationRender> animation_;
    math::Point2<int> offset_{0, 0};
    float value_ = 0.0f;
    float height_ = 100.0f;
    int anim_width_ = 0;
    int anim_height_ = 0;
    bool anim_size_known_ = false;
};

class VegetationUpgradeProgress : public VegetationGauge {
public:
    explicit VegetationUpgradeProgress(Vegetation* plant);
    void draw(Fw::Graphics& g, const PointI& at, float alpha);
};

class VegetationProgressBar : public VegetationGauge {
public:
    explicit VegetationProgressBar(Vegetation* plant);
    void set_visibility(float v) { visibility_ = v; }
    float visibility() const { return visibility_; }
    void draw(Fw::Graphics& g, const PointI& at, float alpha);

private:
    float visibility_ = 1.0f;
};

class VegetationWantControl : public fw::FwPropertyHolder {
public:
    explicit VegetationWantControl(Vegetation* plant);
    ~VegetationWantControl() override;

    void update(float dt);
    void draw(Fw::Graphics& g, const PointI& at);
    // The same animation keeps its render and play position; none drops the picture.
    void set_wanted(const std::shared_ptr<fw::a3d::Animation>& animation);

    const std::shared_ptr<fw::a3d::AnimationRender>& bubble() const { return bubble_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& wanted() const { return wanted_; }

private:
    Vegetation* vegetation_;
    std::shared_ptr<fw::a3d::AnimationRender> bubble_;
    std::shared_ptr<fw::a3d::AnimationRender> wanted_;
    math::Point2<int> offset_{0, 0};
    float height_ = 100.0f;
};

}  // namespace kolta::verdane

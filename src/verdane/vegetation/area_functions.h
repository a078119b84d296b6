#pragma once
// Behaviours that act on everything within a radius of their plant. "cover" slows the
// bugs and lengthens the water period of the plants around it (its own included),
// "shield" lowers the damage those plants take; both add their shares in the farm's
// per-frame area pass, so several plants add up and the effect ends a frame after the
// plant is gone. "enticing" lures the bugs in its radius to a point beside the plant;
// the strongest lure wins and a dying plant lets its own bugs go. All settings come from
// the configuration; the saved record is the base record and a u32 version 0.
#include <memory>

#include "framework/images/color.h"
#include "kolta/math/vector2.h"
#include "verdane/vegetation/vegetation_function.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Bug;
class Ridge;

class CoverVegetationFunction : public VegetationFunction {
public:
    CoverVegetationFunction() = default;
    explicit CoverVegetationFunction(Vegetation* plant);

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void apply_effects(Farm* farm) override;
    void debug_draw(Fw::Graphics& g) override;

    float slow_k() const { return slow_k_; }
    float without_water_k() const { return without_water_k_; }
    int radius() const { return radius_; }

private:
    void init_properties();

    float slow_k_ = 0.0f;
    float without_water_k_ = 0.0f;
    int radius_ = 0;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

class EnticingVegetationFunction : public VegetationFunction {
public:
    EnticingVegetationFunction() = default;
    explicit EnticingVegetationFunction(Vegetation* plant);

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void update(float dt) override;
    void on_change_dead() override;
    void debug_draw(Fw::Graphics& g) override;

    int enticing_radius() const { return enticing_radius_; }
    int enticing_value() const { return enticing_value_; }
    const math::Vector2<int>& enticing_offset() const { return enticing_offset_; }

private:
    void init_properties();

    int enticing_radius_ = 0;
    int enticing_value_ = 0;
    math::Vector2<int> enticing_offset_{0, 0};
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

class ShieldVegetationFunction : public VegetationFunction {
public:
    ShieldVegetationFunction() = default;
    explicit ShieldVegetationFunction(Vegetation* plant);

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void apply_effects(Farm* farm) override;
    void debug_draw(Fw::Graphics& g) override;

    float defence_k() const { return m_defence_k_; }
    int radius() const { return radius_; }

private:
    void init_properties();

    float m_defence_k_ = 0.0f;
    int radius_ = 0;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

// Helpers the area behaviours share with the other behaviours that reach around a plant.
// The plant's point: its ridge's centre; (0, 0) off a ridge.
PointI plant_point(const Vegetation& plant);
// The bug's whole-pixel distance to a point is less than the radius.
bool bug_within(const Bug& bug, const PointI& centre, float radius);
// The plant of that ridge stands within the radius of the point.
bool ridge_within(Ridge& ridge, const PointI& centre, int radius);
// A settings holder on "root/vegetations/<kind><suffix>" of the common database; none
// without the database or a plant.
std::shared_ptr<fw::FwPropertyHolder> plant_holder(const Vegetation* plant, const std::string& suffix);
// An outline circle in the current colour, the colour given and restored.
void draw_outline_circle(Fw::Graphics& g, const PointI& centre, int radius, const Fw::Color& colour);

}  // namespace kolta::verdane

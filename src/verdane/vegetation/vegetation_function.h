#pragma once
// A plant's behaviour: one way it acts on the farm. The plant calls every behaviour of its
// list at fixed points (each frame, day start, pour, click, cursor, surplus water, area
// effects, death); the base does nothing at each. Behaviours are saved objects: the base
// record is a u32 version 0 and a reference to the owning plant.
#include <memory>
#include <string>

#include "kolta/io/object.h"
#include "verdane/farm/farm_types.h"
#include "verdane/vegetation/vegetation_state_renderable.h"

namespace Fw {
class Graphics;
}

namespace kolta::verdane {

class Farm;
class Vegetation;

// Distances on the field: a floating point rounded to whole pixels (+0.5, truncated), and
// the root of the squared whole-pixel differences, truncated.
PointI field_point(const PointF& p);
int field_distance(const PointI& a, const PointI& b);

class VegetationFunction : public io::Object {
public:
    VegetationFunction() = default;
    explicit VegetationFunction(Vegetation* plant) : vegetation_(plant) {}

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    virtual void update(float dt) {}
    virtual void set_farm(Farm* farm) {}
    virtual void restart() {}
    virtual void on_pour(bool by_helper) {}
    virtual void apply_effects(Farm* farm) {}
    // The water taken of the amount offered.
    virtual int taked_water(int amount) { return 0; }
    virtual void debug_draw(Fw::Graphics& g) {}
    virtual bool on_click(const PointI& p) { return false; }
    // A cursor name of the cursor table, "" for none.
    virtual std::string cursor(const PointI& p) { return {}; }
    virtual void on_change_dead() {}

    Vegetation* vegetation() const { return vegetation_; }
    void set_vegetation(Vegetation* plant) { vegetation_ = plant; }

private:
    Vegetation* vegetation_ = nullptr;
};

// Advances what the plant shows and keeps it in the "normal" state whenever the current
// state's renderer lets it go.
class NormalVegetationFunction : public VegetationFunction {
public:
    NormalVegetationFunction() = default;
    explicit NormalVegetationFunction(Vegetation* plant);

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void update(float dt) override;
};

// Marks the plant whose record is being read: its behaviours and renderers refer back to
// it, and any other plant a damaged record names is left to the stream to free.
class LoadingPlantScope {
public:
    explicit LoadingPlantScope(const Vegetation* plant);
    ~LoadingPlantScope();
    LoadingPlantScope(const LoadingPlantScope&) = delete;
    LoadingPlantScope& operator=(const LoadingPlantScope&) = delete;

private:
    const Vegetation* previous_;
};

// Registers the behaviours and renderers with the class factory.
void register_vegetation_classes();

}  // namespace kolta::verdane

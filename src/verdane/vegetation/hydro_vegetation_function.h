#pragma once
// A plant with water storages. Rain fills them a unit at a time on each storage's own
// timer, surplus water the farm cannot keep is offered to them, and each frame every
// thirsty plant within the radius (the hydro's own included) gets one unit, in the farm's
// ridge order, while any storage has water. Each storage shows as a level gauge on the
// plant's composite renderer, registered as the state "hydro".
#include <memory>
#include <vector>

#include "verdane/vegetation/vegetation_function.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class ChangeCapacityStateRenderable;
class FlyCatcherVegetationStateRenderable;

class HydroVegetationFunction : public VegetationFunction {
public:
    struct Storage {
        int capacity = 0;
        int water = 0;
        float rain_period = 1.0f;
        float rain_timer = 1.0f;
        int rain_water_add_count = 1;
        std::weak_ptr<ChangeCapacityStateRenderable> gauge;
        std::shared_ptr<fw::FwPropertyHolder> holder;
        // The gauge's share: water / capacity, 0 for a storage that holds nothing.
        float fill() const;
    };

    HydroVegetationFunction();
    explicit HydroVegetationFunction(Vegetation* plant);
    ~HydroVegetationFunction() override;

    // The base record, u32 version 0, the storages (a sequence), the renderer.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void update(float dt) override;
    void restart() override {}
    void apply_effects(Farm* farm) override;
    // One unit into the first storage with room; the offer plus one when taken, so that
    // no later behaviour is offered the rest.
    int taked_water(int amount) override;
    void debug_draw(Fw::Graphics& g) override;

    const std::vector<Storage>& storages() const { return *storages_; }
    std::vector<Storage>& storages() { return *storages_; }
    const std::shared_ptr<FlyCatcherVegetationStateRenderable>& renderer() const { return renderer_; }
    int radius() const { return radius_; }

private:
    void init_properties();
    void on_count_storages(int n);
    void update_gauges();

    std::unique_ptr<std::vector<Storage>> storages_;
    std::shared_ptr<FlyCatcherVegetationStateRenderable> renderer_;
    int radius_ = 0;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

}  // namespace kolta::verdane

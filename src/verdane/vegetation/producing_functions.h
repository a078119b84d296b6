#pragma once
// The behaviours that grow products on a plant's nodes. Each keeps one slot per product
// node: which product the node gets next and when. "producing" runs every free node's
// timer, watering shortens the timers and a perk can make every free node produce at
// once; "producing_near_bug" runs the timers only while a bug of a named kind is near
// and, by default, lets each node produce once a day.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "verdane/vegetation/vegetation_function.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Product;

struct ProductSlot {
    float timer = 0.0f;  // seconds left; may go below zero
    std::string product;  // the next product's name; empty lets the node choose
    int node = 0;
    float full_time = 0.0f;  // the timer's value when it was last set
};

// The weighted choice over the plant's product kinds: the last kind when the draw falls
// past every weight (or all weigh 0), "" without kinds.
std::string choose_plant_product(Vegetation& plant);

class ProducingVegetationFunction : public VegetationFunction {
public:
    ProducingVegetationFunction();
    explicit ProducingVegetationFunction(Vegetation* plant);
    ~ProducingVegetationFunction() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void update(float dt) override;
    void restart() override;
    void on_pour(bool by_helper) override;

    const std::vector<ProductSlot>& slots() const { return slots_; }
    float fast_pour_producing() const { return fast_pour_producing_; }

private:
    void init_properties();

    std::vector<ProductSlot> slots_;
    float fast_pour_producing_ = 0.2f;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

// The class name is spelled so: saved games carry it.
class ProducingNearBugVegetationFucntion : public VegetationFunction {
public:
    ProducingNearBugVegetationFucntion();
    explicit ProducingNearBugVegetationFucntion(Vegetation* plant);
    ~ProducingNearBugVegetationFucntion() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void update(float dt) override;
    void restart() override;

    const std::list<ProductSlot>& slots() const { return slots_; }
    int radius() const { return radius_; }
    const std::string& bug_names() const { return bug_names_; }
    bool producing_once_in_day() const { return producing_once_in_day_; }

private:
    void init_properties();

    std::list<ProductSlot> slots_;
    int radius_ = 0;
    std::string bug_names_;
    bool producing_once_in_day_ = true;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

}  // namespace kolta::verdane

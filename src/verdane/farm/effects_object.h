#pragma once
// Something flying across the field for a moment: water between the tank and a plant,
// a prize to its counter. The farm keeps them until the day ends.
#include <string>

#include "verdane/farm/farm_types.h"

namespace kolta::verdane {

class EffectsObject {
public:
    static constexpr float flight_time = 0.6f;

    EffectsObject(const std::string& name, const PointI& from, const PointI& to) : name_(name), from_(from), to_(to) {}

    const std::string& name() const { return name_; }
    const PointI& from() const { return from_; }
    const PointI& to() const { return to_; }
    // False once it has arrived.
    bool update(float dt) {
        elapsed_ += dt;
        return elapsed_ < flight_time;
    }

private:
    std::string name_;
    PointI from_;
    PointI to_;
    float elapsed_ = 0.0f;
};

}  // namespace kolta::verdane

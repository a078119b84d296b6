#pragma once
// The base of every animation controller: attached to a controlled object, it maps the
// global animation time to its own local time (phase, frequency, range, clamp, loop or
// back and forth) and sets some property of its target.
#include <cstdint>
#include <limits>

#include "kolta/io/object.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::g {

class ControlledObj;

class Controller : public io::Object {
public:
    static constexpr std::uint16_t record_version = 0xFF02;
    static constexpr std::uint32_t cycle_clamp = 0;
    static constexpr std::uint32_t cycle_loop = 1;
    static constexpr float no_end = std::numeric_limits<float>::infinity();

    Controller() = default;
    // A copy has every field but the target, which it takes from the list it joins.
    Controller(const Controller& other);
    Controller& operator=(const Controller&) = default;

    // The base record; derived controllers write it first and append their own fields.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // Brings the target to global time t.
    virtual void update(float t) = 0;

    // The local time of global time t; stored as last_time.
    float local_time(float t);

    void set_begin_key_time(float t) { begin_key_time = t; }
    void set_end_key_time(float t) { end_key_time = t; }
    ControlledObj* target() const { return target_; }
    void set_target(ControlledObj* target) { target_ = target; }

    bool active = true;
    bool finished = false;
    std::uint32_t cycle = cycle_loop;
    float begin_key_time = 0;
    float end_key_time = no_end;
    float phase = 0;
    float frequency = 1;
    float start_time = 0;
    float last_time = 0;
    bool use_fixed_time = false;
    float fixed_time = 0;

private:
    ControlledObj* target_ = nullptr;
};

}  // namespace kolta::g

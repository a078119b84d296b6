#pragma once
// Controllers that produce a value from a linear keyed track (or a constant when there
// is no track) and hand it to their target; the method controller calls one setter.
#include <limits>

#include "g/controlled_obj.h"
#include "g/controller.h"
#include "g/keyed_tracks.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/ptr.h"

namespace kolta::g {

template <class T>
class LinearController : public Controller {
public:
    using Track = LinearInterpolator<LinearKey<T>>;

    void update(float t) override {
        if (!active) return;
        const float lt = local_time(t);
        apply(track ? track->value(lt) : default_value);
    }
    virtual void apply(const T& value) = 0;

    void save(io::OStream& s) const override {
        Controller::save(s);
        io::write_byte(s, std::uint8_t(0));
        s << track;
        write_value(s, default_value);
    }
    void load(io::IStream& s) override {
        Controller::load(s);
        std::uint8_t unused = 0;
        io::read_byte(s, unused);
        s >> track;
        read_value(s, default_value);
        compute_key_range();
    }

    Ptr<Track> track;
    T default_value{};
    float key_range_first = 0;
    float key_range_last = 1;

private:
    // Largest float to 0 without a track, where the transformation controllers start
    // from 100000.
    void compute_key_range() {
        float first = std::numeric_limits<float>::max(), last = 0;
        if (track) {
            if (track->start_time < std::numeric_limits<float>::max()) first = track->start_time;
            if (track->end_time > 0) last = track->end_time;
        }
        key_range_first = first;
        key_range_last = last;
        begin_key_time = first;
        end_key_time = last;
    }
};

template <class Obj, class T, void (Obj::*Setter)(T)>
class MethodLinearController : public LinearController<T> {
public:
    void apply(const T& value) override {
        if (Obj* object = dynamic_cast<Obj*>(this->target())) (object->*Setter)(value);
    }
};

}  // namespace kolta::g

#include "g/controller.h"

#include <cmath>

#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::g {

Controller::Controller(const Controller& other)
    : io::Object(other),
      active(other.active),
      finished(other.finished),
      cycle(other.cycle),
      begin_key_time(other.begin_key_time),
      end_key_time(other.end_key_time),
      phase(other.phase),
      frequency(other.frequency),
      start_time(other.start_time),
      last_time(other.last_time),
      use_fixed_time(other.use_fixed_time),
      fixed_time(other.fixed_time) {}

void Controller::save(io::OStream& s) const {
    io::write_u16(s, record_version);
    io::write_byte(s, active);
    io::write_byte(s, finished);
    // The target is never saved: a null reference stands in its place.
    s << std::uint32_t(0);
    s << cycle << begin_key_time << end_key_time << phase << frequency;
}

void Controller::load(io::IStream& s) {
    std::uint16_t version = 0;
    io::read_u16(s, version);
    if (!s.ok()) return;
    if (version < 0xFF00) {
        // No version: the two bytes belong to the oldest layout's active flag.
        if (s.seek_relative(-2) == -1) {
            s.set_state(io::Stream::failbit);
            return;
        }
        version = 0xFF00;
    }
    if (version == 0xFF00) {
        std::uint32_t flag = 0;
        s >> flag;
        active = flag != 0;
    } else {
        io::read_byte(s, active);
        if (version >= 0xFF02) io::read_byte(s, finished);
    }
    // The saved target is read and dropped.
    io::read_object_ptr<io::Object>(s);
    target_ = nullptr;
    if (version == 0xFF00) return;
    s >> cycle >> begin_key_time >> end_key_time >> phase >> frequency;
}

float Controller::local_time(float t) {
    if (!active) return last_time;
    // A negative start asks for anchoring at the first update; with a local time already
    // reached, the anchor keeps that local time continuous.
    if (start_time < 0) {
        if (last_time == 0 || frequency == 0)
            start_time = t;
        else
            start_time = t - (last_time - phase) / frequency;
    }
    const float local = use_fixed_time ? fixed_time : (t - start_time) * frequency + phase;
    last_time = local;
    if (cycle != cycle_clamp && end_key_time != no_end) {
        const float span = end_key_time - begin_key_time;
        if (!(span > 0)) {
            last_time = begin_key_time;
        } else {
            const float c = (local - begin_key_time) / span;
            const float n = std::floor(c);
            const float frac = c - n;
            bool odd = false;
            if (cycle != cycle_loop) odd = std::fmod(std::fabs(n), 2.0f) == 1.0f;
            last_time = odd ? end_key_time - span * frac : begin_key_time + span * frac;
        }
        return last_time;
    }
    if (last_time < begin_key_time) last_time = begin_key_time;
    if (end_key_time < last_time) last_time = end_key_time;
    return last_time;
}

}  // namespace kolta::g

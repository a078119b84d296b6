#pragma once
// A static control that shows particle emitters inside a control tree. With its own
// clock it advances them from its draw by the wall clock; without, through its update.
#include <cstdint>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/basic_static.h"
#include "kolta/fw/gui/drawing/particle_set.h"
#include "kolta/timer.h"

namespace kolta::fw {

class StaticParticles : public BasicStatic {
public:
    // Draws less than this many milliseconds apart gather their time for a later draw.
    static constexpr std::int64_t min_step_ms = 6;
    // A longer pause advances the emitters by this much only.
    static constexpr std::int64_t max_step_ms = 100;

    StaticParticles();
    explicit StaticParticles(Control& parent);

    // From the description named at the common skin's path; null when the set is full
    // or the skin has no image there.
    hgeParticleSystem* add_emitter(const std::string& path, float x, float y);
    // The description's own image; null when the set is full.
    hgeParticleSystem* add_emitter(const hgeParticleSystem::Info& description, float x, float y);
    bool any_alive() const { return emitters_.has_emitters(); }
    void clear() { emitters_.clear(); }
    void set_own_clock(bool own_clock) { own_clock_ = own_clock; }
    bool own_clock() const { return own_clock_; }
    const ParticleSet& emitters() const { return emitters_; }

    // true: the control lets the mouse through to what lies under it (its constructors
    // set this); false: it takes the mouse like any control.
    void set_flag_masks(bool pass_mouse);

    // The own clock's step for elapsed_ms on its timer: false while the time is gathered.
    bool advance(std::int64_t elapsed_ms);

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    ParticleSet emitters_;
    kolta::Timer timer_;
    bool own_clock_ = false;
};

}  // namespace kolta::fw

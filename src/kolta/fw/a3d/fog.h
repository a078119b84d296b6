#pragma once
// The scene fog of an animation: density and colour, keyed by its controllers.
#include "framework/images/color.h"
#include "g/controlled_obj.h"
#include "kolta/fw/a3d/rgba_f.h"

namespace kolta::fw::a3d {

class Fog : public g::ControlledObj {
public:
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // (round(r·255), round(g·255), round(b·255), 255); the alpha channel is ignored.
    void set_color(RgbaF c) { color = opaque_color(c); }
    void set_density(float d) { density = d; }
    void set_enabled(bool on) { enabled = on; }

    float density = 0;
    Fw::Color color;
    bool enabled = false;
};

}  // namespace kolta::fw::a3d

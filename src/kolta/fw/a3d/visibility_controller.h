#pragma once
// Controllers of an object's visibility, which multiplies its material's alpha; at 0 or
// below the object is neither evaluated in full nor drawn.
#include "g/controller.h"
#include "g/keyed_tracks.h"
#include "kolta/ptr.h"

namespace kolta::fw::a3d {

template <class Track>
class BasicVisibilityController : public g::Controller {
public:
    // Without a track nothing is written.
    void update(float t) override;
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    Ptr<Track> track;
    float key_range_first = 0;
    float key_range_last = 1;
};

class VisibilityController : public BasicVisibilityController<g::LinearInterpolator<g::LinearFloatKey>> {};
class DiscreteVisibilityController
    : public BasicVisibilityController<g::DiscreteInterpolator<g::DiscreteFloatKey>> {};

extern template class BasicVisibilityController<g::LinearInterpolator<g::LinearFloatKey>>;
extern template class BasicVisibilityController<g::DiscreteInterpolator<g::DiscreteFloatKey>>;

}  // namespace kolta::fw::a3d

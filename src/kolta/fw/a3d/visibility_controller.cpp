#include "kolta/fw/a3d/visibility_controller.h"

#include <algorithm>

#include "kolta/fw/a3d/scene.h"
#include "kolta/io/ptr_io.h"

namespace kolta::fw::a3d {

template <class Track>
void BasicVisibilityController<Track>::update(float t) {
    if (!active) return;
    const float lt = local_time(t);
    if (!track) return;
    if (auto* object = dynamic_cast<a3d::Object*>(target())) object->visibility = track->value(lt);
}

template <class Track>
void BasicVisibilityController<Track>::save(io::OStream& s) const {
    g::Controller::save(s);
    s << std::uint32_t(0) << track;
}

template <class Track>
void BasicVisibilityController<Track>::load(io::IStream& s) {
    g::Controller::load(s);
    std::uint32_t version = 0;
    s >> version >> track;
    float first = 100000, last = 0;
    if (track) {
        first = std::min(first, track->start_time);
        last = std::max(last, track->end_time);
    }
    key_range_first = first;
    key_range_last = last;
    begin_key_time = first;
    end_key_time = last;
}

template class BasicVisibilityController<g::LinearInterpolator<g::LinearFloatKey>>;
template class BasicVisibilityController<g::DiscreteInterpolator<g::DiscreteFloatKey>>;

}  // namespace kolta::fw::a3d

#include "verdane/game/state/visible_property_holder.h"

namespace kolta::verdane {

VDVisiblePropertyHolder::VDVisiblePropertyHolder(const std::string& path, const std::string& manager_id)
    : RectanglePropertyHolder(path, manager_id) {}

VDVisiblePropertyHolder::~VDVisiblePropertyHolder() { predicate_ = nullptr; }

bool VDVisiblePropertyHolder::is_visible() { return visible_ && (!predicate_ || predicate_()); }

}  // namespace kolta::verdane

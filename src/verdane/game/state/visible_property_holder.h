#pragma once
// The farm's rectangle holder for objects that are not controls (the town decorations):
// the design-mode editor lists it for its whole life and offers its rectangle while it is
// visible, that is while its flag is set and its predicate, when it has one, agrees.
#include <functional>
#include <string>

#include "properties/rectangle_property_holder.h"

namespace kolta::verdane {

class VDVisiblePropertyHolder : public fw::RectanglePropertyHolder {
public:
    VDVisiblePropertyHolder(const std::string& path, const std::string& manager_id);
    ~VDVisiblePropertyHolder() override;

    bool is_visible() override;
    void set_visible_predicate(std::function<bool()> predicate) { predicate_ = std::move(predicate); }
    void set_visible(bool visible) { visible_ = visible; }

private:
    std::function<bool()> predicate_;
    bool visible_ = true;
};

}  // namespace kolta::verdane

#pragma once
// The design-mode value selecter of a wave group's "bugs": the property window offers the
// bug names of a location through it. Shared by every group of one arriver.
#include <string>

#include "properties/value_selecters.h"

namespace kolta::verdane {

class BugsPropertyValueSelecter : public properties::PropertyValueSelecter {
public:
    explicit BugsPropertyValueSelecter(std::string location) : location_(std::move(location)) {}
    const std::string& location() const { return location_; }

private:
    std::string location_;
};

}  // namespace kolta::verdane

#pragma once
// The design-mode value selecter of a point property that the designer picks on the game
// window; the property window does the picking. A selecter may measure the picked point
// from an origin (the corner of the control that owns the point) and name the holder
// whose property it edits.
#include <memory>
#include <string>
#include <utility>

#include "kolta/math/point2.h"
#include "properties/value_selecters.h"

namespace kolta::fw {

class PositionOnWindowPropertyValueSelecter : public properties::PropertyValueSelecter {
public:
    PositionOnWindowPropertyValueSelecter() = default;
    PositionOnWindowPropertyValueSelecter(const math::Point2<int>& origin, std::string holder_path, bool flag)
        : origin_(origin), holder_path_(std::move(holder_path)), flag_(flag) {}

    const math::Point2<int>& origin() const { return origin_; }
    const std::string& holder_path() const { return holder_path_; }
    bool flag() const { return flag_; }

private:
    math::Point2<int> origin_{0, 0};
    std::string holder_path_;
    bool flag_ = false;
};

inline std::shared_ptr<PositionOnWindowPropertyValueSelecter> make_position_on_window_selecter() {
    return std::make_shared<PositionOnWindowPropertyValueSelecter>();
}

inline std::shared_ptr<PositionOnWindowPropertyValueSelecter> make_position_on_window_selecter(
    const math::Point2<int>& origin, const std::string& holder_path, bool flag) {
    return std::make_shared<PositionOnWindowPropertyValueSelecter>(origin, holder_path, flag);
}

}  // namespace kolta::fw

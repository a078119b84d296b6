#include "verdane/widgets/whether_time_control.h"

#include "properties/property_manager_selecter.h"

namespace kolta::verdane {

WhetherTimeControl::WhetherTimeControl(fw::Control* parent, const std::string& layout_path, const std::string& location)
    : fw::Control(fw::property_manager(fw::lang_property_manager_id) ? layout_path : std::string(),
                  fw::lang_property_manager_id),
      location_(location) {
    if (parent) parent->add_child(*this);
}

WhetherTimeControl::~WhetherTimeControl() = default;

void WhetherTimeControl::set_weather(int weather) {
    if (weather != weather_) weather_ = weather;
}

}  // namespace kolta::verdane

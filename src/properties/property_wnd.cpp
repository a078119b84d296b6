#include "properties/property_wnd.h"

#include <memory>

namespace kolta::fw {

namespace {
std::unique_ptr<PropertyWnd> gPropertyWnd;
}  // namespace

PropertyWnd::PropertyWnd() = default;
PropertyWnd::~PropertyWnd() = default;

PropertyWnd& property_wnd() {
    if (!gPropertyWnd) gPropertyWnd = std::make_unique<PropertyWnd>();
    return *gPropertyWnd;
}

void destroy_property_wnd() { gPropertyWnd.reset(); }

}  // namespace kolta::fw

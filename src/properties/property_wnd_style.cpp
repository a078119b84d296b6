#include "properties/property_wnd_style.h"

namespace kolta::properties {

namespace {
std::unique_ptr<PropertyWndStyleHolder> gStyles;
}

PropertyWndStyleHolder& PropertyWndStyleHolder::create() {
    gStyles = std::make_unique<PropertyWndStyleHolder>();
    return *gStyles;
}

void PropertyWndStyleHolder::destroy() { gStyles.reset(); }
PropertyWndStyleHolder* PropertyWndStyleHolder::instance() { return gStyles.get(); }

const PropertyWndStyle* PropertyWndStyleHolder::style(const std::string& path) const {
    const auto found = styles_.find(path);
    return found == styles_.end() ? nullptr : &found->second;
}

const PropertyWndStyle* find_wnd_style(const std::string& path) {
    return gStyles ? gStyles->style(path) : nullptr;
}

}  // namespace kolta::properties

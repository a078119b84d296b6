#include "verdane/game/state/location_xml.h"

#include <map>

namespace kolta::verdane {

namespace {

std::map<std::string, std::unique_ptr<fw::xml::XmlNodeReader>>& documents() {
    static std::map<std::string, std::unique_ptr<fw::xml::XmlNodeReader>> kept;
    return kept;
}

}  // namespace

const fw::xml::XmlNodeReader& location_xml(const std::string& location) {
    auto& slot = documents()[location];
    if (!slot) {
        slot = std::make_unique<fw::xml::XmlNodeReader>();
        // A missing or broken file leaves the document empty: the farm keeps its defaults.
        (void)slot->load("xml/locations/" + location + ".xml");
    }
    return *slot;
}

void clear_location_xml() { documents().clear(); }

}  // namespace kolta::verdane

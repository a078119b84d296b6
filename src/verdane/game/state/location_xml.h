#pragma once
// The XML document of a location ("xml/locations/" + location + ".xml"), read on first
// use through the paks and kept; a missing file gives an empty document.
#include <memory>
#include <string>

#include "kolta/xml/xml_node_reader.h"

namespace kolta::verdane {

const fw::xml::XmlNodeReader& location_xml(const std::string& location);
// Forgets the kept documents (tests, and a patch that replaced them).
void clear_location_xml();

}  // namespace kolta::verdane

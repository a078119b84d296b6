#pragma once
// A property file read element by element, without building an XML document: the common
// files (UTF-8 elements and attributes, comments, processing instructions) cost one pass
// and no memory beyond the open elements. Whatever else the file holds is left to the full
// XML parser, which then reads the whole file instead.
#include <cstddef>
#include <string_view>
#include <vector>

namespace kolta::fw {

// One attribute as the file holds it, UTF-8: the name raw, the value with its references
// and white space resolved as the full parser resolves them.
struct ScannedAttribute {
    std::string_view name;
    std::string_view value;
};

class PropertyFileEvents {
public:
    virtual ~PropertyFileEvents() = default;
    // An element opens, with its attributes in file order (valid during the call); for an
    // empty element its end follows at once.
    virtual void element_start(std::string_view name, const std::vector<ScannedAttribute>& attributes) = 0;
    virtual void element_end() = 0;
};

// Reads the file's bytes to their end; false when they hold anything left to the full
// parser: another encoding than UTF-8, document types, character references beyond ASCII,
// more than one root, unusual or malformed markup. The events sent before a false are to
// be forgotten.
[[nodiscard]] bool scan_property_file(std::string_view bytes, PropertyFileEvents& events);

// Reads again the start tag of one element that scan_property_file accepted, its name at
// the offset: the element's start (and its end, for an empty element) go to events.
[[nodiscard]] bool scan_start_tag(std::string_view bytes, std::size_t name_offset, PropertyFileEvents& events);

}  // namespace kolta::fw

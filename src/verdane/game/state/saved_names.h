#pragma once
// Checks of the strings a saved file hands in that become database ids, property paths or
// data paths: such a string must not lead out of its place.
#include <string>

namespace kolta::verdane {

// A name that becomes part of a database id or a data path: no "/", "\\" nor "..", so
// that it cannot leave its folder (empty passes).
bool is_plain_name(const std::string& name);
// A property path: no "..", "\\" nor a leading "/" (empty passes).
bool is_saved_property_path(const std::string& path);

}  // namespace kolta::verdane

#include "verdane/game/state/saved_names.h"

namespace kolta::verdane {

bool is_plain_name(const std::string& name) {
    return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

bool is_saved_property_path(const std::string& path) {
    return (path.empty() || path.front() != '/') && path.find('\\') == std::string::npos &&
           path.find("..") == std::string::npos;
}

}  // namespace kolta::verdane

#pragma once
// A look-up with a default in a table of texts, as the start-up readers of the publisher
// files use it.
#include <map>
#include <string>

namespace kolta::verdane {

// A copy of the value under key, else the fallback (the empty text in the short form).
inline std::string map_value_or(const std::map<std::string, std::string>& map, const std::string& key,
                                const std::string& fallback = std::string()) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

}  // namespace kolta::verdane

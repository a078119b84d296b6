#include "kolta/upward_hooks.h"

#include <map>

namespace kolta {

namespace {

std::map<std::string, std::function<bool()>>& noted() {
    static std::map<std::string, std::function<bool()>> hooks;
    return hooks;
}

}  // namespace

bool note_upward_hook(const std::string& name, std::function<bool()> is_set) {
    noted()[name] = std::move(is_set);
    return true;
}

std::vector<std::string> upward_hooks() {
    std::vector<std::string> names;
    for (const auto& [name, is_set] : noted()) names.push_back(name);
    return names;
}

std::vector<std::string> empty_upward_hooks() {
    std::vector<std::string> names;
    for (const auto& [name, is_set] : noted())
        if (!is_set || !is_set()) names.push_back(name);
    return names;
}

}  // namespace kolta

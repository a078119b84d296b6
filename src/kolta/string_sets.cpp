#include "kolta/string_sets.h"

#include "kolta/string_helpers.h"

namespace kolta {

void split_semicolon_set(const std::string& text, std::set<std::string>& out) {
    out.clear();
    for (std::string& item : split_semicolon_list(text))
        if (!item.empty()) out.insert(std::move(item));
}

}  // namespace kolta

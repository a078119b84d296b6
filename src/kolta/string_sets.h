#pragma once
// Sets of names written as ";"-separated lists.
#include <set>
#include <string>

namespace kolta {

// Empties the set and fills it with the trimmed items of a ";"-list, each once; blank
// items ("a; ; b", a trailing "; ") name nothing and are left out.
void split_semicolon_set(const std::string& text, std::set<std::string>& out);

}  // namespace kolta

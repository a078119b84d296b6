// Reads arbitrary bytes as a wave group's bug list the way the bug editor does, composes
// it, and reads the result again: the names stay, and a second round changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "verdane/editor/bug_list_text.h"

namespace {

std::vector<std::string> entries_of(const kolta::verdane::BugListText& list) {
    std::vector<std::string> entries;
    for (const auto& bug : list.entries()) entries.push_back(kolta::verdane::compose_entry(*bug));
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kolta::verdane::BugListText first(std::string(reinterpret_cast<const char*>(data), size));
    first.read_value();
    first.compose_value();
    kolta::verdane::BugListText second(first.value());
    second.read_value();
    // Every name survives a round, unless it trails empty at the end of the list.
    const auto& a = first.entries();
    const auto& b = second.entries();
    if (b.size() > a.size()) std::abort();
    auto it = b.begin();
    for (const auto& bug : a) {
        if (it == b.end()) {
            if (!bug->name.empty()) std::abort();
            continue;
        }
        if ((*it)->name != bug->name) std::abort();
        ++it;
    }
    second.compose_value();
    kolta::verdane::BugListText third(second.value());
    third.read_value();
    third.compose_value();
    if (third.value() != second.value() || entries_of(third) != entries_of(second)) std::abort();
    return 0;
}

// Reads arbitrary bytes as a wave group's bug list the way the bug editor does and composes
// it: reading the composed list gives the same entries again (names, flags and marks), and
// composing those writes the same text. The first composing may tidy the input; after that
// the text is stable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "verdane/editor/bug_list_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kolta::verdane::BugListText;
    using kolta::verdane::compose_entry;
    BugListText first(std::string(reinterpret_cast<const char*>(data), size));
    first.read_value();
    first.compose_value();
    BugListText second(first.value());
    second.read_value();
    if (second.entries().size() != first.entries().size()) std::abort();
    auto it = second.entries().begin();
    for (const auto& bug : first.entries()) {
        const auto& again = *it++;
        if (again->name != bug->name || compose_entry(*again) != compose_entry(*bug)) std::abort();
        if (again->only_casual != bug->only_casual || again->only_hardcore != bug->only_hardcore ||
            again->move_on_hit != bug->move_on_hit)
            std::abort();
    }
    second.compose_value();
    if (second.value() != first.value()) std::abort();
    return 0;
}

// Reads arbitrary bytes as a wave group's bug list the way the bug editor does, composes
// it, and reads and composes the result twice more: nothing may crash or read out of bounds.
// The text is not yet stable over rounds for every input (a name with a dash loses its head
// at each round, as the game reads every entry from after its first dash), so the rounds'
// texts are not compared.
#include <cstddef>
#include <cstdint>
#include <string>

#include "verdane/editor/bug_list_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (int round = 0; round < 3; ++round) {
        kolta::verdane::BugListText list(text);
        list.read_value();
        for (const auto& bug : list.entries()) (void)kolta::verdane::compose_entry(*bug);
        list.compose_value();
        text = list.value();
    }
    return 0;
}

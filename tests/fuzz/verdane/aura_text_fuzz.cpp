// Arbitrary text as a wave entry's aura: the parse takes what it can and cuts it out of the
// entry, which never grows; what it read formats and parses again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "verdane/farm/aura.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kolta::verdane::Aura;
    std::string entry(reinterpret_cast<const char*>(data), size);
    const std::string before = entry;
    Aura aura;
    aura.parse(entry);
    if (entry.size() > before.size()) std::abort();
    std::string again = aura.to_string();
    Aura reread;
    reread.parse(again);
    return 0;
}

// Reads arbitrary bytes as "xml/init_locations.xml".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "verdane/game/startup/farm_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto names = kolta::verdane::parse_init_locations(text);
    // Every name is text of the input.
    std::size_t total = 0;
    for (const auto& name : names) total += name.size();
    if (total > size) std::abort();
    return 0;
}

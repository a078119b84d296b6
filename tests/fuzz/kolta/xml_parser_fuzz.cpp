// The streaming XML reader and the node reader built on it, over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kolta/fw_helpers/xml_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Fw::XMLParser parser;
    if (!parser.OpenBytes(bytes, "fuzz.xml")) return 0;
    Fw::XMLItem item;
    // Every item consumes input, except the synthetic end tag of an empty element.
    std::size_t limit = 2 * size + 16;
    while (limit-- && parser.ReadNext(item)) {
        Fw::DecodeEntities(item.value);
    }
    return 0;
}

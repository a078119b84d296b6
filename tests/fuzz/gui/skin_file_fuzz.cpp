// The skin file reader over arbitrary bytes, and the list readers over every value read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kolta/fw/gui/skins/skin_file.h"
#include "kolta/fw_helpers/xml_parser.h"
#include "platform/text.h"
#include "properties/value_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Fw::XMLParser parser;
    if (!parser.OpenBytes(bytes, "skin_fuzz.xml")) return 0;
    kolta::fw::SkinValues values;
    kolta::fw::read_skin_values(parser, values);
    std::vector<int> numbers;
    for (const auto& [key, value] : values) {
        if (key.empty()) __builtin_trap();
        kolta::parse_int_list(platform::wide_to_ansi(value), numbers);
    }
    return 0;
}

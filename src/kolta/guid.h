#pragma once
// A GUID in its Windows layout and its registry text form.
#include <cstdint>
#include <string>

namespace kolta {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};
};

// Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hexadecimal) into text.
void guid_to_string(std::string& text, const Guid& guid);

// A new GUID from the system's generator.
Guid create_guid();

}  // namespace kolta

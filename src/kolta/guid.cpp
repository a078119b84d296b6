#include "kolta/guid.h"

#include "platform/c_locale.h"
#include "platform/guid.h"

namespace kolta {

void guid_to_string(std::string& text, const Guid& guid) {
    const std::uint8_t* d = guid.data4;
    text = platform::format_c("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                              static_cast<unsigned>(guid.data1), static_cast<unsigned>(guid.data2),
                              static_cast<unsigned>(guid.data3), d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

Guid create_guid() {
    std::uint8_t bytes[16];
    platform::generate_guid(bytes);
    Guid guid;
    guid.data1 = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
    guid.data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    guid.data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i) guid.data4[i] = bytes[8 + i];
    return guid;
}

}  // namespace kolta

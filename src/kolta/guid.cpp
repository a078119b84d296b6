#include "kolta/guid.h"

#include "platform/c_locale.h"

namespace kolta {

void guid_to_string(std::string& text, const Guid& guid) {
    const std::uint8_t* d = guid.data4;
    text = platform::format_c("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                              static_cast<unsigned>(guid.data1), static_cast<unsigned>(guid.data2),
                              static_cast<unsigned>(guid.data3), d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

}  // namespace kolta

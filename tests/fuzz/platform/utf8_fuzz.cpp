#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::wstring wide = platform::utf8_to_wide(bytes);
    platform::wide_to_utf8(wide);
    platform::wide_to_ansi(platform::ansi_to_wide(bytes));
    platform::utf16le_bytes_to_wide(data, size / 2);
    return 0;
}

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kolta/log_levels.h"

// Any settings text applies without a crash or an exception.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kolta::LogLevelTables tables;
    kolta::apply_log_settings(std::string_view(reinterpret_cast<const char*>(data), size), tables);
    return 0;
}

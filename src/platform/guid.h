#pragma once
// New globally unique ids from the system's generator.
#include <cstdint>

namespace platform {

// 16 random-or-time based bytes of a new id, in the byte order of its text form.
void generate_guid(std::uint8_t (&bytes)[16]);

}  // namespace platform

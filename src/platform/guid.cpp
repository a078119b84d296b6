#include "platform/guid.h"

#include <uuid/uuid.h>

#include <cstring>

namespace platform {

void generate_guid(std::uint8_t (&bytes)[16]) {
    uuid_t id;
    uuid_generate(id);
    std::memcpy(bytes, id, sizeof(bytes));
}

}  // namespace platform

#include "kolta/fw/registrations.h"

#include "kolta/fw/web_statistics.h"

namespace kolta::fw {

void register_fw() { register_web_statistics(); }

}  // namespace kolta::fw

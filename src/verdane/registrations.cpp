#include "verdane/registrations.h"

#include "kolta/registrations.h"

namespace kolta::verdane {

void register_libraries() { register_kolta(); }

}  // namespace kolta::verdane

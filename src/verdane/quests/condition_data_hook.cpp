#include "verdane/quests/condition_data_hook.h"

namespace kolta::verdane::utils {

void clear_condition_data() {}

}  // namespace kolta::verdane::utils

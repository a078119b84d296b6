#include "verdane/creatures/bug_arriver.h"

namespace kolta::verdane {

void BugArriver::start_day_waves() {
    if (skip_days_ > 0) {
        --skip_days_;
        return;
    }
    ++wave_days_;
}

}  // namespace kolta::verdane

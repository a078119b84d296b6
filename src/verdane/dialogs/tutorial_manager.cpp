#include "verdane/dialogs/tutorial_manager.h"

namespace kolta::verdane {

std::string VDTutorialManager::take_next() {
    if (queued_.empty()) return {};
    std::string entry = std::move(queued_.front());
    queued_.pop_front();
    return entry;
}

}  // namespace kolta::verdane

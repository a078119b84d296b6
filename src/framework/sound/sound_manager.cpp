#include "framework/sound/sound_manager.h"

namespace Fw {

std::recursive_mutex& SoundLock() {
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace Fw

#pragma once
// The SDL2 audio back end of the sound device (see platform/sound/sound_device.h).
#include <memory>

#include "platform/sound/sound_device.h"

namespace platform {

// The process's SDL2 audio device, shared while held; null when even SDL's dummy driver
// cannot start.
std::shared_ptr<SoundDevice> open_sdl_sound_device();

}  // namespace platform

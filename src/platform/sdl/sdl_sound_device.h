#pragma once
// The SDL2 audio back end of the sound device (see platform/sound/sound_device.h).
#include <functional>
#include <memory>

#include "platform/sound/sound_device.h"

namespace platform {

// The process's SDL2 audio device, shared while held; null when even SDL's dummy driver
// cannot start. Where a driver starts but no device opens on it, the device is returned
// at once ("sdl:dummy") and its own thread starts the dummy driver and opens it: until
// then nothing is rendered, and should that fail the device stays without output.
std::shared_ptr<SoundDevice> open_sdl_sound_device();

// Tests: runs on the fall-back thread before it starts the dummy driver (empty: none).
void set_sdl_sound_fallback_hook(std::function<void()> hook);

}  // namespace platform

#pragma once
// The window system over SDL video; chosen in platform/backends.cpp.
#include <memory>

#include "platform/window_system.h"

namespace platform {

// Null when SDL video cannot start even on the dummy driver.
std::unique_ptr<WindowSystem> create_sdl_window_system(Clock& clock);

}  // namespace platform

#pragma once
// SDL's scan codes (USB usage numbers) mapped to virtual-key codes; chosen in
// platform/backends.cpp.

namespace platform {

int sdl_virtual_key_from_scancode(int scancode);

}  // namespace platform

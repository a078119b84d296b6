#pragma once
// The logos the game opens with: the publisher's and the game's logos fade one after the
// other over the first screen, and a click or a key skips them once the first screen's
// resources have loaded.
namespace kolta::screens {
class ScreenSystem;
}

namespace kolta::verdane {

// Pushes the logo screen over the screens on the stack (awaiting "main_menu"; fades of
// 2 s, each logo shown 1.5 s) and requests the "loading" group.
void push_logo_screen(kolta::screens::ScreenSystem& system);

}  // namespace kolta::verdane

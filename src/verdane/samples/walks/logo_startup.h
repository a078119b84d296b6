#pragma once
// The logos the game opens with: the publisher's and the game's logos fade one after the
// other over the first screen, and a click or a key skips them once the first screen's
// resources have loaded.
namespace kolta::screens {
class ScreenSystem;
}

namespace kolta::verdane {

// Pushes the logo screen (awaiting "main_menu"; fades of 2 s, each logo shown 1.5 s) and
// requests the "loading" group. Over the screens on the stack, which keep running below;
// or, with over false, with push: the screen below loads only once the logos are gone.
void push_logo_screen(kolta::screens::ScreenSystem& system, bool over = true);

}  // namespace kolta::verdane

#pragma once
// The screens the HUD opens but does not own: the quest screen and the in-game menu. The
// farm screens register their makers at start-up; until then nothing opens and the log
// says so. Tests register fakes. Opened screens go over the current screen through the
// shop's screen pusher. Main thread only.
#include <functional>
#include <memory>

namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class Game;

using HudScreenFactory = std::function<std::shared_ptr<screens::Screen>(Game& game)>;

// An empty function unregisters.
void set_quest_screen_factory(HudScreenFactory factory);
void set_menu_screen_factory(HudScreenFactory factory);

// The new screen pushed over the current one; null (and nothing pushed) without a maker.
std::shared_ptr<screens::Screen> open_quest_screen(Game& game);
std::shared_ptr<screens::Screen> open_menu_screen(Game& game);

}  // namespace kolta::verdane

#pragma once
// What the stat panel's parts reach outside the HUD, each through one hook that the
// screens register and tests replace: the level-up and trophy screens they open, the
// game's own level-up check (which shows the skill-up screens), whether a trophy's next
// level can be collected now, and the usage statistics. Screens are pushed over the
// current screen through the game's screen pusher (push_shop_screen_over). Main thread
// only.
#include <functional>
#include <memory>
#include <string>

namespace kolta::fw {
class WebStatistics;
}
namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class Game;
class Trophy;

// The level screen of the hero (companion false) or of the companion.
using LevelUpScreenFactory = std::function<std::shared_ptr<screens::Screen>(Game& game, bool companion, bool view_only)>;
void set_level_up_screen_factory(LevelUpScreenFactory factory);
// Null while no factory is registered.
std::shared_ptr<screens::Screen> make_level_up_screen(Game& game, bool companion, bool view_only);

// The trophy screen for one trophy whose next level is ready.
using TrophyScreenFactory = std::function<std::shared_ptr<screens::Screen>(Game& game, const std::shared_ptr<Trophy>& trophy)>;
void set_trophy_screen_factory(TrophyScreenFactory factory);
std::shared_ptr<screens::Screen> make_trophy_screen(Game& game, const std::shared_ptr<Trophy>& trophy);

// Runs a due level-up of the character; true when there was one and it was handled.
using LevelUpCheck = std::function<bool(Game& game, bool companion)>;
void set_level_up_check(LevelUpCheck check);
// False while no check is registered.
bool check_level_up(Game& game, bool companion);

// Whether the trophy's next level can be collected now (enabled, below its maximum, the
// level exists and its conditions hold). The trophy rules register it.
using TrophyReadyTest = std::function<bool(Game& game, const Trophy& trophy)>;
void set_trophy_ready_test(TrophyReadyTest test);
// False while no test is registered.
bool trophy_ready(Game& game, const Trophy& trophy);

// Null: the process's sender.
void set_hud_statistics(fw::WebStatistics* statistics);
void post_hud_statistics(const std::string& text);

}  // namespace kolta::verdane

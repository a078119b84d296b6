#pragma once
// How the game's actions open the high-score screen of a table over the current screen:
// the screen registers its opener; until it does, nothing opens.
#include <functional>
#include <string>

namespace kolta::verdane {

class Game;

using HighScoresScreenOpener = std::function<void(Game& game, const std::string& table)>;
void set_high_scores_screen_opener(HighScoresScreenOpener opener);
void open_high_scores_screen(Game& game, const std::string& table);

}  // namespace kolta::verdane

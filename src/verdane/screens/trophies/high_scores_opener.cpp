#include "verdane/screens/trophies/high_scores_opener.h"

namespace kolta::verdane {

namespace {

HighScoresScreenOpener& opener() {
    static HighScoresScreenOpener registered;
    return registered;
}

}  // namespace

void set_high_scores_screen_opener(HighScoresScreenOpener open) { opener() = std::move(open); }

void open_high_scores_screen(Game& game, const std::string& table) {
    if (opener()) opener()(game, table);
}

}  // namespace kolta::verdane

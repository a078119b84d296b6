#include "verdane/screens/trophies/high_scores_opener.h"

#include "kolta/upward_hooks.h"

namespace kolta::verdane {

namespace {

HighScoresScreenOpener& opener() {
    static HighScoresScreenOpener registered;
    return registered;
}

[[maybe_unused]] const bool high_scores_noted = note_upward_hook("high scores screen", [] { return bool(opener()); });

}  // namespace

void set_high_scores_screen_opener(HighScoresScreenOpener open) { opener() = std::move(open); }

void open_high_scores_screen(Game& game, const std::string& table) {
    if (opener()) opener()(game, table);
}

}  // namespace kolta::verdane

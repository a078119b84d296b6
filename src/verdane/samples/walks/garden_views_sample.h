#pragma once
// The sample garden's close-up and hint indicator, played once at start-up inside the
// engine scenario: a click on the note opens its close-up over a veil, a press on the
// veil closes it again; the hint indicator shows the charge falling with a hint and
// filling again, and a press on it opens its fading balloon and a press elsewhere
// sends it away. Each step goes to the
// log. Main thread only.
namespace kolta::fw_game::lw_engine {
class BrevinorGameSession;
class BrevinorGame;
}  // namespace kolta::fw_game::lw_engine

namespace kolta::verdane {

struct GardenViewsReport {
    int views_open = 0;
    int views_after_veil = 0;
    bool hints_allowed_while_open = true;
    int bars_after_hint = -1;
    int bars_recharged = -1;
    bool balloon_opened = false;
};

// Draws the hint object's indicator once (it logs its bars when they changed); the bars
// drawn, -1 without an indicator.
int draw_hint_indicator(fw_game::lw_engine::BrevinorGame& game);
// False (logged) when the garden's note or the game's hint object is missing.
bool play_garden_views_sample(fw_game::lw_engine::BrevinorGameSession& session, fw_game::lw_engine::BrevinorGame& game,
                              GardenViewsReport& report);

}  // namespace kolta::verdane

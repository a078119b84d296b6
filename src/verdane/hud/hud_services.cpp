#include "verdane/hud/hud_services.h"

#include "kolta/fw/web_statistics.h"
#include "kolta/log_channels.h"
#include "kolta/upward_hooks.h"

namespace kolta::verdane {

namespace {

struct Hooks {
    LevelUpScreenFactory level_up;
    TrophyScreenFactory trophy;
    LevelUpCheck level_up_check;
    TrophyReadyTest trophy_ready;
    fw::WebStatistics* statistics = nullptr;
};

Hooks& hooks() {
    static Hooks all;
    return all;
}

[[maybe_unused]] const bool hud_services_noted =
    note_upward_hook("level-up screen", [] { return bool(hooks().level_up); }) &&
    note_upward_hook("trophy screen", [] { return bool(hooks().trophy); }) &&
    note_upward_hook("level-up check", [] { return bool(hooks().level_up_check); }) &&
    note_upward_hook("trophy ready test", [] { return bool(hooks().trophy_ready); });

}  // namespace

void set_level_up_screen_factory(LevelUpScreenFactory factory) { hooks().level_up = std::move(factory); }

std::shared_ptr<screens::Screen> make_level_up_screen(Game& game, bool companion, bool view_only) {
    if (hooks().level_up) return hooks().level_up(game, companion, view_only);
    channels::warning().stream() << "The level-up screen is not available yet\n";
    return nullptr;
}

void set_trophy_screen_factory(TrophyScreenFactory factory) { hooks().trophy = std::move(factory); }

std::shared_ptr<screens::Screen> make_trophy_screen(Game& game, const std::shared_ptr<Trophy>& trophy) {
    if (hooks().trophy) return hooks().trophy(game, trophy);
    channels::warning().stream() << "The trophy screen is not available yet\n";
    return nullptr;
}

void set_level_up_check(LevelUpCheck check) { hooks().level_up_check = std::move(check); }

bool check_level_up(Game& game, bool companion) {
    return hooks().level_up_check && hooks().level_up_check(game, companion);
}

void set_trophy_ready_test(TrophyReadyTest test) { hooks().trophy_ready = std::move(test); }

bool trophy_ready(Game& game, const Trophy& trophy) { return hooks().trophy_ready && hooks().trophy_ready(game, trophy); }

void set_hud_statistics(fw::WebStatistics* statistics) { hooks().statistics = statistics; }

void post_hud_statistics(const std::string& text) {
    (hooks().statistics ? *hooks().statistics : fw::WebStatistics::instance()).post(text);
}

}  // namespace kolta::verdane

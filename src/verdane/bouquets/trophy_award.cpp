#include "verdane/bouquets/trophy_award.h"

#include "kolta/screens/screen_system.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/game/state/game.h"
#include "verdane/game/profiles/user.h"
#include "verdane/hud/hud_services.h"
#include "verdane/shop/shop_services.h"

namespace kolta::verdane {

bool show_ready_trophy(screens::Screen& screen, Game& game) {
    screens::ScreenSystem* system = screen.system();
    if (!system || !screen.is_top() || !system->is_idle()) return false;
    User* user = game.user();
    if (!user) return false;
    const auto trophy = user->trophies().next_ready(game);
    if (!trophy) return false;
    post_shop_statistics("trophy&name=" + trophy->name());
    auto trophy_screen = make_trophy_screen(game, trophy);
    if (!trophy_screen) return false;
    system->push_over(trophy_screen);
    return true;
}

void register_trophy_rules() {
    set_trophy_ready_test([](Game& game, const Trophy& trophy) { return trophy.can_level_up(game); });
}

}  // namespace kolta::verdane

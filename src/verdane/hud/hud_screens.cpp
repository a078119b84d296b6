#include "verdane/hud/hud_screens.h"

#include <string>

#include "kolta/log_channels.h"
#include "kolta/upward_hooks.h"
#include "verdane/shop/shop_services.h"

namespace kolta::verdane {

namespace {

struct Factories {
    HudScreenFactory quest;
    HudScreenFactory menu;
};

Factories& factories() {
    static Factories all;
    return all;
}

[[maybe_unused]] const bool hud_screens_noted = note_upward_hook("quest screen", [] { return bool(factories().quest); }) &&
                                    note_upward_hook("in-game menu", [] { return bool(factories().menu); });

std::shared_ptr<screens::Screen> open(const HudScreenFactory& factory, Game& game, const char* what) {
    if (!factory) {
        channels::warning().stream() << "The " << what << " is not available yet\n";
        return nullptr;
    }
    std::shared_ptr<screens::Screen> screen = factory(game);
    push_shop_screen_over(game, screen);
    return screen;
}

}  // namespace

void set_quest_screen_factory(HudScreenFactory factory) { factories().quest = std::move(factory); }
void set_menu_screen_factory(HudScreenFactory factory) { factories().menu = std::move(factory); }

std::shared_ptr<screens::Screen> open_quest_screen(Game& game) {
    return open(factories().quest, game, "quest screen");
}

std::shared_ptr<screens::Screen> open_menu_screen(Game& game) { return open(factories().menu, game, "in-game menu"); }

}  // namespace kolta::verdane

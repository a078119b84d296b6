#include "verdane/game/road_walk.h"

#include "kolta/fw/gui/basic_screen.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/game.h"
#include "verdane/game/game_session.h"
#include "verdane/screens/buy_vegetation_screen.h"
#include "verdane/screens/quest_dialog_screen.h"
#include "verdane/screens/shop_screen_farm.h"
#include "verdane/screens/town_screen.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace verdane_game_fakes {

namespace vd = kolta::verdane;

bool settled(TestApp& app) {
    if (!app.screens()->is_idle() || !app.screens()->top()) return false;
    if (auto* opening = dynamic_cast<kolta::fw::BasicScreen*>(app.screens()->top().get()))
        if (opening->is_effect_shown()) return false;
    return true;
}

bool read_quest_dialog(TestApp& app) {
    auto* dialog = dynamic_cast<vd::QuestDialogScreen*>(app.screens()->top().get());
    if (!dialog) return false;
    if (dialog->dialog_started()) dialog->request_next_page(true);
    return true;
}

namespace {

// A click on the first installed ridge without a plant, which buys the shop's seedling.
bool buy_for_an_empty_ridge(TestApp& app) {
    auto* session = dynamic_cast<vd::GameSession*>(app.screens_session());
    vd::Farm* farm = session && session->game() ? session->game()->current_farm() : nullptr;
    if (!farm) return false;
    for (const auto& ridge : farm->ridges())
        if (ridge && ridge->is_installed() && !ridge->vegetation()) {
            const auto at = ridge->center_position();
            click_at(app, at.x, at.y);
            return true;
        }
    return false;
}

}  // namespace

bool step_towards_the_field(TestApp& app, bool& buy) {
    if (!settled(app)) return false;
    if (read_quest_dialog(app)) return true;
    const auto top = app.screens()->top().get();
    if (auto* town = dynamic_cast<vd::TownScreen*>(top)) {
        if (!town->farm_shop_button()->is_enabled()) return false;
        click_on(app, *town->farm_shop_button());
        return true;
    }
    if (auto* window = dynamic_cast<vd::BuyVegetationScreen*>(top)) {
        if (window->entry_count() > 0) click_on(app, window->buy_button());
        buy = false;
        return true;
    }
    auto* shop = dynamic_cast<vd::ShopScreenFarm*>(top);
    if (!shop || !shop->shop() || !shop->start_day_button() || !shop->start_day_button()->is_visible()) return false;
    if (buy) {
        buy = false;
        if (buy_for_an_empty_ridge(app)) return true;
    }
    click_on(app, *shop->start_day_button());
    return true;
}

}  // namespace verdane_game_fakes

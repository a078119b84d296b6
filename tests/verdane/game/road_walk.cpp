#include "verdane/game/road_walk.h"

#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/basic_screen.h"
#include "platform/virtual_keys.h"
#include "verdane/creatures/bug.h"
#include "verdane/dialogs/buttons_baloon_spot.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/game.h"
#include "verdane/game/game_session.h"
#include "verdane/game/saved_games.h"
#include "verdane/game/slot_info.h"
#include "verdane/screens/buy_vegetation_screen.h"
#include "verdane/screens/game_menu_screen.h"
#include "verdane/screens/message_screen.h"
#include "verdane/screens/quest_dialog_screen.h"
#include "verdane/screens/save_game_screen.h"
#include "verdane/screens/shop_screen_farm.h"
#include "verdane/screens/town_screen.h"
#include "verdane/widgets/capacity_count_control.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"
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

bool click_through_quest_dialog(TestApp& app) {
    auto* dialog = dynamic_cast<vd::QuestDialogScreen*>(app.screens()->top().get());
    if (!dialog) return false;
    const auto control = dialog->dialog_manager().control();
    if (!dialog->dialog_started() || !control || control->pages().empty()) return true;
    for (const auto& [key, spot] : control->pages().front()->spots())
        if (auto* answers = dynamic_cast<vd::DialogPageButtonsBaloonSpot*>(spot.get()))
            for (const auto& answer : answers->buttons())
                if (answer && answer->button && answer->button->is_visible()) {
                    click_on(app, *answer->button);
                    return true;
                }
    click_on(app, *control);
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

// Enter answers a message as its first button does: OK, or Yes to a question.
void press_enter(TestApp& app) {
    app.post(platform::WM_KEYDOWN, platform::VK_RETURN);
    app.post(platform::WM_KEYUP, platform::VK_RETURN);
}

// The town's farm-shop button, taken when the town is on top. True when it clicked.
bool leave_the_town(TestApp& app) {
    auto* town = dynamic_cast<vd::TownScreen*>(app.screens()->top().get());
    if (!town || !town->farm_shop_button()->is_enabled()) return false;
    click_on(app, *town->farm_shop_button());
    return true;
}

// The farm shop on top with its start-day button shown, or null.
vd::ShopScreenFarm* farm_shop(TestApp& app) {
    auto* shop = dynamic_cast<vd::ShopScreenFarm*>(app.screens()->top().get());
    if (!shop || !shop->shop() || !shop->start_day_button() || !shop->start_day_button()->is_visible()) return nullptr;
    return shop;
}

}  // namespace

bool step_towards_the_field(TestApp& app, bool& buy) {
    if (!settled(app)) return false;
    if (read_quest_dialog(app)) return true;
    if (dynamic_cast<vd::TownScreen*>(app.screens()->top().get())) return leave_the_town(app);
    // The farm shop's warning of little water or room: Yes starts the day all the same.
    if (dynamic_cast<vd::MessageScreen*>(app.screens()->top().get())) {
        press_enter(app);
        return true;
    }
    if (auto* window = dynamic_cast<vd::BuyVegetationScreen*>(app.screens()->top().get())) {
        if (window->entry_count() > 0) click_on(app, window->buy_button());
        buy = false;
        return true;
    }
    auto* shop = farm_shop(app);
    if (!shop) return false;
    if (buy) {
        buy = false;
        if (buy_for_an_empty_ridge(app)) return true;
    }
    click_on(app, *shop->start_day_button());
    return true;
}

bool step_towards_the_field(TestApp& app, std::vector<std::string>& seedlings) {
    if (!settled(app)) return false;
    if (click_through_quest_dialog(app)) return true;
    if (dynamic_cast<vd::TownScreen*>(app.screens()->top().get())) return leave_the_town(app);
    // The farm shop's warning of little water or room: Yes starts the day all the same.
    if (dynamic_cast<vd::MessageScreen*>(app.screens()->top().get())) {
        press_enter(app);
        return true;
    }
    if (auto* window = dynamic_cast<vd::BuyVegetationScreen*>(app.screens()->top().get())) {
        if (window->entry_count() == 0 || seedlings.empty()) {
            click_on(app, window->cancel_button());
            return true;
        }
        const std::string& wanted = seedlings.front();
        for (int i = 0; i < window->entry_count(); ++i)
            if (!wanted.empty() && window->kind(i) == wanted && window->selected() != i && window->entry_button(i)) {
                click_on(app, *window->entry_button(i));
                return true;
            }
        click_on(app, window->buy_button());
        seedlings.erase(seedlings.begin());
        return true;
    }
    auto* shop = farm_shop(app);
    if (!shop) return false;
    if (!seedlings.empty() && buy_for_an_empty_ridge(app)) return true;
    click_on(app, *shop->start_day_button());
    return true;
}

bool tend_the_field(TestApp& app, vd::Farm& farm, FieldWork& work) {
    for (const auto& bug : farm.bugs())
        if (bug && bug->attackable()) {
            const auto at = bug->position();
            click_at(app, int(at.x), int(at.y));
            ++work.bug_clicks;
            return true;
        }
    for (const auto& ridge : farm.ridges()) {
        const auto plant = ridge ? ridge->vegetation() : nullptr;
        if (!plant || !ridge->is_installed()) continue;
        if (auto* products = plant->products(); products && products->has_product()) {
            const auto at = products->product_position(*products->products().front());
            click_at(app, int(at.x), int(at.y));
            ++work.gathered;
            return true;
        }
        // The watering can's cursor over the ridge (5, "pour"): the plant asks for water.
        if (farm.cursor_kind(ridge->center_position()) == 5) {
            const auto at = ridge->center_position();
            click_at(app, at.x, at.y);
            ++work.watered;
            return true;
        }
    }
    return false;
}

bool press_count_button(TestApp& app, vd::ChangeCapacityCountControl* count, int x, int y) {
    if (count && count->button().is_visible() && count->button().is_enabled()) {
        click_on(app, count->button());
        return true;
    }
    app.post(platform::WM_MOUSEMOVE, 0, platform::make_lparam(x, y));
    return false;
}

bool step_towards_a_saved_slot(TestApp& app, int slot, bool& saved) {
    if (saved || !settled(app)) return false;
    if (click_through_quest_dialog(app)) return true;
    const auto top = app.screens()->top().get();
    if (dynamic_cast<vd::TownScreen*>(top)) {
        app.post(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        app.post(platform::WM_KEYUP, platform::VK_ESCAPE);
        return true;
    }
    if (auto* menu = dynamic_cast<vd::GameMenuScreen*>(top)) {
        click_on(app, menu->save_button());
        return true;
    }
    if (auto* save = dynamic_cast<vd::SaveGameScreen*>(top)) {
        if (slot < 0 || slot >= int(save->entry_buttons().size())) return false;
        click_on(app, *save->entry_buttons()[std::size_t(slot)]);
        return true;
    }
    if (dynamic_cast<vd::MessageScreen*>(top)) {
        press_enter(app);
        // The saved message follows the write, which the slot's record shows.
        auto* session = dynamic_cast<vd::GameSession*>(app.screens_session());
        vd::SavedGames* store = session ? session->saved_games() : nullptr;
        saved = store && std::size_t(slot) < store->slots().size() && !vd::SlotInfo::is_empty(store->slots().at(std::size_t(slot)));
        return true;
    }
    return false;
}

}  // namespace verdane_game_fakes

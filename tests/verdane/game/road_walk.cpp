#include "verdane/game/road_walk.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/bouquet_items.h"
#include "verdane/mini_games/fly_catcher_control.h"
#include "verdane/screens/between_days/bouquets_screen.h"
#include "verdane/screens/between_days/quest_holder_control.h"

#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "platform/virtual_keys.h"
#include "verdane/creatures/bug.h"
#include "verdane/dialogs/buttons_baloon_spot.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/saved_games.h"
#include "verdane/game/state/slot_info.h"
#include "verdane/screens/between_days/buy_vegetation_screen.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/menus/select_difficult_screen.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/screens/menus/save_game_screen.h"
#include "verdane/screens/between_days/shop_screen_farm.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/screens/base/vd_basic_screen.h"
#include "verdane/widgets/capacity_count_control.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace verdane_game_fakes {

namespace vd = kolta::verdane;

bool settled(TestApp& app) {
    if (app.hand_busy() || !app.screens()->is_idle() || !app.screens()->top()) return false;
    if (auto* opening = dynamic_cast<kolta::fw::BasicScreen*>(app.screens()->top().get()))
        if (opening->is_effect_shown()) return false;
    return true;
}

bool step_from_the_main_menu(TestApp& app, bool tutorial, bool continuing) {
    if (!settled(app)) return false;
    const auto top = app.screens()->top().get();
    if (auto* menu = dynamic_cast<vd::MainMenuScreen*>(top)) {
        if (app.screens()->screens().size() != 1 || menu->control().has_running_visibility_effect() ||
            !menu->button("adventure"))
            return false;
        click_on(app, *menu->button("adventure"));
        return true;
    }
    if (auto* difficulty = dynamic_cast<vd::SelectDifficultScreen*>(top)) {
        if (difficulty->tutorial_box().is_checked() != tutorial) {
            // On the box's picture, in the top left corner of its rectangle.
            const auto at = difficulty->tutorial_box().get_absolute_position();
            click_at(app, at.x + 8, at.y + 8);
        } else {
            click_on(app, difficulty->casual_button());
        }
        return true;
    }
    if (auto* choice = dynamic_cast<vd::NewOrContinueGameScreen*>(top)) {
        click_on(app, continuing ? choice->continue_button() : choice->new_game_button());
        return true;
    }
    return false;
}

bool read_quest_dialog(TestApp& app) {
    auto* dialog = dynamic_cast<vd::QuestDialogScreen*>(app.screens()->top().get());
    if (!dialog) return false;
    if (dialog->dialog_started()) dialog->request_next_page(true);
    return true;
}

bool click_through_quest_dialog(TestApp& app, bool decline) {
    auto* dialog = dynamic_cast<vd::QuestDialogScreen*>(app.screens()->top().get());
    if (!dialog) return false;
    const auto control = dialog->dialog_manager().control();
    if (app.hand_busy() || !dialog->dialog_started() || !control || control->pages().empty()) return true;
    for (const auto& [key, spot] : control->pages().front()->spots())
        if (auto* answers = dynamic_cast<vd::DialogPageButtonsBaloonSpot*>(spot.get())) {
            vd::VDStringButton* chosen = nullptr;
            for (const auto& answer : answers->buttons())
                if (answer && answer->button && answer->button->is_visible()) {
                    chosen = answer->button.get();
                    if (!decline) break;
                }
            if (!chosen) continue;
            // The answers take clicks once their balloon has faded in.
            auto* container = answers->buttons_container();
            if (container && container->is_visible()) click_on(app, *chosen);
            return true;
        }
    click_on(app, *control);
    return true;
}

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

namespace {

// Enter answers a message as its first button does: OK, or Yes to a question.
void press_enter(TestApp& app) {
    app.post(platform::WM_KEYDOWN, platform::VK_RETURN);
    app.post(platform::WM_KEYUP, platform::VK_RETURN);
}

// The town's farm-shop button, taken when the town is on top. True when it clicked.
bool leave_the_town(TestApp& app) {
    auto* town = dynamic_cast<vd::TownScreen*>(app.screens()->top().get());
    if (!town || !town->farm_shop_button() || !town->farm_shop_button()->is_enabled()) return false;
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
    if (app.hand_busy()) return false;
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
        // A full barn takes no more: the player sees no gathering hand over the products.
        auto* products = plant->products();
        if (products && products->has_product() && !farm.product_storage().is_full()) {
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
    if (app.hand_busy()) return false;
    if (count && count->button().is_visible() && count->button().is_enabled()) {
        click_on(app, count->button());
        return true;
    }
    app.hand_move(x, y);
    return false;
}

bool back_to_the_town(TestApp& app) {
    if (app.hand_busy()) return false;
    if (auto* bouquets = dynamic_cast<vd::BouquetsScreen*>(app.screens()->top().get())) {
        click_on(app, bouquets->exit_button());
        return true;
    }
    if (auto* shop = farm_shop(app); shop && shop->to_town_button() && shop->to_town_button()->is_visible()) {
        click_on(app, *shop->to_town_button());
        return true;
    }
    return false;
}

void stand_in_the_town(TestApp& app) {
    if (app.top_name() == vd::kTownScreenName) return;
    auto* system = app.screens();
    system->push(std::make_shared<vd::VDBasicScreen>(system, "root/town_screen", vd::kTownScreenName));
}

bool step_towards_a_saved_slot(TestApp& app, int slot, bool& saved) {
    if (saved || !settled(app)) return false;
    // The game is saved first: a question is put off by its last answer.
    if (click_through_quest_dialog(app, true)) return true;
    const auto top = app.screens()->top().get();
    if (dynamic_cast<vd::TownScreen*>(top)) {
        app.post(platform::WM_KEYDOWN, platform::VK_ESCAPE);
        app.post(platform::WM_KEYUP, platform::VK_ESCAPE);
        return true;
    }
    if (back_to_the_town(app)) return true;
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

bool SettledApp::UpdateApp() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        auto* game = engine_game();
        const bool busy = !kolta::fw_game::lw_engine::resources_idle() || (game && game->is_loading_scene());
        if (!busy) break;
        if (game && game->is_loading_scene()) session()->action_dispatcher().dispatch_posted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return kolta::verdane::App::UpdateApp();
}

vd::GameSession* SettledApp::session() { return dynamic_cast<vd::GameSession*>(screens_session()); }

kolta::fw_game::lw_engine::BrevinorGame* SettledApp::engine_game() {
    auto* owner = session();
    return owner ? dynamic_cast<kolta::fw_game::lw_engine::BrevinorGame*>(owner->scene_game().get()) : nullptr;
}

kolta::fw_game::lw_engine::BrevinorScene* SettledApp::scene() {
    auto* game = engine_game();
    return game ? dynamic_cast<kolta::fw_game::lw_engine::BrevinorScene*>(game->current_scene().get()) : nullptr;
}

bool shown_at(const kolta::fw_game::lw_engine::BrevinorScene& scene, const std::string& name, int& x, int& y) {
    const auto object = kolta::fw_game::lw_engine::find_scene_object(scene, name);
    if (!object || !object->is_visible()) return false;
    const auto at = object->position();
    const auto size = object->dimensions();
    if (size.width <= 0 || size.height <= 0) return false;
    x = at.x + size.width / 2;
    y = at.y + size.height / 2;
    return true;
}

bool find_a_hidden_thing(TestApp& app, const kolta::fw_game::lw_engine::BrevinorScene& scene,
                         const std::vector<std::string>& wanted, std::vector<std::string>& found) {
    if (app.hand_busy()) return false;
    for (const std::string& name : wanted) {
        int x = 0, y = 0;
        if (std::find(found.begin(), found.end(), name) != found.end() || !shown_at(scene, name, x, y)) continue;
        click_at(app, x, y);
        found.push_back(name);
        return true;
    }
    return false;
}

std::optional<kolta::math::Point2<int>> wanted_bug(const vd::FlyCathcerMiniGameControl& fly) {
    using Bug = vd::FlyCathcerMiniGameControl::Bug;
    const auto& want = fly.want();
    if (fly.catch_state() != vd::FlyCathcerMiniGameControl::catching || fly.click_cooldown() > 0.0f ||
        want.current_level() >= int(want.levels().size()) || fly.ridge().state() != 0)
        return std::nullopt;
    for (const auto& bug : fly.bugs())
        if (bug->kind() == Bug::flying) return std::nullopt;
    const auto& level = want.levels()[std::size_t(want.current_level())];
    if (want.position() >= level.names.size()) return std::nullopt;
    for (const auto& bug : fly.bugs()) {
        if (bug->kind() != Bug::walking || !bug->alive() || bug->name() != level.names[want.position()]) continue;
        const auto at = bug->get_absolute_position();
        // A bug still coming in from the window's edge cannot be caught yet.
        if (at.x < 20 || at.x > 1000) continue;
        return at;
    }
    return std::nullopt;
}

std::optional<kolta::math::Point2<int>> point_on(const kolta::fw::Control& control) {
    const auto at = control.get_absolute_position();
    const auto size = control.get_dimensions();
    for (int y = 2; y < size.height; y += 4)
        for (int x = 2; x < size.width; x += 4)
            if (control.inside({at.x + x, at.y + y})) return kolta::math::Point2<int>{at.x + x, at.y + y};
    return std::nullopt;
}

bool talk_to_the_quest_holder(TestApp& app) {
    auto* town = dynamic_cast<vd::TownScreen*>(app.screens()->top().get());
    const auto& holder = town ? town->large_holder() : nullptr;
    if (app.hand_busy() || !holder || !holder->is_fully_shown()) return false;
    const auto at = point_on(*holder);
    if (!at) return false;
    click_at(app, at->x, at->y);
    return true;
}

bool serve_a_bouquet(TestApp& app, vd::BouquetsScreen& shop, BouquetHand& hand) {
    if (app.hand_busy()) return false;
    if (hand.holding) {
        click_at(app, hand.place.x, hand.place.y);
        hand.holding = false;
        return true;
    }
    for (vd::Bouquet* bouquet : shop.bouquets()) {
        if (!bouquet || bouquet->is_full()) continue;
        for (int j = 0; j < bouquet->n_places(); ++j) {
            if (!bouquet->is_slot_free(j)) continue;
            for (const auto& [index, cell] : shop.item_cells())
                for (const auto& item : cell ? cell->items() : std::vector<std::shared_ptr<vd::BouquetItem>>{}) {
                    if (!item || !item->equal(bouquet->request(j))) continue;
                    const auto from = item->position();
                    const auto at = bouquet->get_absolute_position();
                    const auto offset = bouquet->place_position(j);
                    hand.place = {at.x + offset.x, at.y + offset.y};
                    click_at(app, from.x, from.y);
                    // The pointer carries the item to its place; the next step puts it down.
                    app.hand_move(hand.place.x, hand.place.y);
                    hand.holding = true;
                    return true;
                }
        }
    }
    return false;
}

}  // namespace verdane_game_fakes

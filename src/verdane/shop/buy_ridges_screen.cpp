#include "verdane/shop/buy_ridges_screen.h"

#include <algorithm>

#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/string_helpers.h"
#include "resources/app.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/progress/game_bonuses.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/shop/ridges_shop_item.h"

namespace kolta::verdane {

// The screen has no layout of its own: its control covers the screen, so that it draws the
// ridges for sale over the field and takes the click on one.
BuyRidgesScreen::BuyRidgesScreen(RidgesShopItem* item) : item_(item) { control().set_dimensions(fw::screen_dimensions()); }

BuyRidgesScreen::~BuyRidgesScreen() = default;

void BuyRidgesScreen::request_pop() {
    ++pops_requested_;
    if (screens::ScreenSystem* screens = system()) screens->pop();
}

void BuyRidgesScreen::on_escape() { request_pop(); }

void BuyRidgesScreen::draw(Fw::Graphics* g) {
    if (!item_ || !g) return;
    for (const auto& entry : item_->entries())
        if (!entry->owned) entry->draw(*g);
}

void BuyRidgesScreen::on_mouse_move(int x, int y) {
    last_point_ = {x, y};
    if (!item_) return;
    fw::App* app = fw::studio_app();
    const float dt = app ? static_cast<float>(app->frame_time()) / 1000.0f : 0.0f;
    for (const auto& entry : item_->entries()) {
        if (entry->owned) continue;
        if (entry->contains(last_point_))
            entry->highlight();
        else
            entry->unhighlight();
        entry->update(dt);
    }
}

void BuyRidgesScreen::on_select_press_at(const PointI& point) {
    last_point_ = point;
    on_select_press();
}

void BuyRidgesScreen::on_select_press() {
    Game* game = item_ ? item_->game() : nullptr;
    if (!game) return;
    // Overlapping ridges for sale: one click buys the first of them only.
    std::shared_ptr<RidgeShopEntry> bought;
    for (const auto& entry : item_->entries())
        if (!entry->owned && entry->contains(last_point_)) {
            bought = entry;
            break;
        }
    if (!bought) return;
    float price = static_cast<float>(bought->price);
    if (game->bonuses().buy_items_cheap > random_between(0.0f, 1.0f)) {
        price *= 0.5f;
        game->feedback().on_perk_chance_buy_items_cheap(game->mouse_position());
    }
    const int cost = static_cast<int>(price + 0.5f);
    game->set_money_display(game->money());
    // The money never goes below 0.
    game->add_money(-std::min(cost, std::max(game->money(), 0)));
    game->show_money_change(game->money(), bought->position);
    if (Farm* farm = game->current_farm()) farm->buy_ridge(bought->ridge);
    bought->owned = true;
    request_pop();
}

}  // namespace kolta::verdane

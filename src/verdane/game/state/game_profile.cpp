// What the game takes from and gives to the player's profile: experience, skills, the
// weapon, the bonuses of perks, trophies and global-shop items, the locations seen.
#include <cmath>

#include "fw_game/logic/base_game_session.h"
#include "kolta/screens/screen_system.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/progress/exp_levels.h"
#include "verdane/game/state/game.h"
#include "framework/widgets/widget_manager.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/items/items.h"
#include "verdane/game/progress/skill_events.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/profiles/user.h"
#include "verdane/quests/perk.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/shop/global_shop_items.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/game/app/cursor_manager.h"
#include "resources/app.h"

namespace kolta::verdane {

void Game::show_weapon_cursor(const std::string& cursor) {
    if (auto* app = dynamic_cast<App*>(fw::studio_app())) app->cursor_ctrl().set_weapon_cursor_name(cursor);
}

User* Game::user() const {
    if (!session_) return nullptr;
    return dynamic_cast<User*>(session_->user().get());
}

void Game::attach_profile() {
    User* player = user();
    if (!player) return;
    if (const Weapon* weapon = player->weapon().get()) show_weapon_cursor(weapon->cursor());
    if (initialised_) return;
    if (name_ == kAdventureGame) {
        player->skill_events() = SkillEvents();
        player->skill_events().load_config();
        feedback().add_listener(&player->skill_events());
    }
    // Every new game hands the player the simple sword; a stronger one already held stays.
    try {
        auto sword = std::make_shared<Weapon>();
        sword->configure("simple_sword");
        add_item(sword);
    } catch (const std::string&) {
        // Data without the simple sword: the player fights bare-handed (factor 1).
    }
    apply_profile();
}

void Game::apply_profile() {
    if (User* player = user()) feedback().add_listener(&player->skill_events());
    set_difficulty(difficulty_);
    level_ups::bind_perks(*this);
    recompute_bonuses();
    if (User* player = user()) exp_change_effect().set_value(player->hero_exp());
    initialised_ = true;
}

void Game::recompute_bonuses() {
    // From zero: every perk's levels 0 to its level, then every trophy's, then the
    // bought global-shop items.
    state_->bonuses = GameBonuses{};
    User* player = user();
    if (!player) return;
    for (const auto& perk : player->perks()) perk->apply_bonuses();
    player->trophies().apply_bonuses(*this);
    player->global_shop_items().set_game(this);
    player->global_shop_items().apply_bonuses(*this);
}

void Game::copy_exp_tables() {
    User* player = user();
    if (!player) return;
    player->hero_exp_levels() = make_exp_levels(false);
    player->tamsel_exp_levels() = make_exp_levels(true);
}

void Game::add_seen_location(const std::string& location) {
    if (User* player = user()) player->add_seen_location(location);
}

int Game::hero_exp() const {
    const User* player = user();
    return player ? player->hero_exp() : 0;
}

int Game::hero_level() const {
    const User* player = user();
    return player ? player->hero_level() : 0;
}

int Game::tamsel_level() const {
    const User* player = user();
    return player ? player->tamsel_level() : 0;
}

namespace {

// The amount and its bonus share, the share rounded half up and cut towards zero.
int with_bonus(int amount, float bonus) { return amount + static_cast<int>(bonus * static_cast<float>(amount) + 0.5f); }

}  // namespace

void Game::add_hero_exp(int amount) {
    if (name_ != kAdventureGame) return;
    if (User* player = user()) player->add_hero_exp(with_bonus(amount, state_->bonuses.exp_hero));
}

void Game::add_tamsel_exp(int amount) {
    if (name_ != kAdventureGame) return;
    if (User* player = user()) player->add_tamsel_exp(with_bonus(amount, state_->bonuses.exp_helper));
}

float Game::skill(const std::string& name) const {
    User* player = user();
    return player ? player->skills().value(name) : 1.0f;
}

int Game::skill_level(const std::string& name) const {
    User* player = user();
    return player ? player->skills().level(name) : 0;
}

std::string Game::weapon_name() const {
    const User* player = user();
    return player && player->weapon() ? player->weapon()->name() : std::string();
}

float Game::weapon_attack_factor() const {
    const User* player = user();
    const Weapon* weapon = player ? player->weapon().get() : nullptr;
    return weapon ? weapon->attack() : 1.0f;
}

void Game::choose_weapon(const std::shared_ptr<Weapon>& weapon) {
    User* player = user();
    if (!player || !weapon) return;
    const Weapon* current = player->weapon().get();
    if (current && weapon->attack() <= current->attack()) return;
    player->set_weapon(weapon);
    show_weapon_cursor(weapon->cursor());
}

namespace {

GameSession* farm_session(fw_game::logic::BaseGameSession* session) { return dynamic_cast<GameSession*>(session); }

}  // namespace

void Game::save_session() {
    if (GameSession* session = farm_session(session_)) session->save();
}

fw_game::NamedProperties* Game::user_properties() {
    User* player = user();
    return player ? &player->properties() : nullptr;
}

void Game::add_auto_bouquet_items(const std::string& location, int items) {
    User* player = user();
    if (!player || items <= 0) return;
    if (const auto& level = player->auto_bouquet_level(location)) level->inc(static_cast<std::uint32_t>(items));
}

PointI Game::mouse_position() const {
    GameSession* session = farm_session(session_);
    App* app = session ? session->app() : nullptr;
    Fw::WidgetManager* widgets = app ? app->GetWidgetManager() : nullptr;
    return widgets ? PointI(widgets->mLastMouseX, widgets->mLastMouseY) : PointI();
}

void Game::pop_top_screen() {
    GameSession* session = farm_session(session_);
    if (screens::ScreenSystem* screens = session ? session->screen_system() : nullptr) screens->pop();
}

}  // namespace kolta::verdane

#include "verdane/game/state/game_vegetation_host.h"

#include <utility>
#include <vector>

#include "kolta/fw/sound_facade.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/rain.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

GameVegetationHost::GameVegetationHost(GameSource running) : running_(std::move(running)) {}

GameVegetationHost::~GameVegetationHost() { uninstall(); }

void GameVegetationHost::install() {
    if (installed_vegetation_host() == this) return;
    replaced_ = installed_vegetation_host();
    set_vegetation_host(this);
    installed_ = true;
}

void GameVegetationHost::uninstall() {
    if (!installed_) return;
    installed_ = false;
    if (installed_vegetation_host() == this) set_vegetation_host(replaced_);
    replaced_ = nullptr;
}

Game* GameVegetationHost::running_game() const { return running_ ? running_() : nullptr; }

Game* GameVegetationHost::game_of(Vegetation& plant) const {
    if (Game* own = plant.game()) return own;
    return running_game();
}

// ---------------------------------------------------------------- events

void GameVegetationHost::vegetation_attacked(Vegetation& plant, float damage) {
    if (Game* game = game_of(plant)) game->feedback().on_attack_vegetation(&plant, damage);
}

void GameVegetationHost::vegetation_killed(Vegetation& plant) {
    if (Game* game = game_of(plant))
        game->feedback().on_vegetation_killed(&plant);
    else
        VegetationHost::vegetation_killed(plant);
}

void GameVegetationHost::vegetation_dried(Vegetation& plant) {
    if (Game* game = game_of(plant))
        game->feedback().on_vegetation_die(&plant);
    else
        VegetationHost::vegetation_dried(plant);
}

void GameVegetationHost::vegetation_want_water(Vegetation& plant) {
    if (Game* game = game_of(plant))
        game->feedback().on_vegetation_hunger(&plant);
    else
        VegetationHost::vegetation_want_water(plant);
}

void GameVegetationHost::vegetation_poured(Vegetation& plant, int pour_kind) {
    // Kind 1 is the player's own pour.
    if (Game* game = game_of(plant)) game->feedback().on_pour(&plant, pour_kind == 1, false);
}

void GameVegetationHost::no_water(Vegetation& plant) {
    if (Game* game = game_of(plant))
        game->feedback().on_no_water(&plant);
    else
        VegetationHost::no_water(plant);
}

void GameVegetationHost::upgrade_on_pour(Vegetation& plant) {
    if (Game* game = game_of(plant)) game->feedback().on_upgrade_on_pour_perk(&plant);
}

void GameVegetationHost::pour_all_on_pour(Vegetation& plant) {
    if (Game* game = game_of(plant)) game->feedback().on_pour_all_on_pour_perk(&plant);
}

void GameVegetationHost::pour_without_water(Vegetation& plant) {
    if (Game* game = game_of(plant)) game->feedback().on_perk_no_water_pour(&plant);
}

void GameVegetationHost::product_appeared(Vegetation& plant, Product& product) {
    if (Game* game = game_of(plant))
        game->feedback().on_product_appear(&plant, product);
    else
        VegetationHost::product_appeared(plant, product);
}

void GameVegetationHost::product_gathered(Vegetation& plant, Product& product, const PointI& p, bool by_helper) {
    if (Game* game = game_of(plant))
        game->feedback().on_gather_product(&plant, product, p, by_helper);
    else
        VegetationHost::product_gathered(plant, product, p, by_helper);
}

void GameVegetationHost::no_room(const PointI& p) {
    if (Game* game = running_game())
        game->feedback().on_no_room(p, *game);
    else
        VegetationHost::no_room(p);
}

// ---------------------------------------------------------------- sounds

int GameVegetationHost::play_sound(const std::string& name, bool loop) {
    const int handle = fw::play_sound(name, loop, true);
    return handle > 0 ? handle : -1;
}

void GameVegetationHost::stop_sound(int handle) {
    if (handle > 0) fw::stop_sound(handle);
}

bool GameVegetationHost::sound_playing(int handle) const { return handle > 0 && fw::is_sound_playing(handle); }

// ---------------------------------------------------------------- the game's answers

float GameVegetationHost::bonus(Game* game, const std::string& name) const {
    return game ? game->bonuses().share(name) : VegetationHost::bonus(game, name);
}

const WeatherCoefficients* GameVegetationHost::weather() const {
    Game* game = running_game();
    return game ? game->weather_coefficients() : nullptr;
}

float GameVegetationHost::weather_hungry(int kind) const {
    const WeatherCoefficients* factors = weather();
    return factors ? factors->hungry_factor(kind) : 1.0f;
}

float GameVegetationHost::weather_product(int kind) const {
    const WeatherCoefficients* factors = weather();
    return factors ? factors->product_factor(kind) : 1.0f;
}

float GameVegetationHost::upgrade_period_factor() const { return current_difficult().pour_count(); }

bool GameVegetationHost::has_mark(Game* game, const std::string& name) const {
    return game ? game->have_mark(name) : VegetationHost::has_mark(game, name);
}

void GameVegetationHost::set_mark(Game* game, const std::string& name) {
    if (game && !name.empty()) game->set_mark(name);
}

void GameVegetationHost::complete_tutorial(Game* game, const std::string& name) {
    if (game) game->compleate_tutorial(name);
}

bool GameVegetationHost::product_storage_full(Game* game) const {
    Farm* farm = game ? game->current_farm() : nullptr;
    return farm ? farm->product_storage().is_full() : VegetationHost::product_storage_full(game);
}

// ---------------------------------------------------------------- the upgrade choice

void GameVegetationHost::choose_upgrade_of(Game* game, Vegetation& plant) {
    Ridge* ridge = plant.ridge();
    if (!ridge || ridge->vegetation().get() != &plant) return;
    pending_ = ridge->vegetation();
}

std::shared_ptr<Vegetation> GameVegetationHost::take_pending_upgrade() {
    // The plant is not owned: one that went with its farm (or its game) is not handed on.
    std::shared_ptr<Vegetation> plant = pending_.lock();
    pending_.reset();
    return plant && plant->upgrade_choice() ? plant : nullptr;
}

}  // namespace kolta::verdane

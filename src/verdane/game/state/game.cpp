// The game object: construction, attachment, the frame, the day, locations with their
// farms and towns, tutorials, challenges and scripts.
#include "verdane/game/state/game.h"

#include <algorithm>
#include <vector>

#include "fw_game/logic/base_game_session.h"
#include "kolta/upward_hooks.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/town.h"
#include "verdane/creatures/helper.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/items/items.h"
#include "verdane/game/state/named_action.h"
#include "verdane/hud/field_control.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/quests/action_handlers.h"
#include "verdane/quests/condition_data.h"
#include "verdane/scripting/script.h"
#include "verdane/scripting/script_host.h"
#include "verdane/shop/change_capacity_rectangle_holder.h"
#include "verdane/shop/shop_item.h"
#include "verdane/shop/shop_item_registry.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

struct Game::Impl {
    FarmParts parts;
    std::shared_ptr<FlyingTextControl> flying_text_control;
    // After the flying texts: the panel goes first and hands them back.
    std::unique_ptr<ItemStatControl> item_stat_control;
    std::map<int, std::function<void(const std::string&)>> custom_handlers;
    int next_custom_handler = 0;
};

namespace {

bool debug_quests() { return fw::settings::config_keys().debug_debug_quests.get(); }

std::string skin_text(const std::string& path, const std::string& name, const std::string& fallback) {
    fw::Skin* skin = fw::common_skin();
    return skin ? skin->string_value(path, name, fallback) : fallback;
}

std::string holder_text(const std::string& path, const std::string& name, const std::string& fallback) {
    if (!fw::property_manager(fw::common_property_manager_id)) return fallback;
    fw::FwPropertyHolder holder(path, fw::common_property_manager_id);
    return holder.value(name, fallback);
}

}  // namespace

namespace {

// The games alive, oldest first: find_shop_item uses the registry of the newest. A game made
// for a moment (the slot list reads each saved slot into one) gives it back, when it goes, to
// the game that plays.
std::vector<Game*>& shop_finder_games() {
    static std::vector<Game*> games;
    return games;
}

void find_shop_items_in(Game* game) {
    if (!game) {
        set_shop_item_finder(nullptr);
        return;
    }
    set_shop_item_finder([game](const std::string& name) { return game->shop_items().find(name); });
}

}  // namespace

void Game::init_members() {
    impl_ = std::make_unique<Impl>();
    holder_ = std::make_shared<GameHolder>(this);
    state_ = std::make_unique<GameState>(this);
    state_->feedback.set_flying_text_sink(
        [](Game& game, std::shared_ptr<fw::StringSpot> spot, std::shared_ptr<Fw::Font> font) {
            game.flying_text_control()->add_text(std::move(spot), std::move(font));
        });
    shop_items_ = std::make_unique<ShopItemRegistry>(this);
    shop_finder_games().push_back(this);
    find_shop_items_in(this);
    level_ups::build_perks_table(*this);
}

Game::Game(const std::string& name) : name_(name) {
    init_members();
    total_money_ = CommonParam::instance().gold_at_start();
    const bool adventure = name_ == kAdventureGame;
    if (adventure) {
        state_->money["location_1"] = CommonParam::instance().gold_at_start();
        channels::information().stream() << "Stats: money " << state_->money["location_1"] << "\n";
        auto_start_location_ = skin_text("root/common/adventure_game", "auto_start_location", "location_1");
    }
    set_current_location("location_1");
    state_->item_creator.register_kinds(holder_);
    state_->quests_info.set_has_new_quest(false);
    if (adventure) {
        enable_town("location_1");
        Farm* farm = current_farm();
        for (const std::string& plant : CommonParam::instance().vegetations_at_start()) {
            auto item = create_item(plant);
            if (!item) continue;
            add_item(item);
            if (auto vegetation = std::dynamic_pointer_cast<Vegetation>(item); vegetation && farm)
                farm->plant_vegetation(vegetation);
        }
        const std::string water = Water().name();
        for (int i = 0; i < CommonParam::instance().water_at_start(); ++i)
            if (auto item = create_item(water)) add_item(item);
    }
    load_combo_set();
    if (debug_quests()) {
        set_mark("debug");
    } else {
        reset_mark("debug");
    }
    set_mark("game_" + name_);
    subscribe_do_action();
    subscribe_actions("custom_action");
    exp_change_effect().set_value(0);
    set_game_global(this);
}

Game::Game() {
    init_members();
    initialised_ = true;
    is_new_game_ = false;
    if (debug_quests()) {
        set_mark("debug");
    } else {
        reset_mark("debug");
    }
    subscribe_actions("properties_quest_custom_action");
    subscribe_do_action();
    subscribe_actions("custom_action");
    set_game_global(this);
}

Game::~Game() {
    auto& games = shop_finder_games();
    const bool newest = !games.empty() && games.back() == this;
    games.erase(std::remove(games.begin(), games.end(), this), games.end());
    if (newest) find_shop_items_in(games.empty() ? nullptr : games.back());
    clear_game_global();
    level_ups::unbind_perks(*this);
    if (session_ && session_->game()) session_->detach_game();
    detach_from_engine();
    state_->action_subscriptions.clear();
    state_->farms.clear();
    state_->towns.clear();
    state_->scripts.clear();
    session_ = nullptr;
    state_.reset();
    utils::clear_condition_data();
}

void Game::subscribe_actions(const std::string& type) {
    state_->action_subscriptions.subscribe(fw_game::logic::ActionType(type), [this](const fw_game::logic::BaseAction& action) {
        on_action_name(static_cast<const NamedAction&>(action).properties.name);
    });
}

void Game::on_action_name(const std::string& name) {
    // A handler may unsubscribe itself or another: walk a copy.
    const auto handlers = impl_->custom_handlers;
    for (const auto& [id, handler] : handlers)
        if (impl_->custom_handlers.count(id)) handler(name);
}

int Game::subscribe_custom_actions(std::function<void(const std::string& name)> handler) {
    const int id = impl_->next_custom_handler++;
    impl_->custom_handlers[id] = std::move(handler);
    return id;
}

void Game::unsubscribe_custom_actions(int id) { impl_->custom_handlers.erase(id); }

void Game::run_actions(const std::list<std::string>& actions) {
    for (const std::string& name : actions) {
        const NamedAction action{fw_game::NamedProperties(name)};
        state_->action_dispatcher.dispatch(action);
    }
}

void Game::set_session(fw_game::logic::BaseGameSession* session) {
    session_ = session;
    attach_profile();
    add_seen_location(current_location());
}

bool Game::update(float dt) {
    if (VDTutorialManager* tutorials = tutorial_manager()) tutorials->update(dt);
    update_delayed_actions(dt);
    update_pending_mini_game();
    update_scripts();
    update_finished_mini_game();
    if (!pending_items_.empty()) {
        const std::string items = std::move(pending_items_);
        pending_items_.clear();
        add_items_action(items, 1, *this);
    }
    return true;
}

void Game::update_scripts() { state_->scripts.update(); }

void Game::next_day() {
    ++day_;
    state_->marks_by_day.apply(*this, day_);
    if (Farm* farm = current_farm()) farm->start_day();
    state_->inventory.start_day();
}

void Game::set_difficulty(int id) {
    reset_mark(difficult_name(difficulty_));
    difficulty_ = id;
    current_difficult().set_current(id);
    copy_exp_tables();
    set_mark(difficult_name(difficulty_));
}

std::string Game::score_table_name() const { return name_ + "_" + difficult_name(difficulty_); }

std::shared_ptr<Farm> Game::farm(const std::string& location) {
    ProfileBlock profile("Game::farm(const std::string& location)");
    auto& farms = state_->farms;
    auto found = farms.find(location);
    if (found == farms.end()) found = farms.emplace(location, std::make_shared<Farm>(this, location)).first;
    return found->second;
}

bool Game::has_farm(const std::string& location) const { return state_ && state_->farms.count(location) != 0; }

std::shared_ptr<Farm> Game::current_farm_ptr() {
    ProfileBlock profile("Game::current_farm()");
    return farm(current_location());
}

Farm* Game::current_farm() { return current_farm_ptr().get(); }

namespace {

Game::TownFactory& town_factory() {
    static Game::TownFactory factory;
    return factory;
}

[[maybe_unused]] const bool town_noted = note_upward_hook("towns", [] { return bool(town_factory()); });

}  // namespace

void Game::set_town_factory(TownFactory factory) { town_factory() = std::move(factory); }

std::shared_ptr<SimpleTown> Game::new_town(const std::string& location) {
    std::shared_ptr<SimpleTown> made = town_factory() ? town_factory()(this, location) : nullptr;
    return made ? made : std::make_shared<SimpleTown>(this, location);
}

std::shared_ptr<SimpleTown> Game::town(const std::string& location) {
    auto& towns = state_->towns;
    auto found = towns.find(location);
    if (found == towns.end()) found = towns.emplace(location, new_town(location)).first;
    return found->second;
}

std::shared_ptr<SimpleTown> Game::current_town() { return town(current_location()); }

bool Game::have_farm(const std::string& location) const { return state_->farms.count(location) != 0; }
bool Game::have_town(const std::string& location) const { return state_->towns.count(location) != 0; }

void Game::set_farm(const std::string& location, std::shared_ptr<Farm> farm) { state_->farms[location] = std::move(farm); }

const std::string& Game::current_location() const { return state_->place.location; }

void Game::set_current_location(const std::string& name) {
    PlaceRecord& place = state_->place;
    if (name != place.location) {
        location_changed_ = true;
        add_seen_location(name);
    }
    place.location = name;
    place.on_farm = place.in_town = place.in_shop = false;
    state_->money.emplace(name, 0);
    apply_location_settings();
}

void Game::apply_location_settings() {
    // The design-mode editor offers the rectangles of the farm the game is on, also after
    // a saved game is read.
    RidgeRectangleHolder::set_current_location(current_location());
    ObstacleRectanglePropertyHolder::set_current_location(current_location());
    ChangeCapacityRectanglePropertyHolder::set_current_location(current_location());
    Water::update_water_price(current_location());
    state_->item_creator.set_location(current_location());
}

std::shared_ptr<Farm> Game::enter_farm() {
    state_->place.on_farm = true;
    auto farm = current_farm_ptr();
    if (helper_) helper_->enter_farm(farm.get());
    return farm;
}

std::shared_ptr<SimpleTown> Game::enter_town() {
    state_->place.in_town = true;
    return current_town();
}

void Game::leave_farm() {
    state_->place.on_farm = false;
    if (helper_) helper_->leave_farm();
}

void Game::leave_town() { state_->place.in_town = false; }

void Game::enable_town(const std::string& location) {
    state_->enabled_towns.insert(location);
    town_opened_ = true;
    add_seen_location(location);
}

void Game::disable_town(const std::string& location) {
    state_->enabled_towns.erase(location);
    if (location == current_location() && state_->place.in_town) {
        state_->place.in_town = false;
        pop_top_screen();
    }
}

bool Game::town_enabled(const std::string& location) const { return state_->enabled_towns.count(location) != 0; }
void Game::enable_farm(const std::string& location) { state_->enabled_farms.insert(location); }
void Game::disable_farm(const std::string& location) { state_->enabled_farms.erase(location); }
bool Game::farm_enabled(const std::string& location) const { return state_->enabled_farms.count(location) != 0; }

void Game::start_tutorial(const std::string& name, const PointI& point) {
    if (name.empty() || have_tutorial_key(name)) return;
    set_tutorial_key(name);
    VDTutorialManager* tutorials = tutorial_manager();
    if (!tutorials) return;
    tutorials->queue_tutorial(name, {});
    tutorials->set_tutorial_position(kTutorialsRoot + name, point);
}

void Game::force_start_tutorial(const std::string& name) {
    reset_tutorial_key(name);
    start_tutorial(name);
}

void Game::compleate_tutorial(const std::string& name) {
    VDTutorialManager* tutorials = tutorial_manager();
    if (!tutorials || !tutorials->dialog_running()) return;
    const auto& current = tutorials->dialog_manager()->current_dialog();
    if (current && current->path == kTutorialsRoot + name) tutorials->request_completion();
}

void Game::complete_current_tutorial() {
    VDTutorialManager* tutorials = tutorial_manager();
    if (tutorials && tutorials->dialog_running()) tutorials->request_completion();
}

void Game::set_tutorial_key(const std::string& key) { state_->tutorial_keys.insert(key); }
void Game::reset_tutorial_key(const std::string& key) { state_->tutorial_keys.erase(key); }
bool Game::have_tutorial_key(const std::string& key) const { return state_->tutorial_keys.count(key) != 0; }

bool Game::tutorial_active() const {
    VDTutorialManager* tutorials = const_cast<Game*>(this)->tutorial_manager();
    return tutorials && tutorials->is_game_paused();
}

VDTutorialManager* Game::tutorial_manager() { return &state_->tutorial_manager; }

void Game::start_champing(const std::string& name) {
    if (name.empty()) return;
    champing_name_ = name;
    auto_start_location_ = holder_text("root/champings/" + name, "auto_start_location", "location_1");
    const std::string opened = holder_text("root/champings/" + name, "opened_location", "location_1");
    state_->enabled_towns.insert(opened);
    town_opened_ = true;
    add_seen_location(opened);
}

void Game::set_champing_name(const std::string& name) {
    if (name.empty()) return;
    champing_name_ = name;
}

void Game::start_script_func(const std::string& function) {
    state_->scripts.start(function);
}

void Game::stop_all_scripts() { state_->scripts.clear(); }

GameFeedback& Game::feedback() { return state_->feedback; }

ChangeValueEffect& Game::exp_change_effect() { return state_->exp_effect; }
ChangeValueEffect& Game::money_change_effect() { return state_->money_effect; }
void Game::set_exp_display(int value) { state_->exp_effect.set_value(value); }
void Game::show_exp_change(int value, const PointI& from) { state_->exp_effect.show_change(value, true, from); }
void Game::set_money_display(int value) { state_->money_effect.set_value(value); }
void Game::show_money_change(int value, const PointI& from) { state_->money_effect.show_change(value, true, from); }

Game::GameBonuses Game::bonuses() const { return state_->bonuses; }

ItemCreator& Game::item_creator() { return state_->item_creator; }
QuestsInfo& Game::quests_info() { return state_->quests_info; }
fw_game::logic::ActionDispatcher& Game::action_dispatcher() { return state_->action_dispatcher; }
fw_game::logic::ActionSubscriptions& Game::action_subscriptions() { return state_->action_subscriptions; }

const WeatherCoefficients* Game::weather_coefficients() const { return &state_->weather_factors; }

BonusFactory& Game::bonus_factory() { return state_->bonus_kinds; }

FarmParts& Game::farm_parts() { return impl_->parts; }

std::shared_ptr<FlyingTextControl> Game::flying_text_control() {
    if (!impl_->flying_text_control) impl_->flying_text_control = std::make_shared<FlyingTextControl>(this);
    return impl_->flying_text_control;
}

ItemStatControl* Game::item_stat_control() {
    // The panel is built from the layout databases; a game run without them has none.
    if (!impl_->item_stat_control && fw::property_manager(fw::lang_property_manager_id) &&
        fw::property_manager(fw::common_property_manager_id))
        impl_->item_stat_control = std::make_unique<ItemStatControl>(this);
    return impl_->item_stat_control.get();
}

std::shared_ptr<InventoryItem> Game::create_item(const std::string& name) { return state_->item_creator.create_item(name); }

void Game::register_item(std::shared_ptr<InventoryItem> item) { state_->item_creator.register_item(item); }

}  // namespace kolta::verdane

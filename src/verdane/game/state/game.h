#pragma once
// One running game of a player: the campaign ("adventure") or a challenge ("champing").
// Everything the farm game does while it runs goes through it: the farms and towns of
// the locations (made on first use), the money per location, the marks, the inventories,
// the tutorials, the action bus, the running scripts and the game events hub. Its bulk
// lives in GameState; its saved form is write_game and read_game (game_record.h).
//
// The farm, its plants, bugs and companion see the game through the virtual operations
// below, which tests replace with fakes. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "verdane/farm/farm_types.h"
#include "verdane/game/progress/game_bonuses.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io
namespace kolta::fw_game {
class NamedProperties;
}
namespace kolta::fw::properties_quests {
class PropertiesBaseQuest;
}
namespace kolta::fw_game::logic {
class ActionDispatcher;
class ActionSubscriptions;
struct BaseAction;
class BaseGameSession;
}  // namespace kolta::fw_game::logic

namespace kolta::verdane {

class BonusFactory;
enum class GameRead;
class ChangeValueEffect;
class CursorManager;
class Farm;
class FarmParts;
class FlyingTextControl;
class GameFeedback;
class GameHolder;
class GameState;
class Helper;
class InventoryItem;
class InventoryManager;
class ItemCreator;
class Weapon;
class ItemStatControl;
class QuestsInfo;
class Ridge;
class ShopItemRegistry;
class SimpleTown;
class User;
class VDTutorialManager;
class WeatherCoefficients;

// One step of the combo table: the factor of an attack after that many successive hits.
struct Combo {
    int comobos_count = 0;
    float damage = 1.0f;
    bool operator==(const Combo&) const = default;
};
// Sorted by comobos_count; equal counts keep their configuration order.
using ComboTable = std::vector<Combo>;

// The game names.
inline constexpr const char* kAdventureGame = "adventure";
inline constexpr const char* kChampingGame = "champing";

class Game {
public:
    using GameBonuses = verdane::GameBonuses;

    // A new game of that name: money, the first location, and for the campaign its town,
    // farm, starting plants and water.
    explicit Game(const std::string& name);
    // An empty game that read_game fills.
    Game();
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Attaches the game to its session; the first time, a new game gets its starting
    // sword and the profile's perks and bonuses.
    void set_session(fw_game::logic::BaseGameSession* session);
    fw_game::logic::BaseGameSession* session() const { return session_; }
    // The session's player profile; null without a session or user.
    User* user() const;
    void apply_profile();
    void recompute_bonuses();
    // One frame: tutorials, delayed actions, scripts, pending items. The result is unused.
    bool update(float dt);
    void next_day();
    void set_difficulty(int id);
    // The game's name, "_" and the difficulty's name: "adventure_casual".
    std::string score_table_name() const;

    const std::string& name() const { return name_; }
    int total_money() const { return total_money_; }
    int day() const { return day_; }
    GameHolder& holder() const { return *holder_; }
    const std::shared_ptr<GameHolder>& holder_ptr() const { return holder_; }
    GameState& state() const { return *state_; }
    void set_helper(std::shared_ptr<Helper> helper) { helper_ = std::move(helper); }
    const std::shared_ptr<Helper>& helper_ptr() const { return helper_; }
    ItemCreator& item_creator();
    // The shop's items by name; the game plugs it into find_shop_item while it lives.
    ShopItemRegistry& shop_items() { return *shop_items_; }
    // The ridge the player chose for planting in the shop; null when none.
    void set_planting_ridge(std::shared_ptr<Ridge> ridge) { planting_ridge_ = ridge; }
    std::shared_ptr<Ridge> planting_ridge() const { return planting_ridge_.lock(); }
    QuestsInfo& quests_info();
    fw_game::logic::ActionDispatcher& action_dispatcher();
    // False while the game ends: its state (the dispatcher with it) is going or gone, and
    // what the state kept (a tutorial's dialog screen) must not reach back into it.
    bool has_state() const { return state_ != nullptr; }
    fw_game::logic::ActionSubscriptions& action_subscriptions();

    // Locations, farms and towns: a farm or town is built by its first use.
    std::shared_ptr<Farm> farm(const std::string& location);
    // Whether the location's farm was built already (farm builds it on first use).
    bool has_farm(const std::string& location) const;
    std::shared_ptr<Farm> current_farm_ptr();
    std::shared_ptr<SimpleTown> town(const std::string& location);
    std::shared_ptr<SimpleTown> current_town();
    bool have_farm(const std::string& location) const;
    bool have_town(const std::string& location) const;
    void set_farm(const std::string& location, std::shared_ptr<Farm> farm);
    const std::string& current_location() const;
    void set_current_location(const std::string& name);
    std::shared_ptr<Farm> enter_farm();
    std::shared_ptr<SimpleTown> enter_town();
    void leave_farm();
    void leave_town();
    void enable_town(const std::string& location);
    void disable_town(const std::string& location);
    bool town_enabled(const std::string& location) const;
    void enable_farm(const std::string& location);
    void disable_farm(const std::string& location);
    bool farm_enabled(const std::string& location) const;
    const std::string& auto_start_location() const { return auto_start_location_; }
    void set_auto_start_location(const std::string& location) { auto_start_location_ = location; }

    // Tutorials, challenges and scripts.
    // Queues the tutorial on the top screen once (its key set) and keeps the point under
    // "root/tutorials/" + name for the spots that aim at it.
    void start_tutorial(const std::string& name, const PointI& point = {0, 0});
    // Forgets the key first, so the tutorial shows again.
    void force_start_tutorial(const std::string& name);
    // Completes the step of the named tutorial only while its dialog runs on the top screen.
    void compleate_tutorial(const std::string& name);
    // Completes the step of whatever tutorial dialog runs on the top screen.
    void complete_current_tutorial();
    void set_tutorial_key(const std::string& key);
    void reset_tutorial_key(const std::string& key);
    bool have_tutorial_key(const std::string& key) const;
    void start_champing(const std::string& name);
    void set_champing_name(const std::string& name);
    void start_script_func(const std::string& function);
    void stop_all_scripts();

    // Money of the current location (0 and no entry made when it has none).
    int money_at(const std::string& location) const;
    void set_money(int value);
    // Never below 0; positive amounts also count into the total.
    void add_money_at(int amount, const std::string& location);

    void set_mark(const std::string& name);
    void reset_mark(const std::string& name);
    bool have_mark(const std::string& name) const;

    // The farm item's farm manager (null when that farm does not exist yet), else the
    // game-wide one.
    InventoryManager* inventory_manager_at(const InventoryItem& item, const std::string& location);
    int remove_items(const InventoryItem& item, int count);
    int remove_items_at(const InventoryItem& item, int count, const std::string& location);
    void enable_bug_item(const std::string& name, int count);
    void reset_bug_item(const std::string& name);
    bool bug_item_wanted(const std::string& name) const;
    int bug_items_left(const std::string& name) const;
    int bug_items_total(const std::string& name) const;
    int water_count();
    bool full_storage();
    // -1 unless the current location has a farm and a town; "money" is the money.
    int items_count(const std::string& name);

    void add_tamsel_exp(int amount);
    int hero_level() const;

    // The combo table of "root/combo_set", followed live.
    void load_combo_set();
    void load_combos(int count);
    const ComboTable& combos() const;
    float time_to_tamsel_fire() const;
    float time_to_gather_magic() const;
    float gather_magic_timer() const { return gather_magic_timer_; }
    void add_gather_magic_timer(float dt) { gather_magic_timer_ += dt; }
    void reset_gather_magic_timer() { gather_magic_timer_ = 0.0f; }
    float tamsel_fire_timer() const { return tamsel_fire_timer_; }
    void add_tamsel_fire_timer(float dt) { tamsel_fire_timer_ += dt; }
    void reset_tamsel_fire_timer() { tamsel_fire_timer_ = 0.0f; }
    // Dispatched on the game's bus as an action of the type once the delay has run out.
    void queue_delayed_action(const fw_game::NamedProperties& record, float delay, const std::string& type, int tag);
    // The same for an owner's record; a quest's record is posted with its quest as a quest
    // action and dropped when the quest is gone by then. Entries due in one update run in
    // queue order; what they queue waits for a later update.
    void add_delayed_action(const fw_game::NamedProperties& record, float delay, const std::string& type,
                            const std::weak_ptr<fw::properties_quests::PropertiesBaseQuest>& quest = {});
    // The game's executor of "custom_action" records, subscribed on the game's bus: runs the
    // handler of the record's kind with the values of its keys. Other types, unknown kinds
    // and records missing a required key are passed over silently; a handler's failure is
    // logged and the game goes on.
    void do_action(const fw_game::logic::BaseAction& action);

    // What town() builds for a location; a plain SimpleTown until a town class registers.
    using TownFactory = std::function<std::shared_ptr<SimpleTown>(Game* game, const std::string& location)>;
    static void set_town_factory(TownFactory factory);
    // A town of the registered class, not kept by the game.
    std::shared_ptr<SimpleTown> new_town(const std::string& location);

    // The one-shot notices and pointers of the screens.
    bool start_day_requested() const { return start_day_requested_; }
    void set_start_day_requested(bool value) { start_day_requested_ = value; }
    bool town_opened() const { return town_opened_; }
    void set_town_opened(bool value) { town_opened_ = value; }
    bool location_changed() const { return location_changed_; }
    void set_location_changed(bool value) { location_changed_ = value; }
    bool quest_info_changed() const { return quest_info_changed_; }
    void set_quest_info_changed(bool value) { quest_info_changed_ = value; }
    bool item_stat_refresh() const { return item_stat_refresh_; }
    void set_item_stat_refresh(bool value) { item_stat_refresh_ = value; }
    bool is_new_game() const { return is_new_game_; }
    void set_is_new_game(bool value) { is_new_game_ = value; }
    bool initialised() const { return initialised_; }
    const std::string& pending_items() const { return pending_items_; }
    void set_pending_items(const std::string& items) { pending_items_ = items; }
    const std::string& pending_mini_game() const { return pending_mini_game_; }
    void set_pending_mini_game(const std::string& name) { pending_mini_game_ = name; }
    const std::string& hidden_object_game() const { return hidden_object_game_; }
    // The plain mini game whose screen is open (or was, when the player left the game from
    // it): a save made meanwhile asks for it again, so that it reopens after a load.
    const std::string& open_mini_game() const { return open_mini_game_; }
    void set_open_mini_game(const std::string& name) { open_mini_game_ = name; }
    // Seconds a plain mini game's skip button has charged while its game was played, kept
    // with the game (and its saves) until the game ends: a screen built again for it, after
    // a load or after the player left it, goes on charging from there. 0 for none.
    float mini_game_skip_charge(const std::string& name) const;
    void set_mini_game_skip_charge(const std::string& name, float seconds);
    void clear_mini_game_skip_charge(const std::string& name) { mini_game_skip_charges_.erase(name); }
    const std::map<std::string, float>& mini_game_skip_charges() const { return mini_game_skip_charges_; }

    // Mini games: a request opens at the next frame the player is in a town or on the
    // global map. A hidden-object game's loading screen attaches the game to the scene
    // engine's actions; "exit_to_vd" puts the engine game away under its name.
    void attach_to_engine();
    bool attached_to_engine() const { return attached_to_engine_; }
    void on_engine_action(const fw_game::logic::BaseAction& action);
    std::shared_ptr<std::list<fw_game::NamedProperties>>& completion_actions() { return completion_actions_; }
    // The player skipped the hidden-object game: its completion is not recorded.
    void set_mini_game_skipped(bool skipped) { mini_game_skipped_ = skipped; }
    bool mini_game_finished() const { return mini_game_finished_; }
    // The change-value texts of experience and of money.
    ChangeValueEffect& exp_change_effect();
    ChangeValueEffect& money_change_effect();
    // The last mouse position the widget manager knows; (0, 0) without a window.
    PointI mouse_position() const;

    // What the farm and its parts ask of the game.
    virtual GameFeedback& feedback();
    // The handler receives the name of every action of the type "custom_action"; the id
    // unsubscribes it.
    virtual int subscribe_custom_actions(std::function<void(const std::string& name)> handler);
    virtual void unsubscribe_custom_actions(int id);
    virtual GameBonuses bonuses() const;
    virtual const ComboTable& combo_table() const { return combos(); }

    // Into the inventory the item belongs to; lowers the wanted count of its name.
    virtual void add_item(std::shared_ptr<InventoryItem> item);
    virtual bool wants_item(const std::string& name) const { return bug_item_wanted(name); }
    // Removes every item marked removed.
    virtual void clean_inventories();
    virtual InventoryManager& inventory_manager(const InventoryItem& item);
    // Runs the named actions in order.
    virtual void run_actions(const std::list<std::string>& actions);

    // Campaign only: the hero's experience grows by the amount and its bonus.
    virtual int hero_exp() const;
    virtual void add_hero_exp(int amount);
    // The experience display: its value, then the change flying from a point.
    virtual void set_exp_display(int value);
    virtual void show_exp_change(int value, const PointI& from);

    virtual int day_number() const { return day_; }
    // A tutorial that holds the game still shows on the top screen.
    virtual bool tutorial_active() const;
    // The centre of the global shop's button while the map of locations is on top; none
    // elsewhere (and until that map exists). The map gives the source while it lives.
    virtual std::optional<PointI> global_shop_point() {
        return global_shop_point_ ? global_shop_point_() : std::nullopt;
    }
    using PointSource = std::function<std::optional<PointI>()>;
    void set_global_shop_point_source(PointSource source) { global_shop_point_ = std::move(source); }
    virtual void close_day_change_tutorial() {}
    virtual VDTutorialManager* tutorial_manager();
    virtual Helper* helper() { return helper_.get(); }
    virtual ItemStatControl* item_stat_control();
    // Made on first use and kept for the game's life; the feedback hub's texts go to it.
    std::shared_ptr<FlyingTextControl> flying_text_control();
    virtual bool low_water() const;
    virtual bool low_storage() const;
    virtual bool storage_full() const;

    // 1.0 when the player has no such skill.
    virtual float skill(const std::string& name) const;
    // The level of a skill; 0 when the player has no such skill.
    virtual int skill_level(const std::string& name) const;
    // The companion's experience level.
    virtual int tamsel_level() const;
    // The difficulty id: 0 casual, 1 hardcore.
    virtual int difficulty() const { return difficulty_; }
    virtual std::string weapon_name() const;
    // The attack of the user's weapon; 1 without one.
    virtual float weapon_attack_factor() const;
    // The offered weapon becomes the user's when the user has none or it is strictly
    // stronger; the attack cursor then follows it.
    virtual void choose_weapon(const std::shared_ptr<Weapon>& weapon);
    // Hands the cursor name of the player's weapon to the application's cursor manager.
    virtual void show_weapon_cursor(const std::string& cursor);
    // The profile and the autosave are written.
    virtual void save_session();

    // Makes the farm's bugs, controls and other parts.
    virtual FarmParts& farm_parts();
    // The money display of the item-statistics panel blinks (a purchase fell short).
    virtual void blink_money() {}
    // The farm of the current location, built on first use.
    virtual Farm* current_farm();
    // The registry of the bonuses gathered products carry.
    virtual BonusFactory& bonus_factory();
    virtual std::string kind_name() const { return name_; }
    // The challenge being played; empty outside one.
    virtual std::string champing_name() const { return champing_name_; }
    virtual const WeatherCoefficients* weather_coefficients() const;

    // Money of the current location and its display.
    virtual int money() const;
    virtual void add_money(int amount);
    virtual void set_money_display(int value);
    virtual void show_money_change(int value, const PointI& from);
    // The user's named counters ("bouquet_selled"); null without a user.
    virtual fw_game::NamedProperties* user_properties();
    // Adds sold bouquet items to the user's automatic-bouquet level of a location.
    virtual void add_auto_bouquet_items(const std::string& location, int items);
    // A new item of the kind named so, null for a name the catalogue does not know.
    virtual std::shared_ptr<InventoryItem> create_item(const std::string& name);
    // Keeps the item as the prototype of its name, of which create_item makes clones (an
    // inventory read from a saved game hands in the first item of each name).
    virtual void register_item(std::shared_ptr<InventoryItem> item);

private:
    friend void write_game(io::OStream& s, Game& game);
    friend void read_game(io::IStream& s, Game& game, GameRead use);

    void init_members();
    void subscribe_actions(const std::string& type);
    void subscribe_do_action();
    void on_action_name(const std::string& name);
    void update_delayed_actions(float dt);
    void update_pending_mini_game();
    void update_finished_mini_game();
    void detach_from_engine();
    void update_scripts();
    void apply_location_settings();
    void register_quest_item(const std::string& name);
    void add_seen_location(const std::string& location);
    // What set_session and the reader take from the player's profile.
    void attach_profile();
    void copy_exp_tables();
    void pop_top_screen();

    struct Impl;
    std::unique_ptr<Impl> impl_;

    fw_game::logic::BaseGameSession* session_ = nullptr;
    PointSource global_shop_point_;
    std::string name_;
    std::int32_t total_money_ = 0;
    std::int32_t counter_a_ = 0;
    std::int32_t counter_b_ = 0;
    std::int32_t day_ = 0;
    bool reserved_flag_ = false;
    bool start_day_requested_ = false;
    std::int32_t difficulty_ = 0;
    std::string pending_items_;
    bool spare_flag_a_ = false;
    bool town_opened_ = false;
    bool location_changed_ = true;
    bool spare_flag_b_ = false;
    bool quest_info_changed_ = false;
    std::string note_;
    std::shared_ptr<Helper> helper_;
    std::shared_ptr<GameHolder> holder_;
    std::string champing_name_;
    bool item_stat_refresh_ = false;
    bool initialised_ = false;
    bool is_new_game_ = true;
    std::string auto_start_location_;
    std::string pending_mini_game_;
    std::string hidden_object_game_;
    std::string open_mini_game_;
    std::map<std::string, float> mini_game_skip_charges_;
    bool mini_game_finished_ = false;
    bool mini_game_skipped_ = false;
    std::array<int, 4> engine_handler_ids_{-1, -1, -1, -1};
    bool attached_to_engine_ = false;
    std::shared_ptr<std::list<fw_game::NamedProperties>> completion_actions_;
    float gather_magic_timer_ = 0.0f;
    float tamsel_fire_timer_ = 0.0f;
    std::unique_ptr<GameState> state_;
    std::unique_ptr<ShopItemRegistry> shop_items_;
    std::weak_ptr<Ridge> planting_ridge_;
};

// A scene-engine cursor on the farm's cursors: "normal", "none" and "hand" as the engine
// classes them, other names as "take", "exit", "exit_right_top" or "use"; "text(a, b, c)"
// names the cursor c.
void set_engine_cursor(CursorManager& cursors, const std::string& name);

}  // namespace kolta::verdane

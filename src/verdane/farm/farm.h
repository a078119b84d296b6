#pragma once
// The farm of one location: its ridges and plants, obstacles and decorations, water
// tank, product storage and well, the bugs and the boss on the field, prizes and dropped
// items, the weather with its rain, and the clock of the farm day. The game screen
// drives it every frame and passes it the player's mouse; it fires the game's events
// and changes the game's state. Main thread only.
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "verdane/creatures/bug_arriver.h"
#include "verdane/creatures/way_map.h"
#include "verdane/farm/farm_types.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/controllers.h"
#include "verdane/shop/storages.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {
class Control;
class FwPropertyHolder;
class WebStatistics;
namespace xml {
class Node;
}
}  // namespace kolta::fw

namespace kolta::verdane {

class BossBug;
class Bouquet;
class Bug;
class Decoration;
class DroppedItem;
class EffectsObject;
class FieldControl;
class Game;
class NightControl;
class Obstacle;
class ObstacleRectanglePropertyHolder;
class Rain;
class Ridge;
class Vegetation;
class WhetherTimeControl;
class FlyingProduct;
using DropEntry = std::pair<std::string, float>;

class Farm {
public:
    // Sums of the decoration bonuses over every bought level.
    struct Bonuses {
        float hungry_multipler = 0.0f;
        float life_veg_per_add = 0.0f;
        float veg_produce_per_add = 0.0f;
        float veg_upgrade_speed_per_add = 0.0f;
        float bug_speed_per_take = 0.0f;
        float helper_speed_per_add = 0.0f;
        float helper_sp_attack_per_add = 0.0f;
        // The sum of that name; null for names other than the seven.
        float* field(const std::string& name);
    };
    // A static obstacle with the rectangle holder that moves it; the holder's updaters
    // reach the record weakly, so that they do nothing once the list was rebuilt.
    struct ObstacleData {
        std::shared_ptr<Obstacle> obstacle;
        std::shared_ptr<ObstacleRectanglePropertyHolder> properties;
    };
    // One prize set: its prize names (";"-separated) and its weight.
    struct PrizeSetData {
        std::string prizes;
        float prize_k = 1.0f;
        std::shared_ptr<fw::FwPropertyHolder> properties;
    };
    // A fixed bouquet: the items it asks for, in place order.
    struct BouquetData {
        std::vector<std::string> items;
        std::shared_ptr<fw::FwPropertyHolder> properties;
    };
    // A set of random bouquets, used from its day on: weights of products and of sizes
    // (entry j - 1 weighs a bouquet of j items).
    struct RandomBouqetData {
        std::vector<std::pair<std::string, float>> product_weights;
        std::vector<float> size_weights;
        std::int32_t day = 0;
        std::shared_ptr<fw::FwPropertyHolder> size_properties;
        std::shared_ptr<fw::FwPropertyHolder> properties;
    };
    struct Impl;

    using RidgeList = std::list<std::shared_ptr<Ridge>>;
    using ItemMap = std::map<std::int32_t, std::shared_ptr<FieldItem>>;
    using PrizeMap = std::map<std::int32_t, std::shared_ptr<DroppedItem>>;

    // Built for a location from its configuration.
    Farm(Game* game, const std::string& location);
    // Empty, before a saved farm is read into it.
    explicit Farm(Game* game);
    ~Farm();
    Farm(const Farm&) = delete;
    Farm& operator=(const Farm&) = delete;

    // Where "start_day" and "end_day" go (null: the process's statistics).
    void set_statistics(fw::WebStatistics* statistics) { statistics_ = statistics; }

    // The day.
    void update(float dt);
    void update_day(float dt);
    void start_new_day();
    void begin_day();
    // Readies the next day unless begin_day already ran since the last day started (the
    // game screen runs it when a day ends): each day adds the length increment once. A
    // new farm and a farm read from a saved game are not ready, so they run it.
    void prepare_day();
    bool day_prepared() const { return day_prepared_; }
    // A day was played since the town last sent the player to the bouquets or the shop.
    bool day_played() const { return day_played_; }
    void set_day_played(bool played) { day_played_ = played; }
    void start_day();
    void refresh_plant_effects();
    void on_custom_action(const std::string& name);

    // The screen, the weather and the rain.
    void update_weather(fw::Control* parent);
    void update_rain(float dt);
    bool is_raining() const;

    // The player's mouse.
    void on_click(const PointI& p);
    int cursor_kind(const PointI& p);
    void on_mouse_move(const PointI& p);
    void on_context_press();
    void water_effect_to(const PointI& target);
    void water_effect_from(const PointI& source);
    bool give_water_to_plants(int amount);
    static std::shared_ptr<InventoryItem> first_water_item(InventoryManager& manager);
    void gather_prize(std::int32_t id);
    void gather_dropped_bug_item(std::int32_t id);

    // Bugs.
    std::shared_ptr<Bug> add_bug(const std::string& name, const PointI& p);
    void set_boss_bug(const std::string& name);
    float bug_attack_strength(const Bug& bug) const;
    float boss_attack_strength(const BossBug& boss) const;
    float bug_stun_time(bool helper) const;
    void load_common_properties();
    void drop_quest_items(const std::list<std::string>& names, const PointI& p);
    static bool random_free_point(const WayMap& grid, const PointI& centre, int size, int radius,
                                  WayMap::NodeIndex& cell);
    void drop_bug_items(const std::vector<DropEntry>& entries, const PointI& p);
    void drop_prize(float prize_factor, const PointI& p, bool extra);

    // Ridges, plants, obstacles, decorations.
    void add_ridge(std::shared_ptr<Ridge> ridge);
    void install_ridge(const std::shared_ptr<Ridge>& ridge);
    void install_ridges();
    void buy_ridge(const std::shared_ptr<Ridge>& ridge);
    void set_ridges(int installed, int for_sale);
    bool plant_vegetation(std::shared_ptr<Vegetation> plant);
    bool has_empty_ridge();
    bool has_free_or_gone_ridge() const;
    int planted_ridges_count() const;
    bool has_hungry_plant() const;
    bool has_gatherable_products() const;
    bool plants_block(const void* object) const;
    // Waters every planted ridge's plant (pour kind 0).
    void pour_all(int by_helper, int no_chain);
    void new_product_all();
    int quality() const;
    int update_max_quality();
    bool fully_upgraded() const;
    void recompute_bonuses();
    int decoration_level(const std::string& name) const;
    void set_decoration_level(const std::string& name, int level);
    std::shared_ptr<Obstacle> make_obstacle(const fw::xml::Node& node, const std::string& location) const;
    bool remove_obstacle(const std::string& name);
    void place_obstacle(const std::string& name, const PointI& p);
    void enable_buy_vegetation(const std::string& name);
    void disable_buy_vegetation(const std::string& name);
    void clear_buy_vegetation_set();

    // Set-up.
    void setup_location(const std::string& location);
    void load_timing(const std::string& location);
    void load_decorations();
    void set_decorations_count(int n);
    void load_prizes_set();
    void set_prizes_count(int n);
    void load_obstacles();
    void set_obstacles_count(int n);
    void load_dynamic_obstacles();
    void add_dead_anim_disabled_bugs(const std::string& names);
    void remove_dead_anim_disabled_bugs(const std::string& names);

    // Plain accessors.
    InventoryManager& inventory_manager();
    const std::string& location() const { return location_; }
    Game* game() const { return game_; }
    WayMap& way_map() { return way_map_; }
    RidgeList& ridges();
    RidgeList& not_installed_ridges();
    RidgeList& perk_ridges();
    RidgeList& spare_ridges();
    std::list<std::shared_ptr<Bug>>& bugs();
    std::list<std::shared_ptr<Obstacle>>& obstacles();
    PrizeMap& prizes();
    ItemMap& dropped_items();
    std::list<FlyingProduct>& flying_products();
    std::list<std::shared_ptr<EffectsObject>>& effects();
    std::list<std::string>& buy_vegetation_set();
    std::vector<std::shared_ptr<Decoration>>& decorations();
    std::vector<std::shared_ptr<Bouquet>>& bouquets();
    const std::vector<PrizeSetData>& prize_sets() const;
    const std::vector<std::string>& prize_candidates() const;
    const std::map<std::string, std::shared_ptr<Obstacle>>& dynamic_obstacles() const;
    const std::vector<std::shared_ptr<ObstacleData>>& obstacles_data() const;
    std::shared_ptr<Rain> rain() const;
    Bonuses* bonuses();
    BugArriver& bug_arriver() { return bug_arriver_; }
    WaterStorageObj& water_storage() { return water_storage_; }
    WellObj& well() { return well_; }
    ProductStorageObj& product_storage() { return product_storage_; }
    ControllerManager& controllers() { return controllers_; }
    int water_capacity() const { return water_storage_.capacity(); }
    int product_capacity() const { return product_storage_.capacity(); }

    float min_time() const { return min_time_; }
    float max_time() const { return max_time_; }
    float inc_time() const { return inc_time_; }
    float total_time() const { return total_time_; }
    float time_left() const { return time_left_; }
    void set_time_left(float time) { time_left_ = time; }
    void set_total_time(float time) { total_time_ = time; }
    void set_day_timing(float min_time, float max_time, float inc_time);
    float day_time() const { return day_time_; }
    bool day_over() const { return time_left_ == 0.0f; }
    // The debug key: ends the day at the next update, loop or not.
    void force_day_end();
    int weather() const { return weather_; }
    void set_weather(int weather) { weather_ = weather; }
    bool weather_chosen() const { return weather_chosen_; }
    bool day_loop() const { return day_loop_; }
    void set_day_loop(bool loop) { day_loop_ = loop; }
    bool enticing_mode() const { return enticing_mode_; }
    float enticing_radius() const { return enticing_radius_; }
    void set_enticing_mode(bool mode, float radius);

    bool buy_water_enabled() const { return buy_water_enabled_; }
    void set_buy_water_enabled(bool v) { buy_water_enabled_ = v; }
    bool manual_work_enabled() const { return manual_work_enabled_; }
    void set_manual_work_enabled(bool v) { manual_work_enabled_ = v; }
    bool need_to_go_town() const { return need_to_go_town_; }
    void set_need_to_go_town(bool v) { need_to_go_town_ = v; }
    bool sell_prompt_pending() const { return sell_prompt_pending_; }
    void set_sell_prompt_pending(bool v) { sell_prompt_pending_ = v; }
    bool no_producing_flowers_mode() const { return no_producing_flowers_mode_; }
    void set_no_producing_flowers_mode(bool v) { no_producing_flowers_mode_ = v; }
    bool no_want_water_flowers_mode() const { return no_want_water_flowers_mode_; }
    void set_no_want_water_flowers_mode(bool v) { no_want_water_flowers_mode_ = v; }
    bool no_price_bouquets_mode() const { return no_price_bouquets_mode_; }
    void set_no_price_bouquets_mode(bool v) { no_price_bouquets_mode_ = v; }
    bool grab_product_mark_mode() const { return grab_product_mark_mode_; }
    void set_grab_product_mark_mode(bool v) { grab_product_mark_mode_ = v; }
    bool timed_bouquet_checked() const { return timed_bouquet_checked_; }
    void set_timed_bouquet_checked(bool v) { timed_bouquet_checked_ = v; }
    bool disable_grab_product() const { return disable_grab_product_; }
    bool disable_pour_vegetation() const { return disable_pour_vegetation_; }
    void set_disable_grab_product(bool v) { disable_grab_product_ = v; }
    void set_disable_pour_vegetation(bool v) { disable_pour_vegetation_ = v; }
    void set_disable_attack_bug(bool v) { disable_attack_bug_ = v; }
    void set_disable_grab_prize(bool v) { disable_grab_prize_ = v; }
    void set_disable_grab_bug_item(bool v) { disable_grab_bug_item_ = v; }
    int quality_increser() const { return quality_increser_; }
    void set_quality_increse(int v) { quality_increser_ = v; }
    void add_to_quality_increse(int v) { quality_increser_ += v; }
    int max_quality() const { return max_quality_; }
    float bug_speed_factor() const { return bug_speed_factor_; }
    void set_bug_speed_factor(float v) { bug_speed_factor_ = v; }
    int bouquets_sold() const { return bouquets_sold_; }
    int killed_vegetations() const { return killed_vegetations_; }
    // Of those, the plants that dried up (the rest were eaten); counted in this session only,
    // for the day's panel, which compares it at the day's start and end.
    int dried_vegetations() const { return dried_vegetations_; }
    // The plants that dried back to a lesser kind (a tulip to a daisy), counted the same way.
    int dried_back_vegetations() const { return dried_back_vegetations_; }
    void set_bouquets_count(int n) { bouquets_count_ = n; }
    int bouquet_targets_count() const;
    int bouquets_count() const;
    const Bouquet& bouquet(int index) const;
    bool has_bouquet_items() const;
    void add_bouquet(std::shared_ptr<Bouquet> bouquet);
    // Bouquet orders: the fixed bouquets in order, then random ones from the sets of the
    // day, the second half of the fixed list between them.
    void load_bouquet_sets();
    void load_random_bouquet_sets();
    std::set<std::string> products_of(const std::set<std::string>& plants) const;
    std::set<std::string> available_products() const;
    bool make_random_bouquet(int index);
    void refill_bouquet(int index);
    void refill_bouquets();
    // 0, and nothing counted, for a bouquet that stands at no point.
    int sell_bouquet(Bouquet& bouquet, bool refill);
    void clear_bouquets();
    int next_bouquet_set() const { return next_bouquet_set_; }
    void set_next_bouquet_set(int n) { next_bouquet_set_ = n; }
    std::set<std::string>& bouquet_items() { return bouquet_items_; }
    const std::vector<std::shared_ptr<BouquetData>>& bouquet_sets() const;
    const std::list<std::shared_ptr<RandomBouqetData>>& random_bouquet_sets() const;
    void set_days_played(int days) { days_played_ = days; }
    void remove_bouquet(const std::string& control_name);
    std::shared_ptr<BossBug> boss_bug() const { return boss_bug_; }
    bool has_bugs() const;
    int days_played() const { return days_played_; }
    int combo_count() const { return combo_count_; }
    float combo_timer() const { return combo_timer_; }
    float combo_time() const { return combo_time_; }
    bool rain_today() const { return rain_today_; }
    bool rain_started() const { return rain_started_; }
    float rain_start_timer() const { return rain_start_timer_; }
    float rain_timer() const { return rain_timer_; }
    bool bug_hover_seen() const { return bug_hover_seen_; }
    int decorations_count() const { return decorations_count_; }
    const std::string& well_object_name() const { return well_object_name_; }
    const std::string& pail_object_name() const { return pail_object_name_; }
    fw::FwPropertyHolder* weather_properties() const;
    FieldControl* field_control() const { return field_control_.get(); }
    NightControl* night_control() const { return night_control_.get(); }
    WhetherTimeControl* weather_control() const { return weather_control_.get(); }
    void release_field_control();
    bool shop_item_seen(const std::string& name) const;
    void mark_shop_item_seen(const std::string& name);
    bool dead_anim_disabled(const std::string& name) const { return dead_anim_disabled_bugs_.count(name) != 0; }
    bool has_prize(std::int32_t id) const;
    bool has_dropped_item(std::int32_t id) const;
    FieldItem* first_dropped_bug_item() const;
    bool stat_panel_request() const;
    void clear_stat_panel_request();
    const std::set<std::string>& dead_anim_disabled_bugs() const { return dead_anim_disabled_bugs_; }
    void add_flying_product(const FlyingProduct& product);

    // The saved record (farm_record.cpp); the reader fills a farm made empty.
    friend io::OStream& operator<<(io::OStream& s, const Farm& farm);
    friend io::IStream& operator>>(io::IStream& s, Farm& farm);

private:
    void init_members();
    void play_sound(const std::string& name) const;
    void post_statistics(const std::string& text) const;
    int installed_perk_ridges() const;
    void install_perk_ridges();
    void take_off_gone_plants();
    void release_flying_product(const FlyingProduct& product);
    // Walk-grid placement of a dropped thing; false when no free place was found.
    bool place_dropped(const std::shared_ptr<FieldItem>& item, const PointI& p, std::int32_t& id);
    void hit_boss(const PointI& p);
    bool hit_bug(const PointI& p);
    bool click_prize(const PointI& p);
    bool click_dropped_item(const PointI& p);
    float combo_multiplier() const;
    std::shared_ptr<Ridge> make_ridge(const std::string& path);
    void read_ridges(const std::string& path, RidgeList& list, bool installed);
    PointI water_slot_point(bool into_tank);
    void set_fixed_bouquet(BouquetData& data, const std::string& text);
    void set_bouquet_count(int n);
    void set_random_bouquet_count(int n);
    std::shared_ptr<Bouquet> make_bouquet(int index, const std::vector<std::string>& products) const;
    void place_bouquet(int index, std::shared_ptr<Bouquet> bouquet);

    std::set<std::string> bouquet_items_;
    std::unique_ptr<Impl> impl_;
    Game* game_;
    WayMap way_map_;
    InventoryManager inventory_;
    std::string location_;
    float min_time_ = 0.0f;
    float max_time_ = 0.0f;
    float inc_time_ = 0.0f;
    float total_time_ = 10.0f;
    float time_left_ = 10.0f;
    bool force_day_end_ = false;
    // begin_day ran and no day started since; not saved.
    bool day_prepared_ = false;
    bool day_played_ = false;
    bool grab_product_mark_mode_ = false;
    bool disable_grab_product_ = false;
    bool disable_pour_vegetation_ = false;
    bool disable_attack_bug_ = false;
    bool disable_grab_prize_ = false;
    bool disable_grab_bug_item_ = false;
    int days_played_ = 0;
    int reserved_counters_[2] = {0, 0};
    std::shared_ptr<BossBug> boss_bug_;
    int max_quality_ = 0;
    int quality_increser_ = 0;
    BugArriver bug_arriver_;
    ControllerManager controllers_;
    WaterStorageObj water_storage_;
    WellObj well_;
    float combo_timer_ = 3.0f;
    float combo_time_ = 3.0f;
    int combo_count_ = 0;
    ProductStorageObj product_storage_;
    bool day_start_sound_pending_ = false;
    std::unique_ptr<FieldControl> field_control_;
    std::unique_ptr<WhetherTimeControl> weather_control_;
    std::unique_ptr<NightControl> night_control_;
    int bouquets_sold_ = 0;
    int killed_vegetations_ = 0;
    int dried_vegetations_ = 0;
    int dried_back_vegetations_ = 0;
    bool no_price_bouquets_mode_ = false;
    std::string well_object_name_;
    std::string pail_object_name_;
    bool reserved_flag_ = true;
    bool buy_water_enabled_ = true;
    bool manual_work_enabled_ = true;
    bool need_to_go_town_ = false;
    bool sell_prompt_pending_ = false;
    bool day_loop_ = false;
    bool weather_chosen_ = false;
    int weather_ = 0;
    float day_time_ = 0.0f;
    float bug_speed_factor_ = 1.0f;
    int next_bouquet_set_ = 0;
    std::shared_ptr<fw::FwPropertyHolder> bouquet_set_properties_;
    std::shared_ptr<fw::FwPropertyHolder> random_bouquet_properties_;
    std::shared_ptr<fw::FwPropertyHolder> obstacle_properties_;
    bool rain_today_ = false;
    bool rain_started_ = false;
    float hero_stun_time_ = 1.0f;
    float helper_stun_time_ = 1.0f;
    int bouquets_count_ = 4;
    float rain_start_timer_ = 0.0f;
    float rain_timer_ = 0.0f;
    float enticing_radius_ = 100.0f;
    bool timed_bouquet_checked_ = false;
    bool enticing_mode_ = false;
    bool no_producing_flowers_mode_ = false;
    bool no_want_water_flowers_mode_ = false;
    int decorations_count_ = 0;
    bool bug_hover_seen_ = false;
    std::shared_ptr<fw::FwPropertyHolder> bugs_properties_;
    std::set<std::string> dead_anim_disabled_bugs_;
    fw::WebStatistics* statistics_ = nullptr;
    int custom_action_subscription_ = -1;
    bool day_end_posted_ = false;
};

io::OStream& operator<<(io::OStream& s, const Farm& farm);
io::IStream& operator>>(io::IStream& s, Farm& farm);

}  // namespace kolta::verdane

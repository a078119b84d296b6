#include "verdane/farm/farm.h"

#include <cmath>
#include <stdexcept>

#include "kolta/fw/web_statistics.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm_impl.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/state/game.h"
#include "verdane/hud/field_control.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/night_control.h"

namespace kolta::verdane {

float distance(const PointF& a, const PointF& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Farm::Farm(Game* game, const std::string& location)
    : impl_(std::make_unique<Impl>()),
      game_(game),
      inventory_(game),
      location_(location),
      bug_arriver_(this),
      water_storage_(this),
      well_(this),
      product_storage_(this) {
    init_members();
    if (has_property_manager(fw::common_property_manager_id)) {
        impl_->weather_properties =
            std::make_shared<fw::FwPropertyHolder>("root/rain/" + location + "/wheather", fw::common_property_manager_id);
    }
    impl_->rain = std::make_shared<Rain>("root/rain/" + location + "/rain");
    setup_location(location);
    inventory_.reset_kind("product");
    inventory_.reset_kind("bug_item");
    bug_speed_factor_ = 1.0f;
    weather_chosen_ = true;
    weather_ = 0;
    water_storage_.set_level(1);
    product_storage_.set_level(1);
    // The buildings stand on the walk map with their current level from the start, after
    // the configured obstacles, as they do when a saved farm is read.
    product_storage_.load_levels();
    water_storage_.load_levels();
    well_.load_levels();
    if (bugs_properties_) {
        combo_time_ = bugs_properties_->float_value("combo_time", 3.0f, properties::make_value_updater(&combo_time_));
    }
    combo_timer_ = combo_time_;
}

Farm::Farm(Game* game)
    : impl_(std::make_unique<Impl>()),
      game_(game),
      inventory_(game),
      bug_arriver_(this),
      water_storage_(this),
      well_(this),
      product_storage_(this) {
    init_members();
}

void Farm::init_members() {
    if (has_property_manager("bugs")) bugs_properties_ = std::make_shared<fw::FwPropertyHolder>("root/bugs", "bugs");
    if (game_) {
        custom_action_subscription_ =
            game_->subscribe_custom_actions([this](const std::string& name) { on_custom_action(name); });
    }
}

Farm::~Farm() {
    if (game_ && custom_action_subscription_ >= 0) game_->unsubscribe_custom_actions(custom_action_subscription_);
    // A bug may outlive its farm (a reading stream still holds it): it lets go of the grid first.
    for (const auto& bug : impl_->bugs)
        if (bug) bug->detach_farm();
    // The holders' updaters point into the farm: they go before anything else.
    impl_.reset();
    bugs_properties_.reset();
    night_control_.reset();
    weather_control_.reset();
    field_control_.reset();
}

void Farm::play_sound(const std::string& name) const {
    if (game_) game_->farm_parts().play_sound(name);
}

void Farm::post_statistics(const std::string& text) const {
    (statistics_ ? *statistics_ : fw::WebStatistics::instance()).post(text);
}

InventoryManager& Farm::inventory_manager() {
    ProfileBlock scope("Farm::inventory_manager()");
    return inventory_;
}

Farm::RidgeList& Farm::ridges() { return impl_->ridges; }
Farm::RidgeList& Farm::not_installed_ridges() { return impl_->not_installed_ridges; }
Farm::RidgeList& Farm::perk_ridges() { return impl_->perk_ridges; }
Farm::RidgeList& Farm::spare_ridges() { return impl_->spare_ridges; }
std::list<std::shared_ptr<Bug>>& Farm::bugs() { return impl_->bugs; }
std::list<std::shared_ptr<Obstacle>>& Farm::obstacles() { return impl_->obstacles; }
Farm::PrizeMap& Farm::prizes() { return impl_->prizes; }
Farm::ItemMap& Farm::dropped_items() { return impl_->dropped_items; }
std::list<FlyingProduct>& Farm::flying_products() { return impl_->flying_products; }
std::list<std::shared_ptr<EffectsObject>>& Farm::effects() { return impl_->effects; }
std::list<std::string>& Farm::buy_vegetation_set() { return impl_->buy_vegetation_set; }
std::vector<std::shared_ptr<Decoration>>& Farm::decorations() { return impl_->decorations; }
std::vector<std::shared_ptr<Bouquet>>& Farm::bouquets() { return impl_->bouquets; }
const std::vector<Farm::PrizeSetData>& Farm::prize_sets() const { return impl_->prize_sets; }
const std::vector<std::string>& Farm::prize_candidates() const { return impl_->prize_candidates; }
const std::map<std::string, std::shared_ptr<Obstacle>>& Farm::dynamic_obstacles() const {
    return impl_->dynamic_obstacles;
}
const std::vector<std::shared_ptr<Farm::ObstacleData>>& Farm::obstacles_data() const { return impl_->obstacles_data; }
std::shared_ptr<Rain> Farm::rain() const { return impl_->rain; }
Farm::Bonuses* Farm::bonuses() { return impl_->bonuses.get(); }
fw::FwPropertyHolder* Farm::weather_properties() const { return impl_->weather_properties.get(); }

void Farm::set_day_timing(float min_time, float max_time, float inc_time) {
    min_time_ = min_time;
    max_time_ = max_time;
    inc_time_ = inc_time;
}

void Farm::force_day_end() {
    force_day_end_ = true;
    time_left_ = 0.0f;
}

void Farm::set_enticing_mode(bool mode, float radius) {
    enticing_mode_ = mode;
    enticing_radius_ = radius;
}

int Farm::bouquet_targets_count() const {
    return (game_ ? game_->bonuses().extra_bouquets : 0) + bouquets_count_;
}

int Farm::bouquets_count() const { return static_cast<int>(impl_->bouquets.size()); }

const Bouquet& Farm::bouquet(int index) const {
    if (index < 0 || index >= bouquets_count()) throw std::out_of_range("invalid vector<T> subscript");
    return *impl_->bouquets[static_cast<std::size_t>(index)];
}

bool Farm::has_bouquet_items() const {
    for (const auto& b : impl_->bouquets)
        if (b->has_items()) return true;
    return false;
}

void Farm::add_bouquet(std::shared_ptr<Bouquet> bouquet) { impl_->bouquets.push_back(std::move(bouquet)); }

void Farm::remove_bouquet(const std::string& control_name) {
    auto& list = impl_->bouquets;
    std::erase_if(list, [&](const auto& b) { return b->control_name() == control_name; });
}

bool Farm::has_bugs() const { return !impl_->bugs.empty(); }

bool Farm::is_raining() const { return impl_->rain && rain_today_ && impl_->rain->drops_count() > 0; }

void Farm::release_field_control() {
    // The night overlay lives on the field control: it goes first.
    night_control_.reset();
    field_control_.reset();
}

bool Farm::shop_item_seen(const std::string& name) const { return impl_->shop_seen_items.count(name) != 0; }
void Farm::mark_shop_item_seen(const std::string& name) { impl_->shop_seen_items.insert(name); }
bool Farm::has_prize(std::int32_t id) const { return impl_->prizes.count(id) != 0; }
bool Farm::has_dropped_item(std::int32_t id) const { return impl_->dropped_items.count(id) != 0; }

FieldItem* Farm::first_dropped_bug_item() const {
    for (const auto& [id, item] : impl_->dropped_items)
        if (item->kind() == "bug_item") return item.get();
    return nullptr;
}

bool Farm::stat_panel_request() const {
    auto* control = game_ ? game_->item_stat_control() : nullptr;
    return control && control->menu_requested();
}

void Farm::clear_stat_panel_request() {
    if (auto* control = game_ ? game_->item_stat_control() : nullptr) control->clear_menu_request();
}

void Farm::add_flying_product(const FlyingProduct& product) { impl_->flying_products.push_back(product); }

void Farm::add_dead_anim_disabled_bugs(const std::string& names) {
    for (const auto& name : split_semicolon_list(names)) dead_anim_disabled_bugs_.insert(name);
}

void Farm::remove_dead_anim_disabled_bugs(const std::string& names) {
    for (const auto& name : split_semicolon_list(names)) dead_anim_disabled_bugs_.erase(name);
}

}  // namespace kolta::verdane

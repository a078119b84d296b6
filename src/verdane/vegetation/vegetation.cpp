#include "verdane/vegetation/vegetation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/vegetation_a3d_visual_object.h"
#include "verdane/farm/rain.h"
#include "verdane/farm/ridge.h"
#include "verdane/vegetation/area_functions.h"
#include "verdane/vegetation/fly_catcher_vegetation_function.h"
#include "verdane/vegetation/hydro_vegetation_function.h"
#include "verdane/vegetation/producing_functions.h"
#include "verdane/vegetation/vegetation_function_script.h"
#include "verdane/vegetation/vegetation_function.h"
#include "verdane/vegetation/vegetation_host.h"
#include "verdane/vegetation/vegetation_indicators.h"

namespace kolta::verdane {

namespace {

int rounded_int(float v) { return static_cast<int>(v + 0.5f); }

// A plant's death and its cause named in the log by its ridge's point, so that a day can be
// followed from the outside.
void log_death(Ridge* ridge, const char* cause) {
    if (!ridge) return;
    const PointI at = ridge->center_position();
    channels::information().stream() << "Farm: the plant at (" << at.x << ", " << at.y << ") died: it " << cause << "\n";
}

constexpr const char* kBuyPriceKey = "price_buy";

std::string kind_path(const std::string& kind) { return "root/vegetations/" + kind; }

}  // namespace

Vegetation::Vegetation() = default;

Vegetation::Vegetation(const std::string& name) : name_(name) {}

Vegetation::~Vegetation() { stop_sound(); }

Farm* Vegetation::farm() const {
    if (ridge_ && ridge_->farm()) return ridge_->farm();
    return farm_;
}

Game* Vegetation::game() const {
    Farm* f = farm();
    return f ? f->game() : nullptr;
}

void Vegetation::stop_sound() {
    if (sound_ == no_sound) return;
    vegetation_host().stop_sound(sound_);
    sound_ = no_sound;
}

void Vegetation::reset() {
    stop_sound();
    const std::string name = name_;
    Ridge* ridge = ridge_;
    Farm* farm = farm_;
    const bool removed = is_removed();
    // Every field back to its constructed value, the saved-object identity kept.
    renderers_.clear();
    behaviours_.clear();
    products_.clear();
    kept_products_.clear();
    upgrade_targets_.clear();
    previous_form_.reset();
    cached_renderer_.reset();
    cached_state_.clear();
    properties_.reset();
    animations_.clear();
    anim_dims_valid_ = false;
    pour_mask_.reset();
    pour_mask_loaded_ = false;
    image_offset_ = {};
    upgrade_time_min_ = upgrade_time_max_ = 0.0f;
    upgrade_to_vegetation_.clear();
    multi_upgrade_ = false;
    hunger_min_ = 25;
    hunger_max_ = 70;
    base_life_ = 10.0f;
    mark_if_attack_.clear();
    mark_if_product_attack_.clear();
    exp_for_pour_ = 1;
    price_sell_ = 5;
    price_buy_ = kDefaultBuyPrice;
    upgrade_price_ = 20;
    degrade_to_vegetation_.clear();
    products_for_buy_.clear();
    cant_grab_helper_ = true;
    save_products_ = false;
    can_attack_ = can_sell_ = can_buy_upgrade_ = own_folder_ = true;
    quality_ = 0;
    mask_offset_ = {};
    base_height_ = height_ = 300.0f;
    functions_ = "normal; producing";
    update_progress_bar_ = custom_progress_bar_ = always_update_show_ = false;
    folder_ = "data/vegetations_a3d";
    upgrade_time_left_ = upgrade_period_ = -1.0f;
    max_life_ = life_ = 0.0f;
    water_left_ = water_period_ = last_water_period_ = 0.0f;
    wants_water_ = dead_ = dried_ = upgrade_ready_ = upgrade_choice_ = degrade_ready_ = false;
    pending_upgrade_.clear();
    pending_degrade_.clear();
    transition_time_ = 0.0f;
    hover_ = false;
    highlight_ = 0.0f;
    last_pour_kind_ = 0;
    custom_progress_ = 0.0f;
    custom_progress_shown_ = false;
    colour_ = Fw::Color(255, 255, 255, 255);
    state_ = "normal";
    environment_ = EnvironmentEffect{};
    effects_.clear();
    upgrade_progress_.reset();
    progress_bar_.reset();
    want_control_.reset();
    name_ = name;
    ridge_ = ridge;
    farm_ = farm;
    if (removed) mark_removed();
}

void Vegetation::init_kind(const std::string& kind, const std::string& location) {
    reset();
    name_ = kind;
    upgrade_time_left_ = upgrade_period_ = -1.0f;
    configure();
    life_ = max_life_;
    products_.reinit();
    location_ = location;
}

int Vegetation::kind_buy_price(const std::string& kind) {
    if (!fw::property_manager(fw::common_property_manager_id)) return kDefaultBuyPrice;
    fw::FwPropertyHolder properties(kind_path(kind), fw::common_property_manager_id);
    return properties.int_value(kBuyPriceKey, kDefaultBuyPrice);
}

void Vegetation::configure() {
    properties_.reset();
    if (fw::property_manager(fw::common_property_manager_id)) {
        properties_ = std::make_shared<fw::FwPropertyHolder>(kind_path(name_), fw::common_property_manager_id);
        bind_settings();
    }
    multi_upgrade_ = upgrade_targets_.size() > 1;
    if (upgrade_time_left_ == -1.0f) draw_upgrade_period();
}

void Vegetation::bind_settings() {
    auto& p = *properties_;
    using properties::make_value_updater;
    p.point_value("image_offset", {0, 0}, make_value_updater(&image_offset_));
    p.float_value("upgrade_time_min", -1.0f, make_value_updater(&upgrade_time_min_));
    p.float_value("upgrade_time_max", -1.0f, make_value_updater(&upgrade_time_max_));
    p.value("upgrade_to_vegetation", "", make_value_updater(&upgrade_to_vegetation_, [this] {
                upgrade_targets_ = split_semicolon_list(upgrade_to_vegetation_);
                multi_upgrade_ = upgrade_targets_.size() > 1;
            }));
    p.int_value("hunger_min", 25, make_value_updater(&hunger_min_));
    p.int_value("hunger_max", 70, make_value_updater(&hunger_max_));
    p.int_value("life", 10, properties::make_property_value_updater<int>([this](int life) {
                    max_life_ = base_life_ = static_cast<float>(life);
                }));
    p.value("mark_if_attack", "", make_value_updater(&mark_if_attack_));
    p.value("mark_if_product_attack", "", make_value_updater(&mark_if_product_attack_));
    p.int_value("exp_for_pour", 2, make_value_updater(&exp_for_pour_));
    p.int_value("price_sell", 5, make_value_updater(&price_sell_));
    p.int_value(kBuyPriceKey, kDefaultBuyPrice, make_value_updater(&price_buy_));
    p.value("degrade_to_vegetation", "", make_value_updater(&degrade_to_vegetation_));
    p.value("product_after_upgrate", product_after_upgrate_, make_value_updater(&product_after_upgrate_));
    p.bool_value("cant_grab_helper", false, make_value_updater(&cant_grab_helper_));
    p.bool_value("save_products", false, make_value_updater(&save_products_));
    p.bool_value("can_attack", true, make_value_updater(&can_attack_));
    p.int_value("quality", 0, make_value_updater(&quality_));
    p.point_value("mask_offset", {0, 0}, make_value_updater(&mask_offset_));
    p.float_value("height", 300.0f, properties::make_property_value_updater<float>([this](float h) {
                      base_height_ = height_ = h;
                  }));
    p.value("products_for_buy", "", make_value_updater(&products_for_buy_));
    p.dimensions_value("for_pour_dim_add", {0, 80}, make_value_updater(&for_pour_dim_add_));
    p.value("functions", "normal; producing", make_value_updater(&functions_));
    p.bool_value("update_progress_bar", false, make_value_updater(&update_progress_bar_));
    p.bool_value("custom_progress_bar", false, make_value_updater(&custom_progress_bar_));
    p.bool_value("always_update_show", false, make_value_updater(&always_update_show_));
    p.bool_value("can_sell", true, make_value_updater(&can_sell_));
    p.bool_value("can_buy_upgrade", true, make_value_updater(&can_buy_upgrade_));
    p.int_value("upgrade_price", 2 * price_buy_, make_value_updater(&upgrade_price_));
    p.bool_value("own_folder", true, make_value_updater(&own_folder_));
    p.value("folder", "data/vegetations_a3d", make_value_updater(&folder_));
}

void Vegetation::draw_upgrade_period() {
    float base = -1.0f;
    if (upgrade_time_min_ != -1.0f && upgrade_time_max_ != -1.0f) base = random_between(upgrade_time_min_, upgrade_time_max_);
    upgrade_period_ = upgrade_time_left_ = base * vegetation_host().upgrade_period_factor();
}

void Vegetation::create_functions() {
    // A name that is no built-in kind makes a script behaviour when the scripts list it;
    // any other is passed over. The scripts' list is read at the first such name.
    std::optional<std::vector<std::string>> scripted;
    for (const std::string& name : split_semicolon_list(functions_)) {
        if (name == "normal") {
            add_function(std::make_shared<NormalVegetationFunction>(this));
        } else if (name == "producing") {
            add_function(std::make_shared<ProducingVegetationFunction>(this));
        } else if (name == "producing_near_bug") {
            add_function(std::make_shared<ProducingNearBugVegetationFucntion>(this));
        } else if (name == "enticing") {
            add_function(std::make_shared<EnticingVegetationFunction>(this));
        } else if (name == "cover") {
            add_function(std::make_shared<CoverVegetationFunction>(this));
        } else if (name == "shield") {
            add_function(std::make_shared<ShieldVegetationFunction>(this));
        } else if (name == "flycatcher") {
            add_function(std::make_shared<FlyCatcherVegetationFunction>(this));
        } else if (name == "hydro") {
            add_function(std::make_shared<HydroVegetationFunction>(this));
        } else {
            if (!scripted) scripted = script_function_names();
            if (std::find(scripted->begin(), scripted->end(), name) != scripted->end())
                add_function(std::make_shared<VegetationFunctionScript>(name, this));
        }
    }
}

void Vegetation::add_function(std::shared_ptr<VegetationFunction> function) {
    if (function) behaviours_.push_back(std::move(function));
}

std::shared_ptr<InventoryItem> Vegetation::clone() const {
    auto plant = std::make_shared<Vegetation>();
    plant->init_kind(name_, location_);
    plant->create_functions();
    return plant;
}

void Vegetation::set_ridge(Ridge* ridge, const std::string& location) {
    ridge_ = ridge;
    if (ridge && ridge->farm()) {
        location_ = ridge->farm()->location();
    } else if (ridge) {
        location_ = location;
    }
}

void Vegetation::set_farm(Farm* farm) {
    farm_ = farm;
    for (const auto& behaviour : behaviours_) behaviour->set_farm(farm);
}

void Vegetation::run_behaviours(float dt) {
    const auto behaviours = behaviours_;
    for (const auto& behaviour : behaviours) behaviour->update(dt);
    effects_.update(dt);
}

void Vegetation::update(float dt) {
    VegetationHost& host = vegetation_host();
    Game* g = game();
    Farm* f = farm();
    if (host.tutorial_active(g)) return;
    if (transition_time_ > 0.0f) {
        transition_time_ -= dt;
        if (transition_time_ < 0.0f) {
            transition_time_ = 0.0f;
            previous_form_.reset();
        }
    }
    run_behaviours(dt);
    if (water_period_ > 0.0f && wants_water_ && !host.sound_playing(sound_ == no_sound ? -1 : sound_) &&
        water_left_ < 2.0f) {
        const int handle = host.play_sound("data/sounds/die_vegetation", true);
        if (handle >= 0) sound_ = handle;
    }
    const float u = f && f->bonuses() ? f->bonuses()->veg_upgrade_speed_per_add : 0.0f;
    upgrade_time_left_ -= dt * (1.0f + u) + dt * host.bonus(g, "percent_time_upgrade_vegetation_decress");
    if (!hover_ && highlight_ != 0.0f) highlight_ = std::max(0.0f, highlight_ - dt * 0.5f);
    if (upgrade_time_left_ <= 0.0f && upgrade_time_left_ != -1.0f) upgrade_time_left_ = 0.0f;
    update_indicators(dt);
    if (upgrade_time_left_ == 0.0f) {
        if (!multi_upgrade_) {
            pending_upgrade_ = upgrade_to_vegetation_;
            upgrade_ready_ = true;
            const auto names = products_.product_names();
            kept_products_.assign(names.begin(), names.end());
        } else {
            upgrade_choice_ = true;
        }
    }
    if (dried_) {
        host.post_statistics("vegetation_dried&name=" + name_);
        log_death(ridge_, "dried up");
        set_dead(true);
    }
    if (dead_) return;
    if (water_left_ == 0.0f) {
        reset_hunger();
        host.vegetation_poured(*this, last_pour_kind_);
        degrade_ready_ = false;
    }
    if (!(f && f->no_want_water_flowers_mode())) water_left_ -= dt;
    if (water_left_ <= 0.0f) {
        if (degrade_to_vegetation_.empty()) {
            dried_ = true;
            host.vegetation_dried(*this);
        } else {
            pending_degrade_ = degrade_to_vegetation_;
            degraded_for_water_ = true;
            degrade_ready_ = true;
        }
        run_behaviours(dt);
    } else if (!wants_water_ && water_left_ < water_period_ * 0.5f) {
        const auto rain = f ? f->rain() : nullptr;
        if (rain && f->is_raining() && rain->can_pour()) {
            pour(0, false, false);
        } else {
            stop_sound();
            wants_water_ = true;
            host.vegetation_want_water(*this);
            // Named in the log, as the field's clicks are, so that a day can be followed
            // from the outside.
            if (ridge_) {
                const PointI at = ridge_->center_position();
                channels::information().stream() << "Farm: the plant at (" << at.x << ", " << at.y
                                                  << ") wants water\n";
            }
        }
    }
    products_.update(dt);
}

void Vegetation::update_indicators(float dt) {
    if (update_progress_bar_ && upgrade_period_ > 0.0f) {
        if (!upgrade_progress_) upgrade_progress_ = std::make_shared<VegetationUpgradeProgress>(this);
        upgrade_progress_->set_value(1.0f - upgrade_time_left_ / upgrade_period_);
    }
    if (custom_progress_bar_) {
        if (!progress_bar_) progress_bar_ = std::make_shared<VegetationProgressBar>(this);
        progress_bar_->set_value(custom_progress_);
        progress_bar_->set_visibility(custom_progress_shown_ ? 1.0f : 0.0f);
    }
    if (want_control_) want_control_->update(dt);
}

void Vegetation::reset_hunger() {
    wants_water_ = false;
    VegetationHost& host = vegetation_host();
    Game* g = game();
    Farm* f = farm();
    const float s = host.skill(g, "hungry");
    const float w = host.weather_hungry(f ? f->weather() : 0);
    const float h = f && f->bonuses() ? f->bonuses()->hungry_multipler : 0.0f;
    int lo = rounded_int(static_cast<float>(hunger_min_) * s * w);
    int hi = rounded_int(static_cast<float>(hunger_max_) * s * w);
    lo += rounded_int(static_cast<float>(lo) * h);
    hi += rounded_int(static_cast<float>(hi) * h);
    const float r = static_cast<float>(Fw::Rand() % 32767) / 32767.0f;
    float period = static_cast<float>(lo) + r * static_cast<float>(hi - lo);
    period += period * environment_[0];
    water_left_ = water_period_ = last_water_period_ = period;
    stop_sound();
}

float Vegetation::expected_water_period() const {
    VegetationHost& host = vegetation_host();
    Farm* f = farm();
    const float s = host.skill(game(), "hungry");
    const float w = host.weather_hungry(f ? f->weather() : 0);
    const float h = f && f->bonuses() ? f->bonuses()->hungry_multipler : 0.0f;
    const float lo = static_cast<float>(hunger_min_) * s * w * (1.0f + h);
    const float hi = static_cast<float>(hunger_max_) * s * w * (1.0f + h);
    return (lo + hi) / 2.0f * (1.0f + environment_[0]);
}

void Vegetation::restart() {
    VegetationHost& host = vegetation_host();
    Game* g = game();
    Farm* f = farm();
    if (!save_products_) products_.clear_products();
    for (const auto& behaviour : behaviours_) behaviour->restart();
    effects_.clear();
    upgrade_progress_.reset();
    want_control_.reset();
    dead_ = false;
    float life = base_life_ * host.skill(g, "vegetation_life");
    life += life * (f && f->bonuses() ? f->bonuses()->life_veg_per_add : 0.0f);
    life += life * host.bonus(g, "percent_add_vegetation_life");
    life_ = max_life_ = life;
    reset_hunger();
    transition_time_ = 0.0f;
    height_ = base_height_;
    colour_ = Fw::Color(255, 255, 255, 255);
    previous_form_.reset();
}

void Vegetation::pour(int kind, bool by_helper, bool no_chain) {
    VegetationHost& host = vegetation_host();
    Game* g = game();
    host.complete_tutorial(g, "first_want_water");
    if (!wants_water_) return;
    for (const auto& behaviour : behaviours_) behaviour->on_pour(by_helper);
    const float r1 = random_between(0.0f, 1.0f);
    const bool upgrade = host.bonus(g, by_helper ? "percent_upgrade_veg_on_pour_helper" : "percent_upgrade_veg_on_pour_hero") > r1;
    const float r2 = random_between(0.0f, 1.0f);
    const bool pour_all =
        host.bonus(g, by_helper ? "percent_chance_pour_all_vegetation_helper" : "percent_chance_pour_all_vegetation_hero") > r2;
    if (upgrade && !upgrade_targets_.empty()) {
        upgrade_time_left_ = -2.0f;
        host.upgrade_on_pour(*this);
    }
    if (pour_all && !no_chain) {
        if (Farm* f = farm()) f->pour_all(by_helper ? 1 : 0, 1);
        host.pour_all_on_pour(*this);
    }
    stop_sound();
    host.play_sound("data/sounds/vegetation_pour", false);
    water_left_ = 0.0f;
    wants_water_ = false;
    water_period_ = 0.0f;
    last_pour_kind_ = kind;
}

bool Vegetation::has_water(Game* g) const { return vegetation_host().find_water(g) != nullptr; }

void Vegetation::use_water(Game* g) {
    VegetationHost& host = vegetation_host();
    auto water = host.find_water(g);
    if (!water) return;
    if (host.bonus(g, "percent_chance_pour_no_water") > random_between(0.0f, 1.0f)) {
        host.pour_without_water(*this);
    } else {
        water->mark_removed();
    }
    host.clean_inventories(g);
    pour(1, false, false);
    host.clean_inventories(g);
}

bool Vegetation::fake_pour() {
    Game* g = game();
    if (has_water(g)) {
        use_water(g);
    } else {
        vegetation_host().no_water(*this);
    }
    return true;
}

bool Vegetation::on_click(const PointI& p, Ridge& ridge, Game& game) {
    VegetationHost& host = vegetation_host();
    Farm* f = farm();
    if (!host.product_storage_full(&game) && products_.gather_at(p)) return true;
    if (upgrade_choice_ && field_distance(p, ridge.center_position()) < 25) {
        host.choose_upgrade_of(&game, *this);
        return true;
    }
    if (wants_water_ && !(f && f->disable_pour_vegetation()) && inside_for_pour(p, ridge)) {
        if (has_water(&game)) {
            use_water(&game);
            if (host.has_mark(&game, "cant_buy_water") && !has_water(&game)) {
                // Water comes one item at a time until the tank is full; an add that does
                // not raise the count ends it, as a full tank would.
                int before = -1;
                while (!host.water_tank_full(&game)) {
                    const int count = host.water_count(&game);
                    if (count == before) break;
                    before = count;
                    host.add_water(&game);
                    if (host.water_count(&game) == count) break;
                }
            }
        } else {
            host.no_water(*this);
        }
        return true;
    }
    const auto behaviours = behaviours_;
    for (const auto& behaviour : behaviours)
        if (behaviour->on_click(p)) return true;
    return false;
}

int Vegetation::cursor_at(const PointI& p, Ridge& ridge, Game& game) {
    VegetationHost& host = vegetation_host();
    Farm* f = farm();
    const int product = products_.product_under(p);
    if (product != 0 && !host.product_storage_full(&game)) return product;
    if (!(f && f->disable_pour_vegetation()) && wants_water_ && inside_for_pour(p, ridge) && has_water(&game)) return 5;
    if (upgrade_choice_ && !wants_water_ && field_distance(p, ridge.center_position()) < 25) return 11;
    for (const auto& behaviour : behaviours_) {
        const int kind = host.cursor_kind(behaviour->cursor(p));
        if (kind != 0) return kind;
    }
    return 0;
}

void Vegetation::attack(float damage) {
    VegetationHost& host = vegetation_host();
    Game* g = game();
    float taken = damage - damage * environment_[1];
    if (taken <= 0.0f) taken = 0.01f;
    life_ -= taken;
    host.vegetation_attacked(*this, damage);
    if (!mark_if_attack_.empty()) host.set_mark(g, mark_if_attack_);
    if (life_ > 0.0f) return;
    life_ = 0.0f;
    if (!degrade_to_vegetation_.empty()) {
        host.post_statistics("vegetation_degrade&name=" + name_);
        pending_degrade_ = degrade_to_vegetation_;
        degraded_for_water_ = false;
        water_left_ = 0.0f;
        wants_water_ = false;
        reset_hunger();
    } else {
        host.post_statistics("vegetation_killed&name=" + name_);
        log_death(ridge_, "was eaten");
        set_dead(true);
    }
    host.vegetation_killed(*this);
}

void Vegetation::revive() {
    water_left_ = water_period_ = 0.0f;
    dried_ = dead_ = wants_water_ = false;
    reset_hunger();
}

void Vegetation::set_dead(bool dead) {
    dead_ = dead;
    const auto behaviours = behaviours_;
    for (const auto& behaviour : behaviours) behaviour->on_change_dead();
}

void Vegetation::update_hover(const PointI& p, Ridge& ridge) {
    const PointI plant = ridge.center_position();
    const PointI centre{plant.x + image_offset_.x, plant.y + image_offset_.y};
    if (field_distance(centre, p) >= 25) {
        hover_ = false;
    } else if (!hover_ && !wants_water_) {
        highlight_ = 1.0f;
        hover_ = true;
    }
}

bool Vegetation::take_water(int amount) {
    int left = amount;
    for (const auto& behaviour : behaviours_) {
        left -= behaviour->taked_water(left);
        if (left < 1) break;
    }
    return left != amount;
}

void Vegetation::apply_effects(Farm& farm) {
    if (!ridge_) return;
    for (const auto& behaviour : behaviours_) behaviour->apply_effects(&farm);
}

bool Vegetation::take_upgrade(std::string& kind) {
    if (pending_upgrade_.empty()) return false;
    kind = pending_upgrade_;
    pending_upgrade_.clear();
    return true;
}

bool Vegetation::take_degrade(std::string& kind) {
    if (pending_degrade_.empty()) return false;
    kind = pending_degrade_;
    pending_degrade_.clear();
    return true;
}

void Vegetation::choose_upgrade(int index) {
    upgrade_targets_ = split_semicolon_list(upgrade_to_vegetation_);
    if (index < 0 || index >= static_cast<int>(upgrade_targets_.size())) return;
    pending_upgrade_ = upgrade_targets_[static_cast<std::size_t>(index)];
    upgrade_ready_ = true;
}

void Vegetation::after_upgrade(const std::string& former) {
    for (const std::string& name : kept_products_)
        if (products_.has_free_node()) products_.add_product(name, products_.first_free_node());
    kept_products_.clear();
    auto previous = std::make_shared<Vegetation>();
    previous->init_kind(former, location_);
    previous->create_functions();
    previous->set_ridge(ridge_, location_);
    previous_form_ = std::move(previous);
    transition_time_ = 1.0f;
}

void Vegetation::on_product_attacked() {
    products_.remove_first_product();
    if (!mark_if_product_attack_.empty()) vegetation_host().set_mark(game(), mark_if_product_attack_);
}

float Vegetation::upgrade_progress() const {
    // A period that is not positive has nothing left to wait for.
    if (upgrade_period_ <= 0.0f) return 1.0f;
    return std::clamp(1.0f - upgrade_time_left_ / upgrade_period_, 0.0f, 1.0f);
}

int Vegetation::sell_price() const {
    VegetationHost& host = vegetation_host();
    const int a = rounded_int(static_cast<float>(price_sell_) * host.skill(game(), "sell_goods"));
    return a + static_cast<int>(static_cast<float>(a) * host.bonus(game(), "add_trade_bonus_per"));
}

int Vegetation::upgrade_cost() const {
    const int p = upgrade_price_;
    const int discounted =
        p - rounded_int(static_cast<float>(p) * vegetation_host().bonus(game(), "percent_decrease_price_update_veg"));
    const int cost = discounted - rounded_int(upgrade_progress() * static_cast<float>(discounted));
    return std::max(cost, 1);
}

void Vegetation::set_state(const std::string& name) {
    if (name == state_) return;
    if (auto renderer = state_renderer(); renderer && !renderer->can_leave()) return;
    state_ = name;
}

void Vegetation::set_force_brake_by_state(int value) {
    if (auto renderer = state_renderer()) renderer->set_force_brake(value);
}

void Vegetation::add_renderable(const std::string& state, std::shared_ptr<VegetationStateRenderable> renderer) {
    renderers_[state] = std::move(renderer);
    cached_state_.clear();
    cached_renderer_.reset();
}

std::shared_ptr<VegetationStateRenderable> Vegetation::state_renderer() const {
    if (cached_state_ != state_ || !cached_renderer_) {
        auto it = renderers_.find(state_);
        cached_renderer_ = it == renderers_.end() ? nullptr : it->second;
        cached_state_ = state_;
    }
    return cached_renderer_;
}

void Vegetation::update_renderable(float dt) {
    if (previous_form_) previous_form_->update_renderable(dt);
    if (auto renderer = state_renderer()) renderer->update(dt);
    products_.update_animations(dt);
}

std::string Vegetation::animation_folder() const { return own_folder_ ? folder_ + "/" + name_ : folder_; }

std::shared_ptr<fw::a3d::AnimationRender> Vegetation::animation(const std::string& name,
                                                                const std::string& location) const {
    auto found = animations_.find(name);
    if (found != animations_.end()) return found->second;
    if (name_.empty()) return nullptr;
    // The farm's animation cache stands for the location's resource group.
    auto loaded = farm_animation(animation_path(name));
    if (!loaded) return nullptr;
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    render->set_animation(std::move(loaded));
    animations_.emplace(name, render);
    anim_dims_valid_ = false;
    return render;
}

std::shared_ptr<fw::a3d::AnimationRender> Vegetation::current_animation(const std::string& location) const {
    const std::string& where = location.empty() ? location_ : location;
    if (where.empty()) return nullptr;
    auto renderer = state_renderer();
    return renderer ? renderer->animation(where) : nullptr;
}

math::Vector2<float> Vegetation::object_position(const std::string& object) const {
    auto render = current_animation();
    if (!render || !render->has_animation() || !render->animation()->has_node(object)) return {0.0f, 0.0f};
    return render->animation()->get_object_position(object, render->get_time());
}

math::Vector2<float> Vegetation::a3d_anim_dimensions() const {
    if (!anim_dims_valid_) {
        auto render = current_animation();
        if (render && render->has_animation()) {
            const auto box = render->animation()->dimensions(0.0f);
            anim_dims_ = {box.right - box.left, box.bottom - box.top};
            anim_dims_valid_ = true;
        }
    }
    return anim_dims_;
}

float Vegetation::zoom() const {
    // Until an animation with a height was measured the plant is drawn at its own size.
    const float measured = a3d_anim_dimensions().y;
    return measured > 0.0f ? height_ / measured : 1.0f;
}

math::Vector2<float> Vegetation::pivot_offset() const {
    const float z = zoom();
    auto render = current_animation();
    if (render && render->has_animation() && render->animation()->has_node("pivot_point")) {
        const auto pivot = render->animation()->get_object_position("pivot_point", render->get_time());
        return {pivot.x * -z, pivot.y * -z};
    }
    return {static_cast<float>(image_offset_.x) * z, static_cast<float>(image_offset_.y) * z};
}

PointF Vegetation::position_f() const {
    if (!ridge_) return {};
    const PointF plant = ridge_->center_position_f();
    const auto offset = pivot_offset();
    return {plant.x + offset.x, plant.y + offset.y};
}

PointI Vegetation::position() const { return rounded(position_f()); }

int Vegetation::depth_key() const {
    if (!ridge_) return 0;
    return ridge_->center_position().y - ridge_->dimensions().height / 2;
}

void Vegetation::draw(Fw::Graphics& g) {
    ProfileBlock profile("Vegetation::draw");
    if (previous_form_) {
        // The former form fades out while it grows to twice its height; the new one fades in.
        previous_form_->draw_upgrade(g, transition_time_, 2.0f - transition_time_);
        draw_upgrade(g, 1.0f - transition_time_, 1.0f);
        return;
    }
    const PointI p = position();
    if (auto renderer = state_renderer()) renderer->draw(g);
    products_.draw(g, p, Fw::Color(255, 255, 255, 255));
    if (!ridge_) return;
    const PointI plant = ridge_->center_position();
    if (upgrade_progress_) upgrade_progress_->draw(g, plant, always_update_show_ ? 1.0f : highlight_);
    if (progress_bar_) progress_bar_->draw(g, plant, 1.0f);
    if (want_control_) want_control_->draw(g, plant);
    effects_.draw(g, plant);
    if (!wants_water_ && upgrade_choice_) {
        if (!upgrade_icon_loaded_) {
            upgrade_icon_ = vegetation_host().image("data/game/upgrade_vegetation");
            upgrade_icon_loaded_ = true;
        }
        if (upgrade_icon_)
            g.DrawImage(upgrade_icon_, plant.x - upgrade_icon_->GetWidth() / 2, plant.y - upgrade_icon_->GetHeight() / 2);
    }
    const auto& keys = fw::settings::config_keys();
    if (keys.vegetation_debug_draw_vegetation.get()) {
        ProfileBlock debug("Vegetation::debug_draw_vegetation");
        for (const auto& behaviour : behaviours_) behaviour->debug_draw(g);
    }
    if (keys.debug_debug_draw_prior.get()) {
        const Fw::Color previous = g.GetColor();
        g.SetColor(Fw::Color(255, 255, 255, 255));
        g.FillRect(plant.x, depth_key(), 5, 5);
        g.SetColor(previous);
    }
    if (keys.vegetation_debug_draw_pour_mask.get() && pour_mask()) {
        const Fw::Color previous = g.GetColor();
        const bool colourise = g.GetColorizeImages();
        g.SetColor(Fw::Color(255, 255, 255, 100));
        g.SetColorizeImages(true);
        g.DrawImage(pour_mask_, plant.x - mask_offset_.x, plant.y - mask_offset_.y);
        g.SetColorizeImages(colourise);
        g.SetColor(previous);
    }
}

void Vegetation::draw_upgrade(Fw::Graphics& g, float alpha, float scale) {
    ProfileBlock profile("Vegetation::draw_upgrade");
    const PointI p = position();
    height_ = base_height_ * scale;
    colour_.mAlpha = static_cast<int>(std::lround(alpha * 255.0f));
    if (auto renderer = state_renderer()) renderer->draw(g);
    products_.draw(g, p, Fw::Color(255, 255, 255, 255));
}

void Vegetation::in_shop_update(float dt) {
    ProfileBlock profile("Vegetation::in_shop_update()");
    visual_.update(dt);
    update_renderable(dt);
    transition_time_ -= dt;
    if (transition_time_ < 0.0f) previous_form_.reset();
    if (auto renderer = state_renderer())
        for (const auto& part : renderer->linked_parts()) part->update(dt);
}

const std::shared_ptr<Fw::Image>& Vegetation::pour_mask() {
    if (!pour_mask_loaded_ && !name_.empty()) {
        pour_mask_ = vegetation_host().image("data/vegetations/masks/" + name_);
        pour_mask_loaded_ = true;
    }
    return pour_mask_;
}

bool Vegetation::inside_for_pour(const PointI& p, const Ridge& ridge) {
    if (const auto& mask = pour_mask()) {
        const PointI plant = const_cast<Ridge&>(ridge).center_position();
        const int u = p.x - plant.x + mask_offset_.x;
        const int v = p.y - plant.y + mask_offset_.y;
        if (u >= 0 && u < mask->GetWidth() && v >= 0 && v < mask->GetHeight() && mask->get_pixel(u, v).mAlpha >= 250)
            return true;
    }
    if (auto renderer = state_renderer())
        if (renderer->hit_test(static_cast<float>(p.x), static_cast<float>(p.y))) return true;
    const PointI at = ridge.position();
    const SizeI size = ridge.dimensions();
    return at.x <= p.x && p.x < at.x + size.width && at.y <= p.y && p.y < at.y + size.height;
}

void Vegetation::save(io::OStream& s) const {
    s << saved_version;
    InventoryItem::save(s);
    io::write_string(s, name_);
    s << image_offset_ << upgrade_time_left_ << upgrade_period_;
    io::write_string(s, upgrade_to_vegetation_);
    s << std::int32_t(hunger_min_) << std::int32_t(hunger_max_) << life_ << max_life_ << std::int32_t(exp_for_pour_)
      << std::int32_t(price_sell_) << std::int32_t(price_buy_) << water_left_ << water_period_;
    io::write_byte(s, wants_water_);
    io::write_byte(s, dead_);
    s << std::uint32_t(0);
    io::write_byte(s, upgrade_ready_);
    io::write_byte(s, multi_upgrade_);
    io::write_byte(s, upgrade_choice_);
    io::write_byte(s, save_products_);
    io::write_string(s, degrade_to_vegetation_);
    io::write_string(s, mark_if_attack_);
    io::write_string(s, mark_if_product_attack_);
    io::write_byte(s, cant_grab_helper_);
    io::write_string(s, products_for_buy_);
    s << base_life_ << last_water_period_;
    io::write_byte(s, can_attack_);
    s << std::uint32_t(renderers_.size());
    for (const auto& [state, renderer] : renderers_) {
        if (!s.ok()) break;
        io::write_string(s, state);
        s << renderer;
    }
    s << std::uint32_t(behaviours_.size());
    for (const auto& behaviour : behaviours_) {
        if (!s.ok()) break;
        s << behaviour;
    }
    io::write_string(s, state_);
    products_.save(s);
    s << kept_products_ << upgrade_time_min_ << upgrade_time_max_;
    io::write_string(s, ridge_ && ridge_->farm() ? ridge_->farm()->location() : location_);
    const auto render = location_.empty() ? nullptr : current_animation();
    s << (render ? render->get_time() : 0.0f);
    io::write_byte(s, update_progress_bar_);
    effects_.save(s);
    io::write_byte(s, dried_);
    s << std::int32_t(upgrade_price_);
    io::write_byte(s, can_sell_);
    io::write_byte(s, own_folder_);
    io::write_string(s, folder_);
    s << transition_time_ << custom_progress_;
    io::write_byte(s, custom_progress_bar_);
    io::write_byte(s, custom_progress_shown_);
}

void Vegetation::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    InventoryItem::load(s);
    std::string kind;
    io::read_string(s, kind);
    if (!s.ok()) return;
    name_ = kind;
    configure();
    s >> image_offset_ >> upgrade_time_left_ >> upgrade_period_;
    io::read_string(s, upgrade_to_vegetation_);
    upgrade_targets_ = split_semicolon_list(upgrade_to_vegetation_);
    std::int32_t hunger_min = 0, hunger_max = 0, exp = 0, sell = 0, buy = 0;
    s >> hunger_min >> hunger_max >> life_ >> max_life_ >> exp >> sell >> buy >> water_left_ >> water_period_;
    hunger_min_ = hunger_min;
    hunger_max_ = hunger_max;
    exp_for_pour_ = exp;
    price_sell_ = sell;
    price_buy_ = buy;
    io::read_byte(s, wants_water_);
    io::read_byte(s, dead_);
    std::uint32_t reserved = 0;
    s >> reserved;
    io::read_byte(s, upgrade_ready_);
    io::read_byte(s, multi_upgrade_);
    io::read_byte(s, upgrade_choice_);
    io::read_byte(s, save_products_);
    io::read_string(s, degrade_to_vegetation_);
    io::read_string(s, mark_if_attack_);
    io::read_string(s, mark_if_product_attack_);
    io::read_byte(s, cant_grab_helper_);
    io::read_string(s, products_for_buy_);
    s >> base_life_ >> last_water_period_;
    io::read_byte(s, can_attack_);

    LoadingPlantScope loading(this);
    renderers_.clear();
    std::uint32_t count = 0;
    s >> count;
    // Each entry is at least a string count: a count the bytes left cannot hold fails.
    if (s.ok() && !s.count_fits(std::uint64_t(count) * 4)) s.set_state(io::Stream::failbit);
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string state;
        std::shared_ptr<VegetationStateRenderable> renderer;
        io::read_string(s, state);
        s >> renderer;
        if (s.ok()) renderers_[state] = std::move(renderer);
    }
    behaviours_.clear();
    s >> behaviours_;
    for (const auto& behaviour : behaviours_)
        if (behaviour) behaviour->set_vegetation(this);
    behaviours_.remove(nullptr);
    cached_renderer_.reset();
    cached_state_.clear();
    io::read_string(s, state_);
    products_.load(s);
    s >> kept_products_ >> upgrade_time_min_ >> upgrade_time_max_;
    io::read_string(s, location_);
    float animation_time = 0.0f;
    s >> animation_time;
    io::read_byte(s, update_progress_bar_);
    effects_.load(s);
    effects_.set_vegetation(this);
    io::read_byte(s, dried_);
    std::int32_t upgrade_price = 0;
    s >> upgrade_price;
    upgrade_price_ = upgrade_price;
    io::read_byte(s, can_sell_);
    io::read_byte(s, own_folder_);
    io::read_string(s, folder_);
    transition_time_ = 0.0f;
    if (version >= 1) s >> transition_time_;
    if (version >= 2) {
        s >> custom_progress_;
        io::read_byte(s, custom_progress_bar_);
    }
    if (version >= 3) io::read_byte(s, custom_progress_shown_);
    multi_upgrade_ = upgrade_targets_.size() > 1;
    products_.init_properties();
    if (!location_.empty())
        if (auto render = current_animation()) render->set_time(animation_time);
    products_.attach_animations();
}

}  // namespace kolta::verdane

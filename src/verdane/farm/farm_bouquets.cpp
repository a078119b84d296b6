// The farm's bouquet orders: the fixed and random sets of the location, the products the
// farm can grow, filling and refilling the bouquet points, and selling a bouquet.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "fw_game/named_properties.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_impl.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"

namespace kolta::verdane {

namespace {

const char* const bouquet_points_path = "root/bouquets_screen/bouquet_points";

double random_fraction() { return static_cast<double>(Fw::Rand() % 32767) / 32767.0; }

std::shared_ptr<fw::FwPropertyHolder> holder(const std::string& path) {
    return std::make_shared<fw::FwPropertyHolder>(path, fw::common_property_manager_id);
}

std::string point_name(int index) { return "buqet_" + std::to_string(index + 1); }

void check_point(const std::vector<std::shared_ptr<Bouquet>>& points, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) throw std::out_of_range("invalid vector<T> subscript");
}

// Plants already visited are not read again: a cycle of upgrades must not recurse forever.
void collect_products(const std::set<std::string>& plants, std::set<std::string>& visited,
                      std::set<std::string>& products) {
    for (const auto& plant : plants) {
        if (!visited.insert(plant).second) continue;
        const std::string path = "root/vegetations/" + plant;
        fw::FwPropertyHolder kind(path, fw::common_property_manager_id);
        const std::string functions = kind.value("functions", "normal; producing");
        const std::string upgrades = kind.value("upgrade_to_vegetation", "");
        if (functions.find("producing") != std::string::npos) {
            fw::FwPropertyHolder list(path + "/products", fw::common_property_manager_id);
            const int count = list.int_value("available_products", 0);
            for (int i = 1; i <= count; ++i) {
                const std::string name = fw::FwPropertyHolder(path + "/products/product_" + std::to_string(i),
                                                              fw::common_property_manager_id)
                                             .value("product", "");
                if (!name.empty()) products.insert(name);
            }
        }
        const auto next = split_semicolon_list(upgrades);
        collect_products(std::set<std::string>(next.begin(), next.end()), visited, products);
    }
}

}  // namespace

const std::vector<std::shared_ptr<Farm::BouquetData>>& Farm::bouquet_sets() const { return impl_->bouquet_sets; }

const std::list<std::shared_ptr<Farm::RandomBouqetData>>& Farm::random_bouquet_sets() const {
    return impl_->random_bouquet_sets;
}

void Farm::load_bouquet_sets() {
    if (!has_property_manager(fw::common_property_manager_id)) return;
    bouquet_set_properties_ = holder("root/locations/" + location_ + "/bouquet_set");
    // Bound updaters run once at once: that reads the configured sets.
    bouquet_set_properties_->int_value(
        "bouquet_count", 0, properties::make_property_value_updater<int>([this](int count) { set_bouquet_count(count); }));
}

void Farm::set_bouquet_count(int n) {
    impl_->bouquet_sets.clear();
    const std::string path = "root/locations/" + location_ + "/bouquet_set/bouquet.";
    for (int k = 1; k <= n; ++k) {
        auto data = std::make_shared<BouquetData>();
        data->properties = holder(path + format_index(k));
        impl_->bouquet_sets.push_back(data);
        BouquetData* raw = data.get();
        data->properties->value("bouquet", "",
                                properties::make_property_value_updater<const std::string&>(
                                    [this, raw](const std::string& value) { set_fixed_bouquet(*raw, value); }));
    }
}

void Farm::set_fixed_bouquet(BouquetData& data, const std::string& text) {
    const auto items = split_semicolon_list(text);
    data.items.assign(items.begin(), items.end());
    if (text.empty()) return;
    if (static_cast<int>(impl_->bouquets.size()) >= bouquet_targets_count()) return;
    // The point reads its place in the shop from its layout node ("buqet_<n>"): the order
    // put there takes that place.
    const int index = static_cast<int>(impl_->bouquets.size());
    impl_->bouquets.push_back(std::make_shared<Bouquet>(point_name(index), bouquet_points_path, this));
    refill_bouquet(index);
}

void Farm::load_random_bouquet_sets() {
    if (!has_property_manager(fw::common_property_manager_id)) return;
    random_bouquet_properties_ = holder("root/locations/" + location_ + "/bouquet_random_set");
    const auto products = split_semicolon_list(random_bouquet_properties_->value("products", ""));
    impl_->random_bouquet_products.assign(products.begin(), products.end());
    random_bouquet_properties_->int_value(
        "bouquet_count", 0,
        properties::make_property_value_updater<int>([this](int count) { set_random_bouquet_count(count); }));
}

void Farm::set_random_bouquet_count(int n) {
    impl_->random_bouquet_sets.clear();
    const std::string base = "root/locations/" + location_ + "/bouquet_random_set/bouquet.";
    for (int k = 1; k <= n; ++k) {
        auto set = std::make_shared<RandomBouqetData>();
        const std::string path = base + format_index(k);
        set->properties = holder(path);
        set->properties->int_value("day", 0, properties::make_value_updater(&set->day));
        RandomBouqetData* raw = set.get();
        const auto resize_sizes = [raw, path](int m) {
            raw->size_weights.assign(static_cast<std::size_t>(std::max(0, m)), 0.0f);
            raw->size_properties = holder(path);
            for (std::size_t j = 0; j < raw->size_weights.size(); ++j) {
                float* weight = &raw->size_weights[j];
                raw->size_properties->float_value("p_size" + std::to_string(j + 1), 0.0f,
                                                            properties::make_value_updater(weight));
            }
        };
        set->properties->int_value("p_size_count", 5, properties::make_property_value_updater<int>(resize_sizes));
        // Reserved first: each weight stays bound to its key through a pointer.
        set->product_weights.reserve(impl_->random_bouquet_products.size());
        for (const auto& name : impl_->random_bouquet_products) {
            set->product_weights.emplace_back(name, 0.0f);
            float* weight = &set->product_weights.back().second;
            set->properties->float_value(name, 0.0f, properties::make_value_updater(weight));
        }
        impl_->random_bouquet_sets.push_back(std::move(set));
    }
}

std::set<std::string> Farm::products_of(const std::set<std::string>& plants) const {
    std::set<std::string> products;
    if (!has_property_manager(fw::common_property_manager_id)) return products;
    std::set<std::string> visited;
    collect_products(plants, visited, products);
    return products;
}

std::set<std::string> Farm::available_products() const {
    std::set<std::string> plants(impl_->buy_vegetation_set.begin(), impl_->buy_vegetation_set.end());
    for (const auto& ridge : impl_->ridges)
        if (ridge->vegetation()) plants.insert(ridge->plant_name());
    return products_of(plants);
}

std::shared_ptr<Bouquet> Farm::make_bouquet(int index, const std::vector<std::string>& products) const {
    auto bouquet = std::make_shared<Bouquet>(point_name(index), bouquet_points_path, const_cast<Farm*>(this));
    for (const auto& name : products) {
        auto product = std::make_shared<Product>();
        product->init(name, location_);
        bouquet->add_place(std::make_shared<ProductBouquetItem>(std::move(product)));
    }
    return bouquet;
}

void Farm::place_bouquet(int index, std::shared_ptr<Bouquet> bouquet) {
    auto& point = impl_->bouquets[static_cast<std::size_t>(index)];
    if (point) bouquet->set_position(point->get_position());
    bouquet->layout();
    point = std::move(bouquet);
}

bool Farm::make_random_bouquet(int index) {
    check_point(impl_->bouquets, index);
    const std::set<std::string> available = available_products();
    std::erase_if(bouquet_items_, [&](const std::string& name) { return available.count(name) == 0; });
    auto& sets = impl_->random_bouquet_sets;
    sets.sort([](const auto& a, const auto& b) { return a->day < b->day; });
    if (game_) {
        for (const auto& name : impl_->random_bouquet_products) {
            const auto item = game_->create_item(name);
            if (item && game_->inventory_manager(*item).items_count(*item) >= 1) bouquet_items_.insert(name);
        }
    }
    if (sets.empty()) return false;
    // The first set whose day has come (the earliest such); none: the last.
    const RandomBouqetData* chosen = sets.back().get();
    for (const auto& set : sets) {
        if (set->day <= days_played_) {
            chosen = set.get();
            break;
        }
    }
    double total = 0.0;
    for (float w : chosen->size_weights) total += w;
    double t = total * random_fraction();
    int size = 0;
    for (std::size_t j = 0; j < chosen->size_weights.size(); ++j) {
        const float w = chosen->size_weights[j];
        if (w != 0.0f && t <= w) {
            size = static_cast<int>(j) + 1;
            break;
        }
        t -= w;
    }
    std::vector<std::string> picked;
    for (int slot = 0; slot < size; ++slot) {
        double allowed = 0.0;
        for (const auto& [name, weight] : chosen->product_weights)
            if (bouquet_items_.count(name)) allowed += weight;
        double u = allowed * random_fraction();
        const std::string* choice = nullptr;
        for (const auto& [name, weight] : chosen->product_weights) {
            if (!bouquet_items_.count(name)) continue;
            if (u <= weight) {
                choice = &name;
                break;
            }
            u -= weight;
        }
        if (!choice) return false;
        picked.push_back(*choice);
    }
    place_bouquet(index, make_bouquet(index, picked));
    return true;
}

void Farm::refill_bouquet(int index) {
    check_point(impl_->bouquets, index);
    auto& fixed = impl_->bouquet_sets;
    if (next_bouquet_set_ >= static_cast<int>(fixed.size())) {
        if (!impl_->random_bouquet_sets.empty() && make_random_bouquet(index)) return;
        next_bouquet_set_ = static_cast<int>(fixed.size()) / 2;
    }
    if (fixed.empty()) {
        impl_->bouquets.erase(impl_->bouquets.begin() + index);
        return;
    }
    const BouquetData& data = *fixed[static_cast<std::size_t>(next_bouquet_set_)];
    ++next_bouquet_set_;
    place_bouquet(index, make_bouquet(index, data.items));
}

void Farm::refill_bouquets() {
    auto& points = impl_->bouquets;
    const auto targets = static_cast<std::size_t>(std::max(0, bouquet_targets_count()));
    if (points.empty() || points.size() != targets) points.resize(targets);
    const std::set<std::string> available = available_products();
    const std::vector<std::string> products(available.begin(), available.end());
    std::size_t i = 0;
    while (i < points.size()) {
        if (!points[i]) points[i] = std::make_shared<Bouquet>(point_name(static_cast<int>(i)), bouquet_points_path, this);
        Bouquet& bouquet = *points[i];
        if (bouquet.places_count() > 0) {
            // Nothing can replace its requests: it stays as it is, and the later points
            // still get their orders.
            if (products.empty()) {
                ++i;
                continue;
            }
            for (bool changed = true; changed;) {
                changed = false;
                for (int j = 0; j < bouquet.places_count();) {
                    const auto& place = bouquet.place(j);
                    const auto* request = dynamic_cast<const ProductBouquetItem*>(place.request.get());
                    if (place.placed || !request || available.count(request->inventory_item_name())) {
                        ++j;
                        continue;
                    }
                    bouquet.remove_place(j);
                    auto product = std::make_shared<Product>();
                    product->init(products[static_cast<std::size_t>(Fw::Rand()) % products.size()], location_);
                    bouquet.add_place(std::make_shared<ProductBouquetItem>(std::move(product)));
                    changed = true;
                }
                if (changed) bouquet.layout();
            }
            ++i;
            continue;
        }
        refill_bouquet(static_cast<int>(i));
        if (i >= points.size()) break;
        if (points[i]) {
            ++i;
        } else {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        }
    }
}

int Farm::sell_bouquet(Bouquet& bouquet, bool refill) {
    // Found first: a bouquet at no point is not counted anywhere.
    const auto found = std::find_if(impl_->bouquets.begin(), impl_->bouquets.end(),
                                    [&](const auto& point) { return point.get() == &bouquet; });
    if (found == impl_->bouquets.end()) return 0;
    const int index = static_cast<int>(found - impl_->bouquets.begin());
    // The refill replaces the point: the sold bouquet stays alive until the sale ends.
    const std::shared_ptr<Bouquet> sold = *found;
    if (game_) game_->add_auto_bouquet_items(location_, bouquet.placed_count());
    play_sound("data/sounds/bouquet_submited");
    if (game_) {
        if (auto* user = game_->user_properties()) {
            float count = 0.0f;
            const bool present = user->get_float("bouquet_selled", count);
            user->parameters["bouquet_selled"] = std::to_string(present ? static_cast<int>(count) + 1 : 1);
        }
    }
    bouquet.update_price();
    // What the order's label shows: a timed bouquet adds its bonus for the time left.
    int money = no_price_bouquets_mode_ ? 0 : bouquet.sell_price();
    const GameBonuses bonuses = game_ ? game_->bonuses() : GameBonuses{};
    const PointI at = bouquet.get_position();
    const SizeI size = bouquet.get_dimensions();
    const PointI centre{at.x + size.width / 2, at.y + size.height / 2};
    if (random_fraction() < bonuses.sell_bouquet_double_price) {
        money *= 2;
        if (game_) game_->feedback().on_perk_chance_sell_bouquet_2_price(at);
    }
    const float experience = static_cast<float>(money) * bonuses.money_to_exp_on_bouquet + static_cast<float>(bouquet.exp());
    if (game_) {
        game_->set_money_display(game_->money());
        game_->add_money(money);
        game_->show_money_change(game_->money(), centre);
        // Named in the log, so that the orders a player filled can be counted from the outside.
        channels::information().stream() << "Bouquets: an order sold for " << money << " gold\n";
        if (experience > 0.0f) {
            game_->set_exp_display(game_->hero_exp());
            game_->add_hero_exp(static_cast<int>(std::lround(experience)));
            game_->show_exp_change(game_->hero_exp(), centre);
        }
        game_->feedback().on_sell(money);
    }
    if (refill) refill_bouquet(index);
    ++bouquets_sold_;
    return money;
}

void Farm::clear_bouquets() {
    bouquet_items_.clear();
    next_bouquet_set_ = 0;
    for (std::size_t i = 0; i < impl_->bouquets.size(); ++i) {
        if (auto& bouquet = impl_->bouquets[i])
            for (int j = 0; j < bouquet->places_count(); ++j) bouquet->take_out(j);
        refill_bouquet(static_cast<int>(i));
    }
}

}  // namespace kolta::verdane

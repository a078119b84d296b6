// Ridges in their four lists, planting, the farm-wide plant questions, quality,
// decorations with their bonuses, and obstacles.
#include <algorithm>

#include "kolta/fw_helpers/rand.h"
#include "kolta/string_helpers.h"
#include "kolta/xml/xml_node.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_impl.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/state/game.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

bool contains(const Farm::RidgeList& list, const std::shared_ptr<Ridge>& ridge) {
    return std::find(list.begin(), list.end(), ridge) != list.end();
}

// "x;y" or "x,y": two ints around one separator; anything missing is 0.
std::pair<int, int> int_pair(const fw::xml::Node& node, const char* name) {
    const auto* attribute = node.find_attribute(name);
    if (!attribute) return {0, 0};
    const std::string text = to_ansi_string(attribute->value);
    int first = 0, second = 0;
    std::size_t used = 0;
    try {
        first = std::stoi(text, &used);
        if (used + 1 < text.size()) second = std::stoi(text.substr(used + 1));
    } catch (const std::exception&) {
    }
    return {first, second};
}

}  // namespace

int Farm::installed_perk_ridges() const {
    return static_cast<int>(std::count_if(impl_->perk_ridges.begin(), impl_->perk_ridges.end(),
                                          [](const auto& r) { return r->is_installed(); }));
}

void Farm::install_perk_ridges() {
    const int wanted = game_ ? game_->bonuses().extra_ridges : 0;
    // A count above the perk ridges would never be reached: the walk ends with the list.
    for (const auto& ridge : impl_->perk_ridges) {
        if (installed_perk_ridges() >= wanted) return;
        if (!ridge->is_installed()) install_ridge(ridge);
    }
}

void Farm::add_ridge(std::shared_ptr<Ridge> ridge) { impl_->ridges.push_back(std::move(ridge)); }

void Farm::install_ridge(const std::shared_ptr<Ridge>& ridge) {
    if (!contains(impl_->perk_ridges, ridge)) return;
    add_ridge(ridge);
    way_map_.add_obstacle(ridge->obstacle());
    ridge->set_installed(true);
}

void Farm::install_ridges() { install_perk_ridges(); }

void Farm::buy_ridge(const std::shared_ptr<Ridge>& ridge) {
    auto& for_sale = impl_->not_installed_ridges;
    const auto found = std::find(for_sale.begin(), for_sale.end(), ridge);
    if (found == for_sale.end()) return;
    play_sound("data/sounds/ridge_install");
    add_ridge(ridge);
    way_map_.add_obstacle(ridge->obstacle());
    ridge->set_installed(true);
    for_sale.erase(found);
}

void Farm::set_ridges(int installed, int for_sale) {
    auto& impl = *impl_;
    const std::size_t all = impl.ridges.size() + impl.spare_ridges.size() + impl.not_installed_ridges.size();
    if (installed < 0 || for_sale < 0 || all < static_cast<std::size_t>(installed) + static_cast<std::size_t>(for_sale))
        return;
    for (const auto& ridge : impl.ridges) way_map_.remove_obstacle(ridge->obstacle());
    RidgeList work;
    work.splice(work.end(), impl.ridges);
    work.splice(work.end(), impl.spare_ridges);
    work.splice(work.end(), impl.not_installed_ridges);
    int count = 0;
    auto install = [&](const std::shared_ptr<Ridge>& ridge) {
        way_map_.add_obstacle(ridge->obstacle());
        ridge->set_installed(true);
        add_ridge(ridge);
        ++count;
    };
    for (auto it = work.begin(); it != work.end() && count < installed;) {
        if ((*it)->vegetation()) {
            install(*it);
            it = work.erase(it);
        } else {
            ++it;
        }
    }
    while (count < installed && !work.empty()) {
        install(work.front());
        work.pop_front();
    }
    for (const auto& ridge : work) {
        ridge->set_installed(false);
        if (ridge->vegetation()) ridge->remove_vegetation();
        if (for_sale > 0) {
            impl.not_installed_ridges.push_back(ridge);
            --for_sale;
        } else {
            impl.spare_ridges.push_back(ridge);
        }
    }
    if (game_) game_->clean_inventories();
}

void Farm::take_off_gone_plants() {
    for (const auto& ridge : impl_->ridges)
        if (ridge->is_installed() && ridge->vegetation() && ridge->vegetation()->is_removed()) ridge->remove_vegetation();
}

bool Farm::plant_vegetation(std::shared_ptr<Vegetation> plant) {
    take_off_gone_plants();
    std::vector<std::shared_ptr<Ridge>> draw;
    for (const auto& ridge : impl_->ridges)
        if (ridge->is_installed()) draw.push_back(ridge);
    while (!draw.empty()) {
        const std::size_t index = static_cast<std::size_t>(Fw::Rand()) % draw.size();
        const auto ridge = draw[index];
        if (!ridge->vegetation()) {
            ridge->set_vegetation(plant);
            plant->set_ridge(ridge.get(), location_);
            return true;
        }
        draw.erase(draw.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return false;
}

bool Farm::has_empty_ridge() {
    for (const auto& ridge : impl_->ridges) {
        if (!ridge->is_installed()) continue;
        if (!ridge->vegetation()) return true;
        if (ridge->vegetation()->is_removed()) {
            ridge->remove_vegetation();
            return true;
        }
    }
    return false;
}

bool Farm::has_free_or_gone_ridge() const {
    for (const auto& ridge : impl_->ridges)
        if (ridge->is_installed() && (!ridge->vegetation() || ridge->vegetation()->is_removed())) return true;
    return false;
}

int Farm::planted_ridges_count() const {
    return static_cast<int>(std::count_if(impl_->ridges.begin(), impl_->ridges.end(),
                                          [](const auto& r) { return r->is_installed() && r->vegetation(); }));
}

bool Farm::has_hungry_plant() const {
    for (const auto& ridge : impl_->ridges)
        if (ridge->is_installed() && ridge->vegetation() && ridge->vegetation()->is_hungry()) return true;
    return false;
}

bool Farm::has_gatherable_products() const {
    if (!impl_->flying_products.empty()) return true;
    for (const auto& ridge : impl_->ridges) {
        if (!ridge->is_installed() || !ridge->vegetation()) continue;
        if (auto* products = ridge->vegetation()->products(); products && products->has_product()) return true;
    }
    return false;
}

bool Farm::plants_block(const void* object) const {
    for (const auto& ridge : impl_->ridges) {
        if (!ridge->is_installed() || !ridge->vegetation()) continue;
        if (auto* products = ridge->vegetation()->products(); products && products->blocks(object)) return true;
    }
    return false;
}

void Farm::pour_all(int by_helper, int no_chain) {
    for (const auto& ridge : impl_->ridges)
        if (ridge->is_installed() && ridge->vegetation()) ridge->vegetation()->pour(0, by_helper != 0, no_chain != 0);
}

void Farm::new_product_all() {
    for (const auto& ridge : impl_->ridges) {
        if (!ridge->is_installed() || !ridge->vegetation()) continue;
        auto* products = ridge->vegetation()->products();
        if (products && products->has_free_node()) ridge->vegetation()->add_product("", products->first_free_node());
    }
}

int Farm::quality() const {
    int sum = 0;
    for (const auto& ridge : impl_->ridges)
        if (ridge->is_installed() && ridge->vegetation()) sum += ridge->vegetation()->quality();
    return sum + water_storage_.quality() + product_storage_.quality() + well_.quality() + quality_increser_;
}

int Farm::update_max_quality() {
    max_quality_ = std::max(max_quality_, quality());
    return max_quality_;
}

bool Farm::fully_upgraded() const {
    if (product_storage_.can_upgrade()) return false;
    if (water_storage_.can_upgrade()) return false;
    if (well_.can_upgrade()) return false;
    if (!impl_->not_installed_ridges.empty()) return false;
    for (const auto& decoration : impl_->decorations)
        if (!decoration->system() && decoration->level() < decoration->max_level()) return false;
    return true;
}

float* Farm::Bonuses::field(const std::string& name) {
    const std::pair<const char*, float*> fields[] = {
        {"hungry_multipler", &hungry_multipler},
        {"life_veg_per_add", &life_veg_per_add},
        {"veg_produce_per_add", &veg_produce_per_add},
        {"veg_upgrade_speed_per_add", &veg_upgrade_speed_per_add},
        {"bug_speed_per_take", &bug_speed_per_take},
        {"helper_speed_per_add", &helper_speed_per_add},
        {"helper_sp_attack_per_add", &helper_sp_attack_per_add},
    };
    for (const auto& [known, sum] : fields)
        if (name == known) return sum;
    return nullptr;
}

void Farm::recompute_bonuses() {
    impl_->bonuses = std::make_shared<Bonuses>();
    for (const auto& decoration : impl_->decorations) {
        for (int level = 1; level <= decoration->level(); ++level) decoration->add_level_bonuses(level, this);
    }
}

int Farm::decoration_level(const std::string& name) const {
    if (name.empty()) return -1;
    for (const auto& decoration : impl_->decorations)
        if (decoration->name() == name) return decoration->level();
    return -1;
}

void Farm::set_decoration_level(const std::string& name, int level) {
    if (name.empty() || level < 0) return;
    for (const auto& decoration : impl_->decorations) {
        if (decoration->name() == name && decoration->max_level() >= level) {
            decoration->set_level(level, this);
            return;
        }
    }
}

std::shared_ptr<Obstacle> Farm::make_obstacle(const fw::xml::Node& node, const std::string& location) const {
    const auto [x, y] = int_pair(node, "position");
    const auto [w, h] = int_pair(node, "dimensions");
    const auto* name = node.find_attribute("name");
    const std::string text = name ? to_ansi_string(name->value) : std::string();
    if (!text.empty()) return std::make_shared<Obstacle>(PointI{x, y}, SizeI{w, h}, text, location);
    return std::make_shared<Obstacle>(PointI{x, y}, SizeI{w, h});
}

bool Farm::remove_obstacle(const std::string& name) {
    const auto found = impl_->dynamic_obstacles.find(name);
    if (found == impl_->dynamic_obstacles.end()) return false;
    const Obstacle& named = *found->second;
    auto& list = impl_->obstacles;
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& o) { return *o == named; });
    if (at != list.end()) list.erase(at);
    return true;
}

void Farm::place_obstacle(const std::string& name, const PointI& p) {
    remove_obstacle(name);
    const auto found = impl_->dynamic_obstacles.find(name);
    if (found == impl_->dynamic_obstacles.end()) return;
    const auto& obstacle = found->second;
    if (!(p == PointI{0, 0})) obstacle->set_position(p);
    impl_->obstacles.push_back(obstacle);
    way_map_.add_obstacle(obstacle);
}

void Farm::enable_buy_vegetation(const std::string& name) {
    auto& set = impl_->buy_vegetation_set;
    const auto found = std::find(set.begin(), set.end(), name);
    if (found != set.end()) set.erase(found);
    set.push_back(name);
}

void Farm::disable_buy_vegetation(const std::string& name) {
    auto& set = impl_->buy_vegetation_set;
    const auto found = std::find(set.begin(), set.end(), name);
    if (found != set.end()) set.erase(found);
}

void Farm::clear_buy_vegetation_set() { impl_->buy_vegetation_set.clear(); }

}  // namespace kolta::verdane

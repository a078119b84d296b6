// Building a farm for its location: the ridges at start, for sale and for perks, the
// day timing, and the readers of prize sets, static and dynamic obstacles, decorations
// and stun times, whose counts stay live in design mode.
#include <algorithm>

#include "kolta/string_helpers.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_impl.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/location_xml.h"

namespace kolta::verdane {

namespace {

const char* const common_id = fw::common_property_manager_id;

std::unique_ptr<fw::FwPropertyHolder> common_holder(const std::string& path) {
    if (!has_property_manager(common_id)) return nullptr;
    return std::make_unique<fw::FwPropertyHolder>(path, common_id);
}

const fw::xml::Attribute* attribute(const fw::xml::Node& node, const char* name) { return node.find_attribute(name); }

std::string attribute_text(const fw::xml::Attribute& a) { return to_ansi_string(a.value); }

}  // namespace

std::shared_ptr<Ridge> Farm::make_ridge(const std::string& path) {
    auto obstacle = std::make_shared<Obstacle>(PointI{0, 0}, SizeI{50, 50});
    auto ridge = std::make_shared<Ridge>(PointI{0, 0}, SizeI{50, 50}, obstacle, path, this);
    ridge->set_farm(this);
    return ridge;
}

void Farm::read_ridges(const std::string& path, RidgeList& list, bool installed) {
    const int fallback = installed ? 3 : 0;
    const auto holder = common_holder(path);
    const int count = holder ? holder->int_value("ridges_count", fallback) : fallback;
    for (int i = 1; i <= count; ++i) {
        auto ridge = make_ridge(path + "/ridge_" + std::to_string(i));
        list.push_back(ridge);
        if (installed) {
            way_map_.add_obstacle(ridge->obstacle());
            ridge->set_installed(true);
        }
    }
}

void Farm::setup_location(const std::string& location) {
    const SizeI field = game_ ? game_->farm_parts().field_size() : SizeI{1024, 768};
    // A new location starts on an empty grid: the old one's occupants go with it.
    way_map_ = WayMap();
    way_map_.init(field.width, field.height, 24, 15);
    location_ = location;
    impl_->obstacles.clear();
    impl_->ridges.clear();
    impl_->not_installed_ridges.clear();
    reserved_counters_[0] = reserved_counters_[1] = 0;
    load_timing(location);
    const std::string ridges = "root/locations/" + location + "/farm/ridges";
    read_ridges(ridges + "/at_start", impl_->ridges, true);
    read_ridges(ridges + "/not_installed", impl_->not_installed_ridges, false);
    read_ridges(ridges + "/install_for_perk_ridges", impl_->perk_ridges, false);
    install_perk_ridges();
    load_prizes_set();
    bug_arriver_.reload_config();
    load_bouquet_sets();
    load_random_bouquet_sets();
    load_obstacles();
    load_decorations();
    load_common_properties();
}

void Farm::load_timing(const std::string& location) {
    const auto node = location_xml(location).node("root/locations/" + location + "/farm");
    if (!node) return;
    if (const auto* time = attribute(*node, "time")) {
        min_time_ = max_time_ = total_time_ = time_left_ = time->text_as_float();
        inc_time_ = 0.0f;
    }
    if (const auto* min_time = attribute(*node, "min_time")) {
        min_time_ = min_time->text_as_float();
        if (const auto* max_time = attribute(*node, "max_time")) max_time_ = max_time->text_as_float();
        // Without "max_time" every later day would be cut to the old maximum (0 s on a
        // new farm); without "inc_time" days keep their length.
        max_time_ = std::max(min_time_, max_time_);
        const auto* inc_time = attribute(*node, "inc_time");
        inc_time_ = inc_time ? inc_time->text_as_float() : 0.0f;
        total_time_ = time_left_ = min_time_;
    }
    for (const auto& child : node->children()) {
        if (child->name() == "buy_vegetation_set") {
            if (const auto* list = attribute(*child, "vegetations")) {
                const auto names = split_semicolon_list(attribute_text(*list));
                impl_->buy_vegetation_set.assign(names.begin(), names.end());
            }
        } else if (child->name() == "well_object") {
            if (const auto* well = attribute(*child, "well")) well_object_name_ = attribute_text(*well);
            if (const auto* pail = attribute(*child, "pail")) pail_object_name_ = attribute_text(*pail);
        }
    }
}

void Farm::load_decorations() {
    impl_->decorations_properties = common_holder("root/locations/" + location_ + "/decorations");
    if (!impl_->decorations_properties) return set_decorations_count(0);
    impl_->decorations_properties->int_value(
        "count", 0, properties::make_property_value_updater<int>([this](int n) { set_decorations_count(n); }));
}

void Farm::set_decorations_count(int n) {
    impl_->decorations.clear();
    const std::string path = impl_->decorations_properties ? impl_->decorations_properties->path() : std::string();
    for (int i = 1; i <= n; ++i)
        impl_->decorations.push_back(std::make_shared<Decoration>(path + "/decoration." + format_index(i), location_, game_));
    decorations_count_ = n;
}

void Farm::load_prizes_set() {
    impl_->prizes_set_properties = common_holder("root/locations/" + location_ + "/farm/prizes_set");
    if (!impl_->prizes_set_properties) return set_prizes_count(0);
    impl_->prizes_set_properties->int_value(
        "prizes_count", 0, properties::make_property_value_updater<int>([this](int n) { set_prizes_count(n); }));
}

void Farm::set_prizes_count(int n) {
    auto& sets = impl_->prize_sets;
    sets.clear();
    // Tested before reserving: a negative count must not become a huge request.
    if (n <= 0 || !impl_->prizes_set_properties) return;
    // The entries' fields are bound by address: no reallocation after this.
    sets.reserve(static_cast<std::size_t>(n));
    const std::string path = impl_->prizes_set_properties->path();
    for (int i = 1; i <= n; ++i) {
        PrizeSetData& entry = sets.emplace_back();
        entry.properties = std::make_shared<fw::FwPropertyHolder>(path + "/prize." + format_index(i), common_id);
        entry.properties->float_value("prize_k", 1.0f, properties::make_value_updater(&entry.prize_k));
        entry.properties->value("prizes", "", properties::make_value_updater(&entry.prizes));
    }
}

void Farm::load_obstacles() {
    obstacle_properties_.reset();
    if (has_property_manager(location_))
        obstacle_properties_ = std::make_shared<fw::FwPropertyHolder>("root/locations/" + location_ + "/obstacles", location_);
    if (!obstacle_properties_) return set_obstacles_count(0);
    obstacle_properties_->int_value(
        "obstacles_count", 0, properties::make_property_value_updater<int>([this](int n) { set_obstacles_count(n); }));
}

void Farm::set_obstacles_count(int n) {
    auto& list = impl_->obstacles_data;
    list.clear();
    if (n < 1 || !obstacle_properties_) return;
    list.reserve(static_cast<std::size_t>(n));
    const std::string base = obstacle_properties_->path();
    for (int i = 0; i < n; ++i) {
        const std::string path = base + "/obstacle." + format_index(i + 1);
        auto entry = std::make_shared<ObstacleData>();
        list.push_back(entry);
        entry->properties = std::make_shared<ObstacleRectanglePropertyHolder>(path, location_);
        const std::string name = entry->properties->value("name", "obstacle_" + std::to_string(i));
        entry->obstacle = std::make_shared<Obstacle>(name, "");
        const std::weak_ptr<ObstacleData> weak = entry;
        entry->properties->point_value("position", entry->obstacle->position(),
                                       properties::make_property_value_updater<const PointI&>([weak](const PointI& p) {
                                           if (auto data = weak.lock()) data->obstacle->set_position(p);
                                       }));
        entry->properties->dimensions_value(
            "dimensions", entry->obstacle->size(),
            properties::make_property_value_updater<const SizeI&>([weak](const SizeI& size) {
                if (auto data = weak.lock()) data->obstacle->set_size(size);
            }));
        way_map_.add_obstacle(entry->obstacle);
    }
}

void Farm::load_dynamic_obstacles() {
    const auto node = location_xml(location_).node("root/locations/" + location_ + "/farm/dynamic_obstacles");
    if (node) {
        for (const auto& child : node->children()) {
            if (child->name() == "dynamic_obstacle.") {
                const auto* name_attribute = attribute(*child, "name");
                if (!name_attribute) continue;
                const std::string name = attribute_text(*name_attribute);
                auto obstacle = make_obstacle(*child, location_);
                const bool was_known = remove_obstacle(name);
                impl_->dynamic_obstacles[name] = obstacle;
                if (was_known) place_obstacle(name, {0, 0});
                if (const auto* removed_attribute = attribute(*child, "removed")) {
                    const std::string removed = attribute_text(*removed_attribute);
                    if (was_known) {
                        remove_obstacle(name);
                        impl_->dynamic_obstacles[removed] = obstacle;
                        place_obstacle(removed, {0, 0});
                    }
                    impl_->dynamic_obstacles.erase(name);
                }
            } else if (child->name() == "well_object") {
                if (const auto* well = attribute(*child, "well")) well_object_name_ = attribute_text(*well);
                if (const auto* pail = attribute(*child, "pail")) pail_object_name_ = attribute_text(*pail);
            }
        }
    }
    load_prizes_set();
}

void Farm::load_common_properties() {
    impl_->common_properties = common_holder("root/common/locations/" + location_ + "/common_prop");
    if (!impl_->common_properties) return;
    impl_->common_properties->float_value("bug_stun_time_hero", 1.0f, properties::make_value_updater(&hero_stun_time_));
    impl_->common_properties->float_value("bug_stun_time_helper", 1.0f,
                                          properties::make_value_updater(&helper_stun_time_));
}

}  // namespace kolta::verdane

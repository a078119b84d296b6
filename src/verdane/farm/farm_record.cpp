// The farm's saved record: every saved member in a fixed order, version 4. The reader takes
// versions 0 to 3 as well (a version above 4 reads as 4) and fills a farm made with the
// empty constructor; what the record does not hold comes from configuration again.
#include <algorithm>

#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/profiler.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/farm/farm_impl.h"
#include "verdane/game/state/common_param.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

constexpr std::uint32_t record_version = 4;

void write_flag(io::OStream& s, bool value) { io::write_byte(s, value); }
void read_flag(io::IStream& s, bool& value) { io::read_byte(s, value); }

void write_ridges(io::OStream& s, const Farm::RidgeList& ridges) {
    s << std::uint32_t(ridges.size());
    for (const auto& ridge : ridges) {
        if (!s.ok()) break;
        s << *ridge;
    }
}

// Each ridge is made for the farm and read; the list holds the ridges that read whole.
void read_ridges(io::IStream& s, Farm::RidgeList& ridges, Farm* farm, bool installed) {
    ridges.clear();
    std::uint32_t count = 0;
    s >> count;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        auto ridge = std::make_shared<Ridge>(farm);
        s >> *ridge;
        if (!s.ok()) break;
        if (installed) ridge->set_installed(true);
        ridges.push_back(std::move(ridge));
    }
}

}  // namespace

io::OStream& operator<<(io::OStream& s, const Farm& farm) {
    const Farm::Impl& impl = *farm.impl_;
    s << record_version;
    io::write_string(s, farm.location_);
    s << farm.total_time_ << farm.min_time_ << farm.max_time_ << farm.inc_time_ << farm.time_left_;
    s << std::int32_t(farm.reserved_counters_[0]) << std::int32_t(farm.reserved_counters_[1]);
    s << farm.way_map_;
    write_bouquets(s, impl.bouquets);
    s << std::int32_t(farm.next_bouquet_set_);
    s << farm.bug_arriver_;
    s << impl.bugs;
    s << farm.inventory_;
    s << farm.controllers_;
    s << impl.flying_products;
    farm.product_storage_.save(s);
    farm.water_storage_.save(s);
    farm.well_.save(s);
    s << farm.bug_speed_factor_;
    s << impl.dropped_items;
    s << impl.prizes;
    write_flag(s, farm.weather_chosen_);
    s << std::int32_t(farm.weather_);
    s << impl.buy_vegetation_set;
    write_flag(s, farm.reserved_flag_);
    write_flag(s, farm.buy_water_enabled_);
    write_flag(s, farm.manual_work_enabled_);
    s << farm.bouquet_items_;
    s << impl.obstacles;
    write_ridges(s, impl.ridges);
    write_ridges(s, impl.not_installed_ridges);
    write_ridges(s, impl.spare_ridges);
    write_ridges(s, impl.perk_ridges);
    s << std::int32_t(farm.days_played_) << farm.combo_timer_ << farm.combo_time_ << std::int32_t(farm.combo_count_);
    write_flag(s, farm.need_to_go_town_);
    s << farm.rain_start_timer_ << farm.rain_timer_;
    write_flag(s, farm.rain_today_);
    write_flag(s, farm.rain_started_);
    s << std::int32_t(farm.bouquets_sold_) << std::int32_t(farm.killed_vegetations_);
    write_flag(s, farm.timed_bouquet_checked_);
    write_flag(s, farm.enticing_mode_);
    s << farm.enticing_radius_;
    write_flag(s, farm.day_loop_);
    s << impl.decorations;
    s << std::int32_t(farm.max_quality_);
    write_flag(s, farm.boss_bug_ != nullptr);
    if (farm.boss_bug_) s << farm.boss_bug_;
    s << std::int32_t(farm.bouquets_count_);
    write_flag(s, farm.no_producing_flowers_mode_);
    write_flag(s, farm.no_want_water_flowers_mode_);
    write_flag(s, farm.no_price_bouquets_mode_);
    write_flag(s, farm.grab_product_mark_mode_);
    s << impl.shop_seen_items;
    s << std::int32_t(farm.quality_increser_);
    write_flag(s, farm.sell_prompt_pending_);
    s << farm.dead_anim_disabled_bugs_;
    return s;
}

io::IStream& operator>>(io::IStream& s, Farm& farm) {
    ProfileBlock scope("io::IStream& operator >> (io::IStream& is, Farm& f)");
    Farm::Impl& impl = *farm.impl_;
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, farm.location_);
    if (!s.ok()) return s;

    farm.load_common_properties();
    impl.rain = std::make_shared<Rain>("root/rain/" + farm.location_ + "/rain");
    if (has_property_manager(fw::common_property_manager_id)) {
        impl.weather_properties = std::make_shared<fw::FwPropertyHolder>(
            "root/rain/" + farm.location_ + "/wheather", fw::common_property_manager_id);
    }

    s >> farm.total_time_ >> farm.min_time_ >> farm.max_time_ >> farm.inc_time_ >> farm.time_left_;
    s >> farm.reserved_counters_[0] >> farm.reserved_counters_[1];
    s >> farm.way_map_;
    read_bouquets(s, impl.bouquets, &farm);
    s >> farm.next_bouquet_set_;
    s >> farm.bug_arriver_;
    s >> impl.bugs;
    for (const auto& bug : impl.bugs)
        if (bug) bug->set_farm(&farm);
    s >> farm.inventory_;
    s >> farm.controllers_;
    s >> impl.flying_products;
    farm.product_storage_.load(s);
    farm.water_storage_.load(s);
    farm.well_.load(s);
    s >> farm.bug_speed_factor_;
    s >> impl.dropped_items;
    s >> impl.prizes;
    read_flag(s, farm.weather_chosen_);
    s >> farm.weather_;
    s >> impl.buy_vegetation_set;
    read_flag(s, farm.reserved_flag_);
    read_flag(s, farm.buy_water_enabled_);
    read_flag(s, farm.manual_work_enabled_);
    // Older records carry the location's automatic-bouquet level here, read and dropped:
    // the player's profile keeps it now.
    if (version < 3) AutoBouquetLevel(farm.location_).read(s);
    s >> farm.bouquet_items_;
    s >> impl.obstacles;
    read_ridges(s, impl.ridges, &farm, true);
    read_ridges(s, impl.not_installed_ridges, &farm, false);
    read_ridges(s, impl.spare_ridges, &farm, false);
    read_ridges(s, impl.perk_ridges, &farm, false);
    s >> farm.days_played_ >> farm.combo_timer_ >> farm.combo_time_ >> farm.combo_count_;
    read_flag(s, farm.need_to_go_town_);
    s >> farm.rain_start_timer_ >> farm.rain_timer_;
    read_flag(s, farm.rain_today_);
    read_flag(s, farm.rain_started_);
    s >> farm.bouquets_sold_ >> farm.killed_vegetations_;
    read_flag(s, farm.timed_bouquet_checked_);
    read_flag(s, farm.enticing_mode_);
    s >> farm.enticing_radius_;
    read_flag(s, farm.day_loop_);

    // The configured decorations first; the saved ones replace them when their number is
    // the configured one. Otherwise the configured list stays and takes the level of each
    // saved decoration of the same path, so that a changed configuration keeps what was
    // bought. A saved decoration of another location is a damaged record.
    farm.load_decorations();
    std::vector<std::shared_ptr<Decoration>> saved;
    s >> saved;
    for (const auto& decoration : saved)
        if (decoration && decoration->location() != farm.location_) s.set_state(io::Stream::failbit);
    if (s.ok()) {
        if (static_cast<int>(saved.size()) == farm.decorations_count_) {
            impl.decorations = std::move(saved);
        } else {
            for (const auto& configured : impl.decorations) {
                for (const auto& decoration : saved) {
                    if (decoration && configured && decoration->path() == configured->path()) {
                        configured->set_level(std::clamp(decoration->level(), 0, std::max(configured->max_level(), 0)),
                                              nullptr);
                        break;
                    }
                }
            }
        }
    }

    s >> farm.max_quality_;
    bool has_boss = false;
    read_flag(s, has_boss);
    farm.boss_bug_.reset();
    if (has_boss && s.ok()) {
        s >> farm.boss_bug_;
        if (farm.boss_bug_) farm.boss_bug_->set_farm(&farm);
    }
    s >> farm.bouquets_count_;
    read_flag(s, farm.no_producing_flowers_mode_);
    read_flag(s, farm.no_want_water_flowers_mode_);
    read_flag(s, farm.no_price_bouquets_mode_);
    read_flag(s, farm.grab_product_mark_mode_);
    s >> impl.shop_seen_items;
    if (version >= 1) s >> farm.quality_increser_;
    if (version >= 2) read_flag(s, farm.sell_prompt_pending_);
    if (version >= 4) s >> farm.dead_anim_disabled_bugs_;
    if (!s.ok()) return s;

    for (const auto& decoration : impl.decorations)
        if (decoration) decoration->set_game(farm.game_);
    for (const auto& ridge : impl.ridges) {
        ridge->set_farm(&farm);
        if (const auto& plant = ridge->vegetation()) plant->set_ridge(ridge.get(), farm.location_);
    }
    for (auto* list : {&impl.not_installed_ridges, &impl.spare_ridges, &impl.perk_ridges})
        for (const auto& ridge : *list) ridge->set_farm(&farm);
    // An installed perk ridge is in both lists but was written twice: the perk list takes
    // the installed ridge of its node back, so that its plant and state are one again.
    for (auto& perk : impl.perk_ridges) {
        const auto same = std::find_if(impl.ridges.begin(), impl.ridges.end(), [&](const auto& ridge) {
            return !ridge->path().empty() && ridge->path() == perk->path();
        });
        if (same != impl.ridges.end()) perk = *same;
    }

    farm.load_bouquet_sets();
    farm.load_random_bouquet_sets();
    farm.load_obstacles();
    farm.load_dynamic_obstacles();
    // The buildings stand on the walk map with their current level, held within the
    // configured count, from the moment the farm is read.
    farm.product_storage_.load_levels();
    farm.water_storage_.load_levels();
    farm.well_.load_levels();
    farm.recompute_bonuses();
    return s;
}

}  // namespace kolta::verdane

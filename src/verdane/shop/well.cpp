#include "verdane/shop/well.h"

#include <algorithm>
#include <cstdint>

#include "kolta/fw_helpers/rand.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/items.h"
#include "verdane/shop/water_storage.h"

namespace kolta::verdane {

WellObj::WellObj(Farm* farm) : ChangeCapacityObj(farm, "well") {}

WellObj::~WellObj() {
    // The holders' updaters point into the settings.
    for (auto& [level, entry] : settings_) entry.holder.reset();
}

WellObj::LevelSettings& WellObj::settings(int level) { return settings_[level]; }

float WellObj::ratio() const {
    const auto found = settings_.find(level());
    const float fill_time = found == settings_.end() ? 0.0f : found->second.fill_time;
    // A well without a fill time is full at once.
    if (!(fill_time > 0.0f)) return 1.0f;
    const float r = fill_timer_ / fill_time;
    // Saved timers may be damaged: the ratio stays within empty and full.
    if (!(r > 0.0f)) return 0.0f;
    return std::min(r, 1.0f);
}

float WellObj::fill_ratio(int) const {
    if (settings_.empty()) return 0.0f;
    const auto data = level_data(level());
    if (data && data->max_capacity == 0) return 0.0f;
    return ratio();
}

int WellObj::available_water() const {
    ensure_levels();
    const auto data = level_data(level());
    if (!data) return 0;
    return static_cast<int>(static_cast<float>(data->max_capacity) * ratio() + 0.5f);
}

void WellObj::update_progress() {
    ProfileBlock scope("WellObj::update_progress()");
    if (level_map_empty()) return;
    if (const auto data = level_data(level())) data->amount = available_water();
}

void WellObj::on_levels_loaded() {
    if (levels_count() <= 0 || !fw::property_manager(fw::common_property_manager_id)) return;
    for (int k = 0; k <= levels_count(); ++k) {
        LevelSettings& entry = settings_[k];
        entry.holder = std::make_shared<fw::FwPropertyHolder>(level_path(k), fw::common_property_manager_id);
        entry.delay = entry.holder->float_value("delay", 1.0f, properties::make_value_updater(&entry.delay));
        entry.fill_time = entry.holder->float_value("fill_time", 1.0f, properties::make_value_updater(&entry.fill_time));
    }
}

void WellObj::on_levels_reloaded() {
    fill_timer_ = settings(level()).fill_time;
    delay_timer_ = 0.0f;
    update_progress();
}

void WellObj::on_update(float dt) {
    if (delay_timer_ > 0.0f) {
        delay_timer_ -= dt;
        return;
    }
    fill_timer_ += dt;
    const float fill_time = settings(level()).fill_time;
    if (fill_time < fill_timer_) fill_timer_ = fill_time;
}

int WellObj::tank_room() const {
    Game* g = game();
    Farm* current = g ? g->current_farm() : nullptr;
    if (!current) return 0;
    return current->water_capacity() - g->water_count();
}

int WellObj::cursor() const {
    const int a = available_water();
    if (a <= 0) return 0;
    // Nothing would be poured into a full (or overfull) tank.
    return std::min(a, tank_room()) > 0 ? 2 : 0;
}

bool WellObj::use(const PointI& p) {
    const int a = available_water();
    if (a <= 0) return false;
    const int amount = std::min(a, tank_room());
    // A full or overfull tank takes nothing; the well keeps its water.
    if (amount <= 0) return false;
    Game* g = game();
    Farm* f = farm();
    const auto data = level_data(level());
    for (int i = 0; i < amount; ++i) {
        auto water = g->create_item("water");
        g->add_item(water ? water : std::make_shared<Water>());
        const int s = (Fw::Rand() % 2 != 0) ? -1 : 1;
        if (f && data)
            f->water_effect_from({data->position.x + s * i + data->dimensions.width / 2, data->position.y + s * i});
    }
    fill_timer_ = 0.0f;
    delay_timer_ = settings(level()).delay;
    update_progress();
    if (Farm* current = g->current_farm()) current->water_storage().update_progress();
    g->farm_parts().play_sound("data/sounds/well_use");
    update_progress();
    g->feedback().on_water_from_well(amount, p, *g);
    return true;
}

void WellObj::save(io::OStream& s) const {
    ChangeCapacityObj::save(s);
    s << std::uint32_t(0) << fill_timer_ << delay_timer_;
}

void WellObj::load(io::IStream& s) {
    ChangeCapacityObj::load(s);
    std::uint32_t version = 0;
    float fill = 0.0f;
    float delay = 0.0f;
    s >> version >> fill >> delay;
    if (!s.ok()) return;
    fill_timer_ = fill;
    delay_timer_ = delay;
}

}  // namespace kolta::verdane

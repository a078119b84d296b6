// Attaching the farm to the game screen, the day's weather settings and the rain.
#include "kolta/string_helpers.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_impl.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/state/game.h"
#include "verdane/hud/field_control.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/night_control.h"

namespace kolta::verdane {

namespace {

const char* const weather_kinds[] = {"/wheather/normal", "/wheather/sun", "/wheather/rain"};

}  // namespace

void Farm::update_weather(fw::Control* parent) {
    FarmParts* parts = game_ ? &game_->farm_parts() : nullptr;
    // The overlay is a child of the old field control: it goes first.
    night_control_.reset();
    field_control_ = parts ? parts->make_field_control(parent, this) : std::make_unique<FieldControl>(parent, this);
    if (!day_loop_) {
        night_control_ = parts ? parts->make_night_control(this) : std::make_unique<NightControl>(this);
        field_control_->add_child(night_control_.get());
        weather_control_ = parts ? parts->make_weather_control(parent, "root/game_screen/whether_time_ctrl", location_)
                                 : std::make_unique<WhetherTimeControl>(parent, "root/game_screen/whether_time_ctrl", location_);
    }
    ItemStatControl* stats = game_ ? game_->item_stat_control() : nullptr;
    if (stats) {
        if (parent) parent->add_child(*stats);
        stats->set_mode(2);
    }
    if (!day_loop_) {
        if (stats) {
            stats->set_day_length(total_time_);
            stats->set_day_time_left(time_left_);
        }
        if (weather_control_) weather_control_->set_weather(weather_);
    }
    if (weather_ >= 0 && weather_ <= 2 && has_property_manager(fw::common_property_manager_id)) {
        impl_->weather_properties = std::make_shared<fw::FwPropertyHolder>(
            "root/rain/" + location_ + weather_kinds[weather_], fw::common_property_manager_id);
    }
    auto* holder = impl_->weather_properties.get();
    auto key = [holder](const char* name, float fallback) {
        return holder ? holder->float_value(name, fallback) : fallback;
    };
    const float chance = key("koef_rain_be", 1.0f);
    rain_today_ = chance >= random_between(0.0f, 1.0f);
    rain_start_timer_ = random_between(key("time_start_min_rain", 1.0f), key("time_start_max_rain", 3.0f));
    rain_timer_ = random_between(key("time_lenght_min_rain", 1.0f), key("time_lenght_max_rain", 3.0f));
    for (const auto& ridge : impl_->ridges) {
        const auto& plant = ridge->vegetation();
        if (ridge->is_installed() && plant && plant->is_hungry()) field_control_->show_water_progress(*plant);
    }
}

void Farm::update_rain(float dt) {
    if (rain_today_) {
        if (!rain_started_) rain_start_timer_ -= dt;
        if (rain_start_timer_ <= 0.0f && !rain_started_) {
            rain_started_ = true;
            if (impl_->rain) impl_->rain->start();
        }
        if (rain_started_) {
            rain_timer_ -= dt;
            if (rain_timer_ <= 0.0f) {
                if (impl_->rain) impl_->rain->stop();
                rain_today_ = false;
            }
        }
    }
    if (impl_->rain) impl_->rain->update(dt);
}

}  // namespace kolta::verdane

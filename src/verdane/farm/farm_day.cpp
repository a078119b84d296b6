// The farm's clock: the frame update, the day update, the follow-on day of the day loop,
// the tidying after a day and the start of the next.
#include <algorithm>
#include <string>

#include "kolta/fw_helpers/rand.h"

#include "verdane/creatures/helper.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_impl.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/drop_product_controller.h"
#include "verdane/hud/field_control.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/night_control.h"

namespace kolta::verdane {

void Farm::update(float dt) {
    if (game_ && game_->tutorial_active()) return;
    // Obstacles moved since the last frame (in design mode) block their new cells.
    way_map_.update_obstacles();
    day_time_ += dt;
    update_day(dt);
    install_perk_ridges();
    combo_timer_ -= dt;
    if (game_) game_->feedback().on_update(dt);
    controllers_.update(dt);
    if (game_) {
        if (Helper* helper = game_->helper()) helper->update(dt);
    }
    update_rain(dt);
    // The overlay is made when the farm is attached with the day loop off and lives
    // until the next attachment or the farm's end; nothing to do for it here.
    if (!day_loop_) {
        if (auto* stats = game_ ? game_->item_stat_control() : nullptr) stats->set_day_time_left(time_left_);
        if (night_control_) night_control_->set_time_left(time_left_);
    }
    if (field_control_) field_control_->update(dt);
    if (day_start_sound_pending_) {
        play_sound("data/sounds/day_start");
        day_start_sound_pending_ = false;
    }
}

void Farm::update_day(float dt) {
    time_left_ -= dt;
    bool day_goes_on = false;
    if (force_day_end_) {
        force_day_end_ = false;
    } else {
        if (time_left_ <= 0.0f && day_loop_) start_new_day();
        day_goes_on = time_left_ > 0.0f;
    }
    if (!day_goes_on) {
        bug_speed_factor_ = 1.0f;
        time_left_ = 0.0f;
        impl_->effects.clear();
        // Further frames of an ended day end nothing more.
        if (!day_end_posted_) post_statistics("end_day");
        day_end_posted_ = true;
        return;
    }

    water_storage_.update(dt);
    product_storage_.update(dt);
    well_.update(dt);

    for (const auto& ridge : impl_->ridges) {
        if (!ridge->is_installed()) continue;
        const std::shared_ptr<Vegetation> plant = ridge->vegetation();
        if (!plant) continue;
        std::string kind;
        if (plant->take_upgrade(kind)) {
            play_sound("data/sounds/vegetation_upgrade");
            Inventory* plants = game_ ? game_->inventory_manager(*plant).items(plant->kind()) : nullptr;
            const std::string previous = plant->name();
            plant->init_kind(kind, location_);
            plant->create_functions();
            plant->after_upgrade(previous);
            if (plants) plants->regroup();
        }
        if (plant->take_degrade(kind)) {
            play_sound("data/sounds/vegetation_degrade");
            if (plant->degraded_for_water()) ++dried_back_vegetations_;
            Inventory* plants = game_ ? game_->inventory_manager(*plant).items(plant->kind()) : nullptr;
            // The new kind's behaviours draw and run it: without them the fallen-back
            // plant stood on its ridge unseen, neither thirsty nor bearing.
            plant->init_kind(kind, location_);
            plant->create_functions();
            if (plants) plants->regroup();
        }
        plant->update(dt);
        if (plant->is_dead()) {
            ++killed_vegetations_;
            if (plant->is_dried()) ++dried_vegetations_;
            ridge->remove_vegetation();
            if (game_) game_->clean_inventories();
        }
    }

    for (auto it = impl_->bugs.begin(); it != impl_->bugs.end();) {
        const std::shared_ptr<Bug> bug = *it;
        if (bug->finished() || bug->gone()) {
            it = impl_->bugs.erase(it);
        } else {
            bug->update(dt);
            ++it;
        }
    }

    if (!boss_bug_ || boss_bug_->finished()) {
        if (boss_bug_ && boss_bug_->killed_by_player() && game_) {
            game_->set_exp_display(game_->hero_exp());
            game_->feedback().on_boss_bug_die(*boss_bug_);
            game_->add_hero_exp(boss_bug_->experience());
            game_->show_exp_change(game_->hero_exp(), rounded(boss_bug_->position()));
        }
        boss_bug_.reset();
    } else {
        boss_bug_->update(dt);
    }

    for (auto it = impl_->flying_products.begin(); it != impl_->flying_products.end();) {
        if (it->product() && it->product()->gathered()) {
            release_flying_product(*it);
            it = impl_->flying_products.erase(it);
        } else {
            ++it;
        }
    }
}

void Farm::release_flying_product(const FlyingProduct& product) {
    way_map_.release_area(product.area_id());
    if (const auto controller = product.controller()) controller->finish();
}

void Farm::start_new_day() {
    time_left_ = total_time_;
    day_end_posted_ = false;
    if (!no_want_water_flowers_mode_ && game_) {
        for (;;) {
            auto water = std::make_shared<Water>();
            if (water_storage_.is_full()) break;
            const int before = inventory_.items_count(*water);
            game_->add_item(water);
            // A game that keeps water elsewhere would fill nothing here: stop rather
            // than loop for ever.
            if (inventory_.items_count(*water) == before) break;
        }
    }
    bug_arriver_.skip_wait();
    bug_arriver_.start_day();
}

void Farm::prepare_day() {
    if (!day_prepared_) begin_day();
}

void Farm::begin_day() {
    day_prepared_ = true;
    rain_started_ = false;
    if (impl_->rain) {
        impl_->rain->stop();
        impl_->rain->clear();
    }
    if (game_) {
        game_->close_day_change_tutorial();
        game_->complete_current_tutorial();
        if (VDTutorialManager* tutorials = game_->tutorial_manager()) tutorials->drop_pending_tutorials();
    }
    combo_count_ = 0;
    day_time_ = 0.0f;
    time_left_ = total_time_;
    day_end_posted_ = false;
    // The cap never shortens a day: without any timing max_time is 0, and every later
    // day would end at once.
    total_time_ = std::min(total_time_ + inc_time_, std::max(max_time_, total_time_));
    impl_->bugs.clear();
    bug_arriver_.skip_wait();
    refresh_plant_effects();
    for (const auto& [id, item] : impl_->dropped_items) way_map_.release_area(id);
    impl_->dropped_items.clear();
    for (const auto& [id, prize] : impl_->prizes) way_map_.release_area(id);
    impl_->prizes.clear();
    for (const auto& ridge : impl_->ridges) {
        if (!ridge->is_installed() || !ridge->vegetation()) continue;
        if (ridge->vegetation()->is_removed()) {
            ridge->remove_vegetation();
        } else {
            ridge->vegetation()->restart();
        }
    }
    for (const auto& product : impl_->flying_products) release_flying_product(product);
    impl_->flying_products.clear();
    water_storage_.update_progress();
    well_.update_progress();
    product_storage_.update_progress();
    if (!weather_chosen_) {
        weather_chosen_ = true;
        weather_ = (game_ && game_->day_number() >= 5) ? Fw::Rand() % 3 : 0;
        if (weather_control_) weather_control_->set_weather(weather_);
    }
    controllers_.clear();
    timed_bouquet_checked_ = false;
}

void Farm::start_day() {
    day_prepared_ = false;
    day_played_ = true;
    std::string event = "start_day&n";
    if (game_) {
        if (game_->low_water()) event += "&low_water=yes";
        if (game_->low_storage()) event += "&low_storage=yes";
        if (game_->storage_full()) event += "&full_storage=yes";
        event += std::to_string(game_->day_number());
    }
    post_statistics(event);
    bug_speed_factor_ = 1.0f;
    inventory_.start_day();
    if (game_) {
        if (Helper* helper = game_->helper()) helper->clear_target();
    }
    water_storage_.update_progress();
    product_storage_.update_progress();
    if (water_storage_.level() >= 1) water_storage_.reload_levels();
    if (well_.level() > 0) well_.reload_levels();
    weather_chosen_ = false;
    day_start_sound_pending_ = true;
    if (game_) game_->feedback().on_day_start();
    bug_arriver_.start_day();
    ++days_played_;
    if (game_) game_->save_session();
    sell_prompt_pending_ = true;
}

void Farm::refresh_plant_effects() {
    for (const auto& ridge : impl_->ridges)
        if (ridge->is_installed() && ridge->vegetation()) ridge->vegetation()->reset_environment();
    for (const auto& bug : impl_->bugs) {
        bug->clear_effect_flag();
        bug->clear_environment();
    }
    for (const auto& ridge : impl_->ridges) {
        const auto& plant = ridge->vegetation();
        if (ridge->is_installed() && plant && plant->active()) plant->apply_effects(*this);
    }
}

void Farm::on_custom_action(const std::string& name) {
    if (name != "brake_day_loop") return;
    force_day_end_ = false;
    time_left_ = 0.0f;
}

}  // namespace kolta::verdane

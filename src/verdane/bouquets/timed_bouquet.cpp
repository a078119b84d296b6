#include "verdane/bouquets/timed_bouquet.h"

#include "framework/images/graphics.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/property_manager_selecter.h"
#include "properties/rectangle_property_holder.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/game/state/game.h"
#include "verdane/game/progress/game_bonuses.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/farm_text_controls.h"

namespace kolta::verdane {

TimedBouquet::TimedBouquet(const std::string& name, float time, Farm* farm)
    : Bouquet(name, "root/bouquets_screen/bouquet_points/timed_bouquet", farm) {
    if (fw::property_manager(fw::common_property_manager_id))
        stopwatch_holder_ = std::make_unique<fw::RectanglePropertyHolder>(
            "root/bouquets_screen/bouquets_control/timed_bouquet/timer_back", fw::common_property_manager_id);
    timer_spot_ = construct_text_spot_prop_farm(nullptr, control_path() + "/timer", fw::lang_property_manager_id,
                                                fw::lang_property_manager_id);
    Game* game = farm ? farm->game() : nullptr;
    const float bonus = game ? game->bonuses().timed_bouquet_time : 0.0f;
    time_left_ = time + time * bonus;
    total_time_ = time_left_;
    if (auto animation = shop_animation("data/bouquets_shop/stopwatch/stopwatch.a3d")) {
        stopwatch_ = std::make_shared<fw::a3d::AnimationRender>();
        stopwatch_->set_animation(std::move(animation));
    }
}

TimedBouquet::~TimedBouquet() = default;

int TimedBouquet::sell_price() const {
    const int p = Bouquet::sell_price();
    return p + static_cast<int>(time_left_ / 100.0f * static_cast<float>(p) + 0.5f);
}

bool TimedBouquet::is_finished() const { return time_left_ == 0.0f || can_be_salled(); }

bool TimedBouquet::countdown_runs() const {
    if (fw::settings::config_keys().debug_stop_timed_bouquet.get()) return false;
    Game* game = farm() ? farm()->game() : nullptr;
    if (game) {
        if (game->tutorial_active()) return false;
    }
    return !on_top_ || on_top_();
}

void TimedBouquet::on_update(float dt) {
    Bouquet::on_update(dt);
    if (countdown_runs()) time_left_ -= dt;
    if (time_left_ < 0.0f) time_left_ = 0.0f;
    if (!stopwatch_) return;
    if (total_time_ == 0.0f) total_time_ = 1.0f;
    stopwatch_->set_time(stopwatch_->play_time() * (time_left_ / total_time_));
    if (stopwatch_holder_) {
        const PointI at = stopwatch_holder_->position();
        stopwatch_->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
    }
    const std::string text = std::to_string(static_cast<int>(time_left_ + 0.5f));
    if (text == timer_text_) return;
    timer_text_ = text;
    if (timer_spot_) timer_spot_->spot()->set_text(std::wstring(text.begin(), text.end()));
}

void TimedBouquet::on_draw(Fw::Graphics* g) {
    Bouquet::on_draw(g);
    if (!g) return;
    if (stopwatch_) stopwatch_->render(*g);
    if (timer_spot_) timer_spot_->spot()->draw(g);
}

}  // namespace kolta::verdane

#include "verdane/hud/stat_panels.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/string_spot.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/profiler.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/game/farm_paths.h"
#include "verdane/game/game.h"
#include "verdane/game/vd_resource_manager.h"

namespace kolta::verdane {

TimeControl::TimeControl(fw::Control& parent, const std::string& path)
    : fw::Control(parent, path, fw::lang_property_manager_id) {
    sounds_ = [](const std::string& name) { fw::play_sound(name, false, true); };
}

TimeControl::~TimeControl() = default;

void TimeControl::set_time_left(float seconds) {
    if (!render_) return;
    time_left_ = seconds;
    if (seconds >= 5.0f) return;
    const int second = static_cast<int>(seconds);
    if (second == last_tick_second_) return;
    last_tick_second_ = second;
    if (sounds_) sounds_("data/sounds/tick");
}

float TimeControl::day_fraction() const {
    // Before the farm has set a day there is nothing spent.
    if (!(day_length_ > 0.0f)) return 0.0f;
    return std::clamp((day_length_ - time_left_) / day_length_, 0.0f, 1.0f);
}

void TimeControl::on_activate() {
    if (auto animation = farm_animation(animation_path)) {
        render_ = std::make_shared<fw::a3d::AnimationRender>();
        render_->set_animation(std::move(animation));
    }
    fw::Control::on_activate();
}

void TimeControl::on_deactivate() {
    render_.reset();
    fw::Control::on_deactivate();
}

void TimeControl::on_draw(Fw::Graphics* g) {
    if (!render_ || !g) return;
    ProfileBlock scope("TimeControl::on_draw");
    render_->set_time(render_->play_time() * day_fraction());
    render_->render(*g);
}

DaysHolderControl::DaysHolderControl(fw::Control& parent, Game* game)
    : fw::Control(parent, parent.get_path() + "/days_holder", fw::lang_property_manager_id),
      game_(game),
      day_text_(std::make_unique<fw::StringSpot>()) {
    if (auto resources = VDResourceManager::instance()) background_ = resources->image("data/interface/days_holder");
    if (background_) set_dimensions({background_->GetWidth(), background_->GetHeight()});
}

DaysHolderControl::~DaysHolderControl() = default;

void DaysHolderControl::on_update(float) {
    if (!game_) return;
    const int day = game_->day() + 1;
    if (day == shown_day_) return;
    shown_day_ = day;
    day_text_->set_text(delimiter_int(day));
}

void DaysHolderControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    if (background_) g->DrawImage(background_, 0, 0);
    day_text_->draw(g);
}

}  // namespace kolta::verdane

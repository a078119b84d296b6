#include "verdane/hud/stat_panels.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/widgets/image_spot_prop.h"
#include "verdane/widgets/small_widgets.h"

namespace kolta::verdane {

namespace {

std::string location_of(const Game* game) { return game ? game->current_location() : std::string(); }

}  // namespace

MoneyHolderControl::MoneyHolderControl(fw::Control& parent, Game* game, const std::string& folder)
    : fw::Control(parent, parent.get_path() + "/money_holder", fw::lang_property_manager_id),
      blink_(std::make_unique<BlinkControl>("root/common/blinking_not_enjoy_money")),
      folder_(folder),
      game_(game),
      location_(location_of(game)) {
    add_child(*blink_);
    auto resources = VDResourceManager::instance();
    std::shared_ptr<fw::FontLoader> fonts;
    if (resources) fonts = std::shared_ptr<fw::FontLoader>(resources, &resources->font_loader());
    money_text_ = std::make_unique<fw::TextSpotProp>(this, get_path() + "/money_count", "", fw::lang_property_manager_id,
                                                     fw::lang_property_manager_id, fonts);
    fw::FwPropertyHolder holder(get_path(), fw::lang_property_manager_id);
    color_blink_ = holder.color_value<Fw::Color>(
        "color_blink", color_blink_,
        properties::make_property_value_updater<const std::string&>([this](const std::string& text) {
            color_blink_ = fw::parse_color<Fw::Color>(text);
        }));
}

MoneyHolderControl::~MoneyHolderControl() = default;

void MoneyHolderControl::blink() { blink_->start(); }

bool MoneyHolderControl::blinking_hidden() const { return !blink_->is_shown(); }

const std::wstring& MoneyHolderControl::money_text() const { return money_text_->spot()->get_text(); }

void MoneyHolderControl::load_location_parts() {
    money_image_ = std::make_shared<ImageSpotProp>(*this, get_path() + "/" + location_ + "/money_image", "common");
    money_image_->spot()->set_image(image_or_none("data/interface/money/" + location_));
}

void MoneyHolderControl::on_activate() {
    load_location_parts();
    background_ = image_or_none("data/interface/" + folder_ + "/money_holder");
    if (background_) set_dimensions({background_->GetWidth(), background_->GetHeight()});
}

void MoneyHolderControl::on_deactivate() {
    money_image_.reset();
    background_.reset();
}

void MoneyHolderControl::on_update(float) {
    if (!game_) return;
    const int money = game_->money();
    if (money != shown_money_) {
        shown_money_ = money;
        money_text_->spot()->set_text(delimiter_int(money));
    }
    const std::string& location = game_->current_location();
    if (location != location_) {
        location_ = location;
        load_location_parts();
    }
}

void MoneyHolderControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    ProfileBlock scope("MoneyHolderControl::on_draw");
    if (background_) g->DrawImage(background_, 0, 0);
    fw::TextSpot& number = *money_text_->spot();
    if (blink_->is_shown()) {
        number.draw(g);
    } else {
        const Fw::Color saved = number.get_color();
        number.set_color(color_blink_);
        number.draw(g);
        number.set_color(saved);
    }
    if (money_image_) money_image_->spot()->draw(g);
}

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
    : fw::Control(parent, parent.get_path() + "/days_holder", fw::lang_property_manager_id), game_(game) {
    auto resources = VDResourceManager::instance();
    std::shared_ptr<fw::FontLoader> fonts;
    if (resources) fonts = std::shared_ptr<fw::FontLoader>(resources, &resources->font_loader());
    day_text_ = std::make_unique<fw::TextSpotProp>(this, get_path() + "/day_count", "", fw::lang_property_manager_id,
                                                   fw::lang_property_manager_id, fonts);
    background_ = image_or_none("data/interface/days_holder");
    if (background_) set_dimensions({background_->GetWidth(), background_->GetHeight()});
}

DaysHolderControl::~DaysHolderControl() = default;

void DaysHolderControl::on_update(float) {
    if (!game_) return;
    const int day = game_->day() + 1;
    if (day == shown_day_) return;
    shown_day_ = day;
    day_text_->spot()->set_text(delimiter_int(day));
}

const std::wstring& DaysHolderControl::day_text() const { return day_text_->spot()->get_text(); }

const fw::TextSpot& DaysHolderControl::day_spot() const { return *day_text_->spot(); }

void DaysHolderControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    if (background_) g->DrawImage(background_, 0, 0);
    day_text_->spot()->draw(g);
}

}  // namespace kolta::verdane

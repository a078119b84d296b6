#include "verdane/widgets/night_control.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

constexpr const char* kNightSound = "data/sounds/night";

}  // namespace

NightControl::NightControl(Farm* farm, std::shared_ptr<VDResourceManager> resources) : farm_(farm) {
    if (!resources) resources = VDResourceManager::instance();
    time_left_ = farm ? farm->time_left() : 0.0f;
    const auto screen = fw::screen_dimensions();
    set_dimensions({screen.width, screen.height});
    const std::string location = farm ? farm->location() : std::string();
    if (!location.empty()) night_image_ = resources->image(location, "data/game/farms/night/" + location);
    if (fw::property_manager(fw::common_property_manager_id)) {
        holder_ = std::make_unique<fw::FwPropertyHolder>("root/common/night_control", fw::common_property_manager_id);
        holder_->int_value("max_alpha", 100, properties::make_value_updater(&max_alpha_));
        // Whole seconds, whatever the text.
        holder_->float_value("start_time", 10.0f,
                             properties::make_property_value_updater<float>(
                                 [this](float seconds) { start_time_ = static_cast<int>(seconds); }));
    }
    night_sound_ = fw::load_sound(kNightSound, true);
    play_ = [](const std::string& name) { fw::play_sound(name, false, false); };
}

NightControl::~NightControl() {
    if (night_sound_ != -1) fw::unload_sound(night_sound_);
}

int NightControl::alpha() const {
    if (static_cast<float>(start_time_) <= time_left_ || start_time_ <= 0) return -1;
    // A time past the end of the day stays at the darkest.
    const float f = std::min(1.0f, 1.0f - time_left_ / static_cast<float>(start_time_));
    return static_cast<int>(static_cast<float>(max_alpha_) * f + 0.5f);
}

void NightControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("NightControl::on_draw");
    if (!night_image_) return;
    const int a = alpha();
    if (a < 0) return;
    if (!night_sound_played_) {
        night_sound_played_ = true;
        if (play_) play_(kNightSound);
    }
    const Fw::Color kept = g->GetColor();
    const bool kept_colorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    g->SetColor(Fw::Color(255, 255, 255, a));
    g->DrawImage(night_image_.get(), 0, 0);
    g->SetColorizeImages(kept_colorize);
    g->SetColor(kept);
}

}  // namespace kolta::verdane

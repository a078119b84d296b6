#include "verdane/farm/farm_parts.h"

#include "framework/fw_app_base.h"
#include "fw_game/lw_engine/game/common.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/sound_facade.h"
#include "verdane/creatures/bug.h"
#include "verdane/hud/field_control.h"
#include "verdane/widgets/night_control.h"

namespace kolta::verdane {

std::shared_ptr<Bug> FarmParts::make_bug(const std::string& name, const PointF& position, Farm* farm) {
    return std::make_shared<Bug>(name, position, farm);
}

std::shared_ptr<BossBug> FarmParts::make_boss_bug(const std::string& name, const PointF& position, Farm* farm) {
    return std::make_shared<BossBug>(name, position, farm);
}

std::unique_ptr<FieldControl> FarmParts::make_field_control(fw::Control* parent, Farm* farm) {
    return std::make_unique<FieldControl>(parent, farm);
}

std::unique_ptr<NightControl> FarmParts::make_night_control(Farm* farm) { return std::make_unique<NightControl>(farm); }

std::unique_ptr<WhetherTimeControl> FarmParts::make_weather_control(fw::Control* parent, const std::string& layout_path,
                                                                    const std::string& location) {
    return std::make_unique<WhetherTimeControl>(parent, layout_path, location);
}

void FarmParts::play_sound(const std::string& name) { fw::play_sound(name, false, true); }

void FarmParts::show_message(const std::string& caption, const std::string& text) {
    fw_game::lw_engine::show_information_message(caption, text);
}

int FarmParts::drop_radius() {
    fw::Skin* skin = fw::skin();
    return skin ? skin->int_value("root/common", "radius_for_drop", 10) : 10;
}

SizeI FarmParts::field_size() {
    Fw::FwAppBase* app = Fw::GetApp();
    if (!app || app->GetWidth() <= 0 || app->GetHeight() <= 0) return {1024, 768};
    return {app->GetWidth(), app->GetHeight()};
}

}  // namespace kolta::verdane

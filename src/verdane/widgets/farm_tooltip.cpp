#include "verdane/widgets/farm_tooltip.h"

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {


FarmTooltip::FarmTooltip(const std::string& path, const std::string& name, const std::string& text_path,
                         std::shared_ptr<VDResourceManager> resources)
    : fw::TextTooltip(path + "/" + name, fw::skin_text_or_path(text_path)) {
    if (!resources) resources = VDResourceManager::instance();
    const std::string node = path + "/" + name;
    fw::FwPropertyHolder common(node, fw::common_property_manager_id);
    set_frame_image(resources->image(common.value("frame_image", "data/tooltip/tooltip")));
    fw::FwPropertyHolder lang(node, fw::lang_property_manager_id);
    if (auto font = resources->get_font(lang.value("font", ""))) get_text_control().set_font(std::move(font));
    update_layout();
    hide();
    fade_in_next_time();
}

FarmTooltip::~FarmTooltip() = default;

std::shared_ptr<FarmTooltip> FarmTooltip::make(const std::string& path, const std::string& name,
                                               const std::string& text_path,
                                               std::shared_ptr<VDResourceManager> resources) {
    return std::make_shared<FarmTooltip>(path, name, text_path, std::move(resources));
}

void FarmTooltip::fade_in_next_time() {
    set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(this, kFadeSeconds));
}

void FarmTooltip::on_update(float seconds) {
    ProfileBlock scope("FarmTooltip::on_update");
    if (!is_visible() && !has_running_visibility_effect()) set_visible(true);
}

void FarmTooltip::on_visibility_changed() { update_layout(); }

void FarmTooltip::on_hide() {
    set_visibility_effect(nullptr);
    hide();
    fade_in_next_time();
}

}  // namespace kolta::verdane

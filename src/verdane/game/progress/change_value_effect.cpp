#include "verdane/game/progress/change_value_effect.h"

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

std::shared_ptr<Fw::Font> font_named(const std::string& name) {
    auto resources = VDResourceManager::instance();
    return resources ? resources->get_font(name) : nullptr;
}

}  // namespace

ChangeValueEffect::ChangeValueEffect(Game* game, const std::string& kind, int value) : game_(game), value_(value) {
    const std::string path = "root/common/change_value_effects/" + kind;
    using properties::make_property_value_updater;
    if (fw::property_manager(fw::lang_property_manager_id)) {
        language_holder_ = std::make_shared<fw::FwPropertyHolder>(path, fw::lang_property_manager_id);
        auto& lang = *language_holder_;
        add_font_ = font_named(lang.value("font_add", "default", make_property_value_updater<const std::string&>(
                                                                     [this](const std::string& name) { add_font_ = font_named(name); })));
        take_font_ = font_named(lang.value("font_take", "default", make_property_value_updater<const std::string&>(
                                                                       [this](const std::string& name) { take_font_ = font_named(name); })));
        take_color_ = lang.color_value("take_font_color", take_color_, properties::make_value_updater(&take_color_));
        add_color_ = lang.color_value("add_font_color", add_color_, properties::make_value_updater(&add_color_));
    } else {
        add_font_ = take_font_ = font_named("default");
    }
    if (fw::property_manager(fw::common_property_manager_id)) {
        common_holder_ = std::make_shared<fw::FwPropertyHolder>(path, fw::common_property_manager_id);
        take_text_path_ = common_holder_->value("take_text_base", "", properties::make_value_updater(&take_text_path_));
        add_text_path_ = common_holder_->value("add_text_base", "", properties::make_value_updater(&add_text_path_));
    }
}

ChangeValueEffect::~ChangeValueEffect() = default;

std::wstring ChangeValueEffect::change_text(int value) const {
    const std::string& path = value_ < value ? add_text_path_ : take_text_path_;
    if (path.empty()) return {};
    fw::Skin* skin = fw::skin();
    if (!skin) return {};
    TextParams params;
    params.set(L"%value%", delimiter_int(value - value_));
    const std::string location = game_ ? game_->current_location() : std::string();
    params.set(L"%money%", skin->get_text("root/" + location + "/money/@text"));
    return skin->get_text_replaced(path, params);
}

void ChangeValueEffect::show_change(int value, bool at_position, const PointI& position) {
    if (value == value_) return;
    const bool gain = value_ < value;
    auto spot = std::make_shared<fw::StringSpot>();
    const auto& font = gain ? add_font_ : take_font_;
    spot->set_font(font);
    spot->set_color(gain ? add_color_ : take_color_);
    spot->set_text(change_text(value));
    const auto [w, h] = spot->get_dimensions();
    spot->set_dimensions(w, h);
    const PointI centre = at_position || !game_ ? position : game_->mouse_position();
    const PointI at = centred_top_left(centre, PointI(w, h));
    spot->set_position(at.x, at.y);
    if (game_) game_->feedback().show_flying_text(*game_, spot, font);
    value_ = value;
}

}  // namespace kolta::verdane

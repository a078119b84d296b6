#include "verdane/widgets/universal_spot_button.h"

#include "fw_game/game_helpers.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/editor/editor_value_lists.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/quests/read_actions.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/text_button_spot.h"

namespace kolta::verdane {

namespace {

constexpr const char* kGlobalMap = "global_map";

GlobalMapActionButton::ConditionTest& condition_test() {
    static GlobalMapActionButton::ConditionTest test;
    return test;
}

bool lists_no_conditions(const fw_game::NamedProperties& record) {
    const auto found = record.parameters.find("conditions");
    if (found == record.parameters.end()) return true;
    for (const std::string& name : split_semicolon_list(found->second))
        if (!name.empty()) return false;
    return true;
}

}  // namespace

VDUniversalSpotButton::VDUniversalSpotButton(fw::Control& parent, const std::string& path,
                                             const std::string& manager_id, bool fit_to_spots,
                                             std::shared_ptr<VDResourceManager> resources)
    : path_(path),
      property_manager_id_(manager_id),
      fit_to_spots_(fit_to_spots),
      resources_(resources ? std::move(resources) : VDResourceManager::instance()) {
    parent.add_child(*this);
    rect_holder_ = std::make_shared<fw::PropertyControlHolder>(*this, path_, property_manager_id_);
    set_holder(rect_holder_);
    rect_holder_->value("spots", "",
                        properties::make_property_value_updater<const std::string&>(
                            [this](const std::string& value) { on_spots_changed(value, false); }));
    rect_holder_->value("spots_checked", "",
                        properties::make_property_value_updater<const std::string&>(
                            [this](const std::string& value) { on_spots_changed(value, true); }));
    check_button_ = rect_holder_->bool_value("check_button", false);
    checked_ = rect_holder_->bool_value("checked_start", false);
    set_sound(rect_holder_->value("sounds_path", "data/sounds/buttons/simple_button_%state%"));
}

VDUniversalSpotButton::~VDUniversalSpotButton() {
    clear_spots();
    extra_spots_.clear();
    extra_checked_spots_.clear();
}

void VDUniversalSpotButton::add_spot(const std::shared_ptr<BaseSpot>& spot) {
    if (!spot) return;
    extra_spots_.push_back(spot);
    if (!checked_) ButtonWithSpots::add_spot(spot, show_always);
}

void VDUniversalSpotButton::add_checked_spot(const std::shared_ptr<BaseSpot>& spot) {
    if (!spot) return;
    extra_checked_spots_.push_back(spot);
    if (checked_) ButtonWithSpots::add_spot(spot, show_always);
}

void VDUniversalSpotButton::set_checked(bool checked) {
    checked_ = checked;
    rebuild_spots(checked_ ? spots_checked_ : spots_, checked_);
}

void VDUniversalSpotButton::on_spots_changed(const std::string& value, bool checked_list) {
    (checked_list ? spots_checked_ : spots_) = value;
    rebuild_spots(checked_ ? spots_checked_ : spots_, checked_);
}

std::shared_ptr<fw_game::gui::ButtonWithSpots::BaseSpot> VDUniversalSpotButton::make_spot(const std::string& name,
                                                                           const std::string& spot_path) {
    std::string kind = name;
    fw_game::remove_number_suffix(kind);
    if (kind == "image") {
        std::shared_ptr<fw::ImageLoader> images;
        if (resources_) images = std::shared_ptr<fw::ImageLoader>(resources_, &resources_->image_loader());
        return fw_game::gui::ImageButtonSpot::create(spot_path, property_manager_id_, images);
    }
    if (kind == "text") {
        fw::FwPropertyHolder holder(spot_path, property_manager_id_);
        const std::string key = holder.value("text_key", holder.path() + "/@label");
        const std::wstring label = fw::skin_text(key);
        std::shared_ptr<fw::FontLoader> fonts;
        if (resources_) fonts = std::shared_ptr<fw::FontLoader>(resources_, &resources_->font_loader());
        return std::make_shared<VDTextButtonSpot>(label, spot_path, property_manager_id_, fonts, true, this, -1,
                                                  resources_);
    }
    if (kind == "a3d") {
        std::shared_ptr<fw::AnimationLoader> animations;
        if (resources_) animations = std::shared_ptr<fw::AnimationLoader>(resources_, &resources_->animation_loader());
        return std::make_shared<VDA3DButtonSpot>(nullptr, nullptr, nullptr, nullptr, spot_path, property_manager_id_,
                                                 animations, false, resources_);
    }
    return nullptr;
}

void VDUniversalSpotButton::rebuild_spots(const std::string& list, bool checked_list) {
    clear_spots();
    const std::string prefix = path_ + "/spots" + (checked_list ? "_checked" : "") + "/";
    for (const std::string& name : split_semicolon_list(list)) {
        if (name.empty()) continue;
        if (auto spot = make_spot(name, prefix + name)) ButtonWithSpots::add_spot(spot, show_always);
    }
    // The extent of no spots is no size: the button keeps the one it has.
    if (fit_to_spots_ && spot_count() > 0) {
        const math::Point2<int> top_left = spots_top_left();
        const math::Point2<int> bottom_right = spots_bottom_right();
        rect_holder_->set_dimensions({bottom_right.x - top_left.x, bottom_right.y - top_left.y});
    }
    for (const auto& spot : checked_ ? extra_checked_spots_ : extra_spots_) ButtonWithSpots::add_spot(spot, show_always);
}

void VDUniversalSpotButton::on_selected() {
    ButtonWithSpots::on_selected();
    if (!check_button_) return;
    checked_ = !checked_;
    rebuild_spots(checked_ ? spots_checked_ : spots_, checked_);
}

GlobalMapActionButton::GlobalMapActionButton(Game* game, fw::Control& parent, const std::string& path,
                                             bool fit_to_spots, std::shared_ptr<VDResourceManager> resources)
    : VDUniversalSpotButton(parent, path, kGlobalMap, fit_to_spots, std::move(resources)),
      button_path_(path),
      game_(game) {
    conditions_holder_ = std::make_shared<fw::FwPropertyHolder>(path + "/conditions", kGlobalMap);
    conditions_holder_->value("conditions", "",
                              properties::make_property_value_updater<const std::string&>(
                                  [this](const std::string& value) { on_conditions_changed(value); }));
    actions_holder_ = std::make_shared<fw::FwPropertyHolder>(path + "/actions", kGlobalMap);
    if (auto* selecters = properties::property_value_selecters())
        selecters->set(actions_holder_->path(), "actions", ActionsPropertyValueSelecter::instance());
    actions_holder_->value("actions", "",
                           properties::make_property_value_updater<const std::string&>(
                               [this](const std::string& value) { on_actions_changed(value); }));
}

GlobalMapActionButton::~GlobalMapActionButton() {
    conditions_holder_.reset();
    actions_holder_.reset();
}

void GlobalMapActionButton::set_condition_test(ConditionTest test) { condition_test() = std::move(test); }

void GlobalMapActionButton::on_conditions_changed(const std::string& value) {
    conditions_ = fw_game::NamedProperties();
    conditions_.parameters["conditions"] = value;
    conditions_.parameters["conditions_prop_base"] = conditions_holder_->path();
    conditions_.parameters["prop_base"] = button_path_;
    conditions_.parameters["property_manager_id"] = conditions_holder_->manager_id();
    if (auto* selecters = properties::property_value_selecters())
        selecters->set(conditions_holder_->path(), "conditions", ConditionsPropertyValueSelecter::instance());
}

void GlobalMapActionButton::on_actions_changed(const std::string& value) {
    utils::read_actions(value, actions_holder_->path(), actions_holder_->manager_id(), actions_);
}

bool GlobalMapActionButton::try_condition(const fw_game::NamedProperties& record) {
    if (const auto& test = condition_test()) return test(record, game_);
    return lists_no_conditions(record);
}

bool GlobalMapActionButton::conditions_hold() { return try_condition(conditions_); }

void GlobalMapActionButton::dispatch(const NamedAction& action) {
    if (game_) game_->action_dispatcher().dispatch(action);
}

void GlobalMapActionButton::on_selected() {
    VDUniversalSpotButton::on_selected();
    if (!try_condition(conditions_)) return;
    // A copy: an action may change the layout and so the list.
    const fw::ActionList actions = actions_;
    for (const auto& record : actions) {
        if (record && try_condition(*record)) dispatch(NamedAction(*record));
    }
}

}  // namespace kolta::verdane

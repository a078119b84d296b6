#include "verdane/dialogs/vd_dialog_spot_factory.h"


#include "fw_game/named_properties.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "properties/fw_property_holder.h"
#include "properties/property_holder.h"
#include "verdane/dialogs/buttons_baloon_spot.h"
#include "verdane/dialogs/dialog_game.h"
#include "verdane/dialogs/dialog_page_string_button_spot.h"
#include "verdane/dialogs/fill_rect_spots.h"
#include "verdane/dialogs/person_spot.h"
#include "verdane/dialogs/quest_results_spot.h"
#include "verdane/dialogs/vd_dialog_page_animation3d_spot.h"
#include "verdane/dialogs/vd_dialog_page_baloon_spot.h"
#include "verdane/quests/read_actions.h"

namespace kolta::verdane {

namespace {

void read_float(fw_game::NamedProperties& record, properties::PropertyHolder& holder, const char* key,
                float fallback, const char* record_key) {
    record.parameters[record_key] = utils::float_text(holder.float_value(key, fallback));
}

void read_text(fw_game::NamedProperties& record, properties::PropertyHolder& holder, const char* key,
               const char* fallback, const char* record_key) {
    record.parameters[record_key] = holder.value(key, fallback);
}

}  // namespace

VDDialogSpotFactory::VDDialogSpotFactory(fw_game::gui::ReadActionsFunction read_actions, DialogGame* game,
                                         QuestDialogRequests* screen, std::string quest_name)
    : read_actions_(std::move(read_actions)), game_(game), screen_(screen), quest_name_(std::move(quest_name)) {}

std::shared_ptr<fw_game::gui::DialogPageSpot> VDDialogSpotFactory::create(const std::string& kind,
                                                                          const std::string& path,
                                                                          std::string manager_id,
                                                                          fw_game::gui::DialogControl* owner,
                                                                          fw_game::gui::DialogResources* resources,
                                                                          bool design_mode) {
    if (kind == "string_button")
        return std::make_shared<DialogPageStringButtonSpot>(resources, owner, path, manager_id, read_actions_, game_,
                                                            screen_);
    if (kind == "buttons_baloon")
        return std::make_shared<DialogPageButtonsBaloonSpot>(resources, owner, path, manager_id, design_mode,
                                                             read_actions_, farm_quest_command_handler(), game_,
                                                             screen_, quest_name_);
    const auto location = [this] { return game_ ? game_->current_location() : std::string(); };
    if (kind == "person")
        return std::make_shared<DialogPageAnimationPersonVD>(resources, owner, path, manager_id, location(), game_);
    if (kind == "vd_baloon")
        return std::make_shared<VDDialogPageBaloonSpot>(resources, owner, path, manager_id, design_mode, location(),
                                                        game_);
    if (kind == "vd_fill_rect") return std::make_shared<VDDialogFillRectSpot>(owner, path, manager_id);
    if (kind == "vd_animation") return std::make_shared<VDDialogPageAnimation3dSpot>(resources, owner, path, manager_id);
    if (kind == "vd_quest_result_spot")
        return std::make_shared<VDQuestResultsDialogSpot>(resources, owner, path, manager_id, screen_);
    return nullptr;
}

std::string VDDialogSpotFactory::kinds() {
    return "string_button; buttons_baloon; person; vd_baloon; vd_fill_rect; vd_animation; vd_quest_result_spot";
}

std::string VDDialogSpotFactory::action_names(const std::string& kind) {
    if (kind == "person") return "start_talk; start_emotion; stop_talk; stop_emotion; change_emotion";
    if (kind == "vd_quest_result_spot") return "move_to_center";
    if (kind == "vd_baloon") return "next_person";
    if (kind == "vd_animation") return "set_time";
    return "";
}

void VDDialogSpotFactory::read_action_params(fw_game::NamedProperties& action, properties::PropertyHolder& holder) {
    const std::string& name = action.name;
    if (name == "start_emotion") {
        read_float(action, holder, "play_time", 0.0f, "play_time");
        read_text(action, holder, "emotion", "normal", "emotion");
        read_float(action, holder, "start_morph_time", 0.0f, "start_morph_time");
        read_float(action, holder, "end_morph_time", 1.0f, "end_morph_time");
    } else if (name == "change_emotion") {
        read_text(action, holder, "emotion", "normal", "emotion");
        read_float(action, holder, "start_morph_time", 0.5f, "morph_time");
    } else if (name == "start_talk") {
        read_float(action, holder, "talk_time", 10.0f, "talk_time");
    } else if (name == "stop_emotion") {
        read_float(action, holder, "end_morph_time", 0.0f, "end_morph_time");
    } else if (name == "set_time") {
        read_float(action, holder, "time", 0.0f, "time");
    } else if (name == "next_person") {
        // The designer picks the next speaker from the listed persons.
        offer_person_names(holder.path(), "person");
        read_text(action, holder, "person", "hero", "person_name");
        read_float(action, holder, "hide_time", 0.5f, "hide_time");
        read_float(action, holder, "show_time", 0.5f, "show_time");
        read_float(action, holder, "hide_delay", 0.0f, "hide_delay");
        read_float(action, holder, "show_delay", 0.0f, "show_delay");
        read_float(action, holder, "hide_alpha", 0.0f, "hide_alpha");
        read_float(action, holder, "show_alpha", 1.0f, "show_alpha");
        action.parameters["prop_base"] = holder.path();
        auto* farm_holder = dynamic_cast<fw::FwPropertyHolder*>(&holder);
        action.parameters["prop_manager_id"] = farm_holder ? farm_holder->manager_id() : std::string();
    }
}

}  // namespace kolta::verdane

#include "verdane/quests/quest_screen_control.h"

#include "kolta/config/config.h"
#include "kolta/fw/gui/controls/events.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/quests_info.h"
#include "verdane/quests/quests_info_control.h"

namespace kolta::verdane {

namespace {

constexpr const char* control_path = "root/quest_screen/quest_screen_control";
constexpr const char* entries_layout_path = "root/quest_screen";

}  // namespace

QuestScreenControl::QuestScreenControl(Game& game, std::shared_ptr<VDResourceManager> resources)
    : fw::Control(control_path, fw::lang_property_manager_id), game_(game), resources_(std::move(resources)) {}

QuestScreenControl::~QuestScreenControl() = default;

void QuestScreenControl::rebuild() {
    children_.clear();
    int y = 0;
    int index = 0;
    for (const auto& [key, entry] : game_.quests_info().infos()) {
        auto child = std::make_shared<QuestsInfoControl>(*this, game_, entry.holder, entry.title_key, entry.needs,
                                                         entries_layout_path, index, resources_);
        child->set_position({0, y});
        y += child->get_dimensions().height;
        children_.push_back(std::move(child));
        ++index;
    }
    int height = 0;
    for (const auto& child : children_) {
        add_child(*child);
        height += child->get_dimensions().height;
    }
    fw::FwPropertyHolder holder(control_path, fw::lang_property_manager_id);
    dimensions_ = holder.dimensions_value("dimensions", {0, 0}, properties::make_value_updater(&dimensions_));
    set_dimensions(dimensions_);
    set_dimensions({dimensions_.width, height});
    set_position({0, 0});
}

fw::VotingResult QuestScreenControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::KeyEvent*>(&event) != nullptr;
}

fw::HandlingResult QuestScreenControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    const auto* press = dynamic_cast<const fw::KeyPressEvent*>(&event);
    if (!press || press->key() != toggle_key) return false;
    fw::Config& config = fw::user_config();
    int shown = 0;
    try {
        shown = config.get("options/@show_capacity", 0);
    } catch (const std::exception&) {
        // A damaged value counts as off: the key turns it on.
    }
    config.set("options/@show_capacity", shown == 0 ? 1 : 0);
    rebuild();
    return false;
}

}  // namespace kolta::verdane

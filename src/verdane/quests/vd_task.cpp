#include "verdane/quests/vd_task.h"

#include <cstdlib>

#include "kolta/fw/web_statistics.h"
#include "kolta/io/stream.h"
#include "verdane/editor/editor_value_lists.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/named_action.h"
#include "verdane/quests/conditions.h"
#include "verdane/quests/quest_towns.h"
#include "verdane/quests/quests_info.h"
#include "verdane/quests/read_actions.h"

namespace kolta::verdane {

VDTask::VDTask(Game* game) : game_(game) {
    set_actions_selecter(QuestsActionsPropertyValueSelecter::instance());
    set_conditions_selecter(QuestConditionsPropertyValueSelecter::instance());
}

void VDTask::write_extra(io::OStream& s) const { s << std::uint32_t(0); }

void VDTask::read_extra(io::IStream& s) {
    std::uint32_t ignored = 0;
    s >> ignored;
}

void VDTask::on_activated() {
    if (!game_) return;
    game_->quests_info().set_has_new_quest(true);
    std::optional<QuestTown> town = quest_town(*game_, game_->current_location());
    if (town && town->on_task_activated) town->on_task_activated(path());
}

void VDTask::on_completed() {
    if (!game_) return;
    bool found = false;
    for (int i = 1; i <= 5 && !found; ++i) {
        std::optional<QuestTown> town = quest_town(*game_, "location_" + std::to_string(i));
        found = town && town->opened && town->tasks && !town->tasks->tasks().empty();
    }
    QuestsInfo& info = game_->quests_info();
    if (info.has_new_quest() && !found) info.set_has_new_quest(false);
    if (fw_game::NamedProperties* profile = game_->user_properties()) {
        int count = 1;
        if (const std::string* saved = profile->find("task_completed")) count = std::atoi(saved->c_str()) + 1;
        profile->parameters["task_completed"] = utils::int_text(count);
    }
    fw::WebStatistics::instance().post("task_completed&name=" + game_->current_location() + "/" + path());
    std::optional<QuestTown> current = quest_town(*game_, game_->current_location());
    if (current && current->on_task_completed) current->on_task_completed(path());
}

bool VDTask::check_conditions(const fw_game::NamedProperties& record) {
    return game_ && utils::try_condition(record, *game_);
}

void VDTasksActionsDispatcher::dispatch(fw::ActionList& actions) {
    if (!game_) return;
    for (const auto& record : actions) {
        if (record && utils::try_condition(*record, *game_)) game_->action_dispatcher().dispatch(NamedAction(*record));
    }
}

}  // namespace kolta::verdane

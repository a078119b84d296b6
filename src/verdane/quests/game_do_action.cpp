// The game's executor of action records and its queue of delayed actions.
#include <exception>
#include <list>

#include "kolta/log_channels.h"
#include "verdane/game/game.h"
#include "verdane/game/game_state.h"
#include "verdane/game/named_action.h"
#include "verdane/quests/action_handlers.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/quest_named_action.h"

namespace kolta::verdane {

void Game::subscribe_do_action() {
    state_->action_subscriptions.subscribe(custom_action_type(),
                                           [this](const fw_game::logic::BaseAction& action) { do_action(action); });
}

void Game::queue_delayed_action(const fw_game::NamedProperties& record, float delay, const std::string& type, int tag) {
    DelayedAction& entry = state_->delayed_actions.emplace_back();
    entry.record = record;
    entry.delay = delay;
    entry.type = fw_game::logic::ActionType(type);
    entry.tag = tag;
}

void Game::add_delayed_action(const fw_game::NamedProperties& record, float delay, const std::string& type,
                              const std::weak_ptr<fw::properties_quests::PropertiesBaseQuest>& quest) {
    DelayedAction& entry = state_->delayed_actions.emplace_back();
    entry.record = record;
    entry.delay = delay;
    entry.type = fw_game::logic::ActionType(type);
    // An expired reference locks like an empty one: remember whether a quest was given.
    const std::weak_ptr<fw::properties_quests::PropertiesBaseQuest> none;
    entry.for_quest = quest.owner_before(none) || none.owner_before(quest);
    entry.quest = quest;
}

void Game::update_delayed_actions(float dt) {
    // The entries due now leave the queue first, so what their actions queue waits for a
    // later update.
    auto& queue = state_->delayed_actions;
    std::list<DelayedAction> due;
    for (auto it = queue.begin(); it != queue.end();) {
        it->delay -= dt;
        if (it->delay > 0.0f) {
            ++it;
            continue;
        }
        auto next = std::next(it);
        due.splice(due.end(), queue, it);
        it = next;
    }
    for (const DelayedAction& entry : due) {
        if (entry.for_quest) {
            const auto quest = entry.quest.lock();
            if (!quest) continue;
            QuestNamedAction action{entry.record, quest.get()};
            action.tag = entry.tag;
            state_->action_dispatcher.dispatch(action);
            continue;
        }
        NamedAction action{entry.record, entry.type};
        action.tag = entry.tag;
        state_->action_dispatcher.dispatch(action);
    }
}

void Game::do_action(const fw_game::logic::BaseAction& action) {
    if (action.type != custom_action_type()) return;
}

}  // namespace kolta::verdane

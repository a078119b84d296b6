#include "fw_game/logic/action_dispatcher.h"

namespace kolta::fw_game::logic {

int ActionDispatcher::subscribe(ActionType type, ActionHandler handler) {
    subscriptions_.emplace(next_id_, Subscription{type, std::move(handler)});
    return next_id_++;
}

void ActionDispatcher::unsubscribe(int id) { subscriptions_.erase(id); }

void ActionDispatcher::dispatch(const BaseAction& action) {
    // The next subscription is looked up after each call, so handlers may subscribe and
    // unsubscribe freely; a copy is called, as a handler may unsubscribe itself.
    for (auto entry = subscriptions_.begin(); entry != subscriptions_.end();) {
        const int id = entry->first;
        if (entry->second.type == action.type) {
            ActionHandler handler = entry->second.handler;
            handler(action);
        }
        entry = subscriptions_.upper_bound(id);
    }
}

void ActionSubscriptions::subscribe(ActionType type, ActionHandler handler) {
    ids_.push_back(dispatcher_->subscribe(type, std::move(handler)));
}

void ActionSubscriptions::clear() {
    while (!ids_.empty()) {
        const int id = ids_.back();
        ids_.pop_back();
        dispatcher_->unsubscribe(id);
    }
}

}  // namespace kolta::fw_game::logic

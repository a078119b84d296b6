#include "fw_game/logic/action_dispatcher.h"

#include "kolta/profiler.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::logic {

int ActionDispatcher::subscribe(ActionType type, ActionHandler handler) {
    HandlerList& list = handlers_[type];
    const int id = next_id_;
    list.push_back(Entry{std::move(handler), id});
    subscriptions_.emplace(id, Subscription{type, &list, std::prev(list.end())});
    ++next_id_;
    return id;
}

void ActionDispatcher::unsubscribe(int id) {
    auto found = subscriptions_.find(id);
    if (found == subscriptions_.end()) return;
    const Subscription subscription = found->second;
    subscriptions_.erase(found);
    if (dispatch_depth_ > 0) {
        // A walk may stand on this entry, or the handler may be the one running: it is
        // skipped from now on and destroyed when the outermost dispatch ends.
        subscription.position->removed = true;
        lists_to_clean_.push_back(subscription.type);
        return;
    }
    subscription.list->erase(subscription.position);
    if (subscription.list->empty()) handlers_.erase(subscription.type);
}

void ActionDispatcher::dispatch(const BaseAction& action) {
    ProfileBlock block("ActionDispatcher::dispatch");
    auto found = handlers_.find(action.type);
    if (found == handlers_.end()) return;
    HandlerList& list = found->second;
    struct Depth {
        ActionDispatcher& dispatcher;
        explicit Depth(ActionDispatcher& d) : dispatcher(d) { ++dispatcher.dispatch_depth_; }
        ~Depth() {
            if (--dispatcher.dispatch_depth_ == 0) dispatcher.erase_removed();
        }
    } depth(*this);
    // The successor is taken after each call, so handlers appended meanwhile are reached.
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        if (entry->removed) continue;
        if (!entry->handler) throw properties::BadFunctionCall();
        entry->handler(action);
    }
}

void ActionDispatcher::erase_removed() {
    std::vector<ActionType> types;
    types.swap(lists_to_clean_);
    for (const ActionType& type : types) {
        auto found = handlers_.find(type);
        if (found == handlers_.end()) continue;
        found->second.remove_if([](const Entry& entry) { return entry.removed; });
        if (found->second.empty()) handlers_.erase(found);
    }
}

bool ActionDispatcher::has_handlers(ActionType type) const {
    auto found = handlers_.find(type);
    if (found == handlers_.end()) return false;
    for (const Entry& entry : found->second)
        if (!entry.removed) return true;
    return false;
}

void ActionDispatcher::post_shared(std::shared_ptr<const BaseAction> action) {
    if (!action) return;
    std::lock_guard guard(posted_lock_);
    posted_.push_back(std::move(action));
}

void ActionDispatcher::dispatch_posted() {
    for (;;) {
        std::shared_ptr<const BaseAction> action;
        {
            std::lock_guard guard(posted_lock_);
            if (posted_.empty()) return;
            action = std::move(posted_.front());
            posted_.pop_front();
        }
        dispatch(*action);
    }
}

void ActionSubscriptions::subscribe(ActionType type, ActionHandler handler) {
    ids_.push_back(dispatcher_->subscribe(type, std::move(handler)));
}

void ActionSubscriptions::clear() {
    while (!ids_.empty()) {
        dispatcher_->unsubscribe(ids_.back());
        ids_.pop_back();
    }
}

}  // namespace kolta::fw_game::logic

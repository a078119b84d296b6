#pragma once
// Actions are the message bus of the game layer: a small record whose first member is
// its type, an interned name such as "attach_game", followed by the payload of that
// type. A dispatcher calls every handler subscribed to an action's type at once, in
// subscription order; ActionSubscriptions unsubscribes an object's handlers together.
//
// Subscribing, unsubscribing and dispatch belong to the main thread. Another thread (the
// scene engine's loading thread) posts its actions instead: they wait in a locked queue
// until the main thread runs dispatch_posted.
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fw_game/interned_name.h"

namespace kolta::fw_game::logic {

using ActionType = InternedName;

struct BaseAction {
    explicit BaseAction(ActionType type) : type(type) {}
    ActionType type;
};

using ActionHandler = std::function<void(const BaseAction&)>;

class ActionDispatcher {
public:
    ActionDispatcher() = default;
    // Destroys every handler without calling it.
    ~ActionDispatcher() = default;
    ActionDispatcher(const ActionDispatcher&) = delete;
    ActionDispatcher& operator=(const ActionDispatcher&) = delete;

    // The subscription's id: 0, 1, 2, ... in subscription order, never reused.
    int subscribe(ActionType type, ActionHandler handler);
    // An id that is not subscribed is ignored.
    void unsubscribe(int id);
    // Calls the type's handlers, first subscribed first; one subscribed meanwhile is
    // called in the same dispatch. An empty handler throws "call to empty boost::function"
    // after the ones before it ran.
    void dispatch(const BaseAction& action);

    // Any thread: queues a copy of the action for dispatch_posted.
    template <class Action>
    void post(Action action) {
        post_shared(std::make_shared<const Action>(std::move(action)));
    }
    void post_shared(std::shared_ptr<const BaseAction> action);
    // Main thread: dispatches the posted actions in the order they came.
    void dispatch_posted();

    bool has_handlers(ActionType type) const;
    size_t subscription_count() const { return subscriptions_.size(); }

private:
    struct Entry {
        ActionHandler handler;
        int id;
        // Unsubscribed while a dispatch walked the list: skipped, erased when it ends.
        bool removed = false;
    };
    using HandlerList = std::list<Entry>;
    struct Subscription {
        ActionType type;
        HandlerList* list;
        HandlerList::iterator position;
    };

    void erase_removed();

    std::map<ActionType, HandlerList> handlers_;
    std::map<int, Subscription> subscriptions_;
    int next_id_ = 0;
    int dispatch_depth_ = 0;
    std::vector<ActionType> lists_to_clean_;

    std::mutex posted_lock_;
    std::deque<std::shared_ptr<const BaseAction>> posted_;
};

class ActionSubscriptions {
public:
    // The dispatcher must outlive this object.
    explicit ActionSubscriptions(ActionDispatcher& dispatcher) : dispatcher_(&dispatcher) {}
    ~ActionSubscriptions() { clear(); }
    ActionSubscriptions(const ActionSubscriptions&) = delete;
    ActionSubscriptions& operator=(const ActionSubscriptions&) = delete;

    void subscribe(ActionType type, ActionHandler handler);
    // Unsubscribes every kept id, the latest first.
    void clear();
    const std::vector<int>& ids() const { return ids_; }

private:
    ActionDispatcher* dispatcher_;
    std::vector<int> ids_;
};

}  // namespace kolta::fw_game::logic

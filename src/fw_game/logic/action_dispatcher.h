#pragma once
// Actions are the message bus of the game layer: a small record whose first member is
// its type, an interned name such as "attach_game", followed by the payload of that
// type. A dispatcher calls every handler subscribed to an action's type at once, in
// subscription order; ActionSubscriptions unsubscribes an object's handlers together.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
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
    ActionDispatcher(const ActionDispatcher&) = delete;
    ActionDispatcher& operator=(const ActionDispatcher&) = delete;

    // The subscription's id; ids are never reused.
    int subscribe(ActionType type, ActionHandler handler);
    void unsubscribe(int id);
    // A handler subscribed to the same type meanwhile is called in the same dispatch.
    void dispatch(const BaseAction& action);

private:
    struct Subscription {
        ActionType type;
        ActionHandler handler;
    };
    // By id, which is subscription order.
    std::map<int, Subscription> subscriptions_;
    int next_id_ = 0;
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

private:
    ActionDispatcher* dispatcher_;
    std::vector<int> ids_;
};

}  // namespace kolta::fw_game::logic

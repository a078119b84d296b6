#pragma once
// The action records both find tasks read alike: "push_item_in_task" and "take_object".
// Task is the task's class: its scene(), its static find_item_by_name(scene, name) and
// its commit_take(item). Only the two tasks' sources include this. Main thread only.
#include <string>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/task_item_lists.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"

namespace kolta::fw_game::lw_engine {

// "push_item_in_task": queues each item of the ";"-list "name" that is in the task's scene,
// can be taken and is not shown. The queue is not searched: a name pushed twice is queued twice.
template <class Task, class Visible, class Queue>
void push_items_of_record(const Task& task, const NamedProperties& record, const Visible& visible, Queue& queue) {
    const std::string* names = record.find("name");
    const logic::BaseScene* scene = task.scene();
    if (!names || !scene) return;
    for (const std::string& name : split_action_ids(*names)) {
        auto item = Task::find_item_by_name(*scene, name);
        if (item && item->is_takeable() && !list_holds(visible, item.get())) queue.push_back(item);
    }
}

// "take_object": each item of the ";"-list "name" in the task's scene that is not shown, or
// every one when "instantly" is "true", is taken at once (commit_take); a shown one is
// clicked, so that it flies as a player's find would. Both parameters must be given.
template <class Task, class Visible>
void take_items_of_record(Task& task, const NamedProperties& record, const Visible& visible) {
    const std::string* names = record.find("name");
    const std::string* instantly = record.find("instantly");
    const logic::BaseScene* scene = task.scene();
    if (!names || !instantly || !scene) return;
    const bool at_once = *instantly == "true";
    for (const std::string& name : split_action_ids(*names)) {
        auto item = Task::find_item_by_name(*scene, name);
        if (!item) continue;
        if (at_once || !list_holds(visible, item.get())) {
            task.commit_take(item);
        } else if (logic::ActionDispatcher* dispatcher = scene_dispatcher(task)) {
            dispatcher->dispatch(ObjectAction(click_takeable_object_action(), item));
        }
    }
}

}  // namespace kolta::fw_game::lw_engine

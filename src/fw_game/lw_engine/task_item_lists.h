#pragma once
// The saved lists of the find tasks: items as object references, each list a u32 count
// followed by the references. Main thread only.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fw_game/logic/saved_lists.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

// The list holds that very object.
template <class List, class T>
bool list_holds(const List& list, const T* object) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == object; });
}

// A find task's lists under its current context: the names shown and the queue behind them.
// Switching the context keeps the current lists under the old name and takes back those kept
// under the new one, or starts empty; true when the context changed.
template <class Visible, class Queue>
struct TaskContextLists {
    Visible visible;
    Queue queue;
};

template <class Visible, class Queue>
bool switch_task_context(const std::string& name, std::string& context, Visible& visible, Queue& queue,
                         std::map<std::string, TaskContextLists<Visible, Queue>>& saved) {
    if (name == context) return false;
    saved[context] = TaskContextLists<Visible, Queue>{visible, queue};
    context = name;
    const auto found = saved.find(name);
    if (found != saved.end()) {
        visible = std::move(found->second.visible);
        queue = std::move(found->second.queue);
        saved.erase(found);
    } else {
        visible.clear();
        queue.clear();
    }
    return true;
}

// Queues each named item (find(name) gives it or null) that can be taken and is not shown.
template <class Names, class Find, class Visible, class Queue>
void push_items_in_task(const Names& names, Find find, const Visible& visible, Queue& queue) {
    for (const std::string& name : names) {
        auto item = find(name);
        if (item && item->is_takeable() && !list_holds(visible, item.get())) queue.push_back(item);
    }
}

// "take_object" of a find task: each named item not shown, or all when instantly, is taken
// at once (commit); a shown one is clicked, so that it flies as a player's find would.
template <class Names, class Find, class Visible, class Commit, class Click>
void take_items_by_name(const Names& names, bool instantly, Find find, const Visible& visible, Commit commit,
                        Click click) {
    for (const std::string& name : names) {
        auto item = find(name);
        if (!item) continue;
        if (!list_holds(visible, item.get()) || instantly) {
            commit(item);
        } else {
            click(item);
        }
    }
}

template <class List>
void write_item_list(io::OStream& s, const List& items) {
    s << uint32_t(items.size());
    for (const auto& item : items) s << item;
}

// Empties the list first; a null reference is dropped, and the count is checked against
// the bytes left before anything is read.
template <class List>
void read_item_list(io::IStream& s, List& items) {
    items.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, logic::kMinReferenceBytes)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        typename List::value_type item;
        s >> item;
        s.keep_alive().add(item);
        if (s.ok() && item) items.push_back(std::move(item));
    }
}

}  // namespace kolta::fw_game::lw_engine

#pragma once
// The lists the find tasks keep and the steps they share: items as object references, each
// saved list a u32 count followed by the references. Main thread only.
#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/saved_lists.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

class MaterialSceneObject;

// What a find task wants of the scene's items; each task implements it. A scene's input
// handler keeps its tasks by it: a miss click sounds while one is alive, and a click on an
// item a task wants is no miss.
class TaskWants {
public:
    virtual ~TaskWants() = default;
    virtual bool wants(const MaterialSceneObject& object) const = 0;
};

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

// A found item on its way to the task (fading where it lay, or flying to its slot), in the
// order the takes started.
template <class Item>
struct TakeInFlight {
    Item item;
    bool arrived = false;
};

template <class Item, class T>
bool in_flight_holds(const std::vector<TakeInFlight<Item>>& flights, const T& object) {
    return std::any_of(flights.begin(), flights.end(),
                       [&](const auto& flight) { return flight.item.get() == &object; });
}

template <class Item, class T>
void erase_in_flight(std::vector<TakeInFlight<Item>>& flights, const T& object) {
    flights.erase(std::remove_if(flights.begin(), flights.end(),
                                 [&](const auto& flight) { return flight.item.get() == &object; }),
                  flights.end());
}

template <class Item>
void write_in_flight(io::OStream& s, const std::vector<TakeInFlight<Item>>& flights) {
    s << uint32_t(flights.size());
    for (const auto& flight : flights) {
        s << flight.item;
        io::write_byte(s, flight.arrived);
    }
}

// Empties the list first. Every flight read counts as arrived: the picture that carried it
// was not saved. A null reference is dropped, and so is a repeated one: a damaged save must
// not commit one find twice.
template <class Item>
void read_in_flight(io::IStream& s, std::vector<TakeInFlight<Item>>& flights) {
    flights.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, logic::kMinReferenceBytes + 1)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        TakeInFlight<Item> flight;
        s >> flight.item;
        s.keep_alive().add(flight.item);
        bool arrived = false;
        io::read_byte(s, arrived);
        if (!s.ok() || !flight.item) continue;
        if (in_flight_holds(flights, *flight.item)) continue;
        flight.arrived = true;
        flights.push_back(std::move(flight));
    }
}

// Commits (commit(item), which takes it out of the flights) every flight that has arrived,
// in the order they started.
template <class Item, class Commit>
void commit_arrived(const std::vector<TakeInFlight<Item>>& flights, Commit commit) {
    std::vector<Item> arrived;
    for (const auto& flight : flights)
        if (flight.arrived) arrived.push_back(flight.item);
    for (const Item& item : arrived) commit(item);
}

// Each context's lists: name, u32 0, the shown items, the queue.
template <class Visible, class Queue>
void write_context_lists(io::OStream& s, const std::map<std::string, TaskContextLists<Visible, Queue>>& saved) {
    s << uint32_t(saved.size());
    for (const auto& [name, lists] : saved) {
        io::write_string(s, name);
        s << uint32_t(0);
        write_item_list(s, lists.visible);
        write_item_list(s, lists.queue);
    }
}

// Empties saved first, then reads the contexts into it.
template <class Visible, class Queue>
void read_context_lists(io::IStream& s, std::map<std::string, TaskContextLists<Visible, Queue>>& saved) {
    saved.clear();
    uint32_t count = 0;
    if (!io::read_array_count(s, count, 16)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        uint32_t entry_version = 0;
        TaskContextLists<Visible, Queue> lists;
        io::read_string(s, name);
        s >> entry_version;
        read_item_list(s, lists.visible);
        read_item_list(s, lists.queue);
        if (s.ok()) saved[name] = std::move(lists);
    }
}

// Takes the committed items off the shown list (on_removed(index) just before one leaves
// it) and out of the scene; true when the shown list changed.
template <class Item, class Scene, class Removed>
bool remove_taken(std::list<Item>& taken, std::vector<Item>& visible, Scene* scene, Removed on_removed) {
    bool changed = false;
    const auto found = std::move(taken);
    taken.clear();
    for (const Item& item : found) {
        const auto at = std::find(visible.begin(), visible.end(), item);
        if (at != visible.end()) {
            on_removed(static_cast<size_t>(at - visible.begin()));
            visible.erase(at);
            changed = true;
        }
        if (scene && item->scene() == scene) scene->remove_object(item.get());
    }
    return changed;
}

// Moves queued items to the shown list while it holds fewer than wanted; true when any
// moved. With skip_shown an item pushed twice is shown once.
template <class Item>
bool take_from_queue(std::vector<Item>& visible, std::list<Item>& queue, size_t wanted, bool skip_shown) {
    bool moved = false;
    while (visible.size() < wanted && !queue.empty()) {
        if (!skip_shown || !list_holds(visible, queue.front().get())) visible.push_back(queue.front());
        queue.pop_front();
        moved = true;
    }
    return moved;
}

// Shows, while fewer than wanted are shown, the scene's items of type T drawn at random
// (one Fw::Rand() a draw, each drawn once) that are not shown and are eligible(item).
template <class T, class Scene, class Eligible>
void draw_at_random(std::vector<std::shared_ptr<T>>& visible, size_t wanted, const Scene* scene, Eligible eligible) {
    std::vector<std::shared_ptr<T>> candidates;
    if (scene)
        for (const auto& object : scene->objects())
            if (auto item = std::dynamic_pointer_cast<T>(object)) candidates.push_back(item);
    size_t n = candidates.size();
    while (n > 0 && visible.size() < wanted) {
        const size_t i = static_cast<unsigned>(Fw::Rand()) % n;
        const std::shared_ptr<T> c = candidates[i];
        if (!list_holds(visible, c.get()) && eligible(*c)) visible.push_back(c);
        candidates[i] = candidates[n - 1];
        --n;
    }
}

// The scene's first object of type T with that name; null when there is none.
template <class T, class Scene>
std::shared_ptr<T> find_scene_item(const Scene& scene, const std::string& name) {
    for (const auto& object : scene.objects()) {
        auto item = std::dynamic_pointer_cast<T>(object);
        if (item && item->name() == name) return item;
    }
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine

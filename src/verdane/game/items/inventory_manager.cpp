#include "verdane/game/items/inventory_manager.h"

#include <cstring>
#include <vector>

#include "kolta/exception.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/profiler.h"
#include "verdane/game/state/game.h"

namespace kolta::verdane {

int Inventory::items_count() const {
    ProfileBlock scope("Inventory::items_count");
    if (dirty_) {
        total_ = 0;
        for (const auto& [name, list] : items_) total_ += static_cast<int>(list.size());
        dirty_ = false;
    }
    return total_;
}

void Inventory::add(std::shared_ptr<InventoryItem> item) {
    if (!item) return;
    item->clear_removed();
    dirty_ = true;
    ItemList& list = items_[item->name()];
    bool replaced = false;
    if (const char* id = item->exclusive_id()) {
        for (auto& entry : list) {
            const char* other = entry->exclusive_id();
            if (other && std::strcmp(other, id) == 0) {
                entry = item;
                replaced = true;
                break;
            }
        }
    }
    if (!replaced) list.push_back(item);
    if (owner_) item->on_added(owner_);
}

int Inventory::remove(const InventoryItem& item, int n) {
    ItemList& list = items_[item.name()];
    int removed = 0;
    while (removed < n && !list.empty()) {
        list.front()->mark_removed();
        list.pop_front();
        ++removed;
    }
    if (removed > 0) dirty_ = true;
    return removed;
}

std::shared_ptr<InventoryItem> Inventory::find(const InventoryItem& item) const {
    const auto found = items_.find(item.name());
    if (found == items_.end()) return nullptr;
    for (const auto& entry : found->second)
        if (entry.get() == &item) return entry;
    return nullptr;
}

bool Inventory::clean() {
    dirty_ = true;
    bool dropped = false;
    for (auto it = items_.begin(); it != items_.end();) {
        dropped |= it->second.remove_if([](const auto& entry) { return entry->is_removed(); }) != 0;
        it = it->second.empty() ? items_.erase(it) : std::next(it);
    }
    return dropped;
}

void Inventory::regroup() {
    dirty_ = true;
    for (bool moved = true; moved;) {
        moved = false;
        for (auto& [name, list] : items_) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                const std::string current = (*it)->name();
                if (current == name) continue;
                ItemList& target = items_[current];
                target.splice(target.end(), list, it);
                moved = true;
                break;
            }
            if (moved) break;
        }
    }
}

void Inventory::start_day() {
    std::vector<std::shared_ptr<InventoryItem>> all;
    for (const auto& [name, list] : items_) all.insert(all.end(), list.begin(), list.end());
    for (const auto& item : all) item->on_start_day(owner_);
}

void Inventory::write(io::OStream& s) const {
    s << std::uint32_t(0) << std::uint32_t(items_.size());
    for (const auto& [name, list] : items_) {
        if (!s.ok()) break;
        io::write_string(s, name);
        s << list;
    }
}

void Inventory::read(io::IStream& s) {
    NameMap read_items;
    std::uint32_t version = 0, count = 0;
    s >> version;
    // A name is at least its text's count and its list's count.
    if (!io::read_array_count(s, count, 8)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        ItemList list;
        s >> list;
        if (!s.ok()) break;
        // Every entry is an item: a null reference is a damaged record.
        for (const auto& item : list) {
            if (!item) s.set_state(io::Stream::failbit);
        }
        if (!s.ok()) break;
        ItemList& to = read_items[name];
        to.splice(to.end(), list);
    }
    if (!s.ok()) return;
    items_ = std::move(read_items);
    dirty_ = true;
}

struct InventoryManager::Impl {
    std::map<std::string, Inventory> inventories;
    std::map<int, Listener> listeners;
    int next_listener_id = 0;
};

InventoryManager::InventoryManager(Game* owner) : impl_(std::make_unique<Impl>()), owner_(owner) {}

InventoryManager::InventoryManager(const InventoryManager&) : owner_(nullptr) { throw_exception("NOT IMPLEMENTED"); }

InventoryManager::~InventoryManager() = default;

Inventory* InventoryManager::items(const std::string& kind) {
    const auto found = impl_->inventories.find(kind);
    if (found == impl_->inventories.end()) return nullptr;
    found->second.set_owner(owner_);
    return &found->second;
}

int InventoryManager::items_count(const InventoryItem& item) const {
    ProfileBlock scope("InventoryManager::items_count()");
    const auto kind = impl_->inventories.find(item.kind());
    if (kind == impl_->inventories.end()) return 0;
    const auto& names = kind->second.items();
    const auto list = names.find(item.name());
    return list == names.end() ? 0 : static_cast<int>(list->second.size());
}

void InventoryManager::add(std::shared_ptr<InventoryItem> item) {
    if (!item) return;
    const std::string kind = item->kind();
    impl_->inventories.try_emplace(kind);
    items(kind)->add(std::move(item));
    notify();
}

int InventoryManager::remove(const InventoryItem& item, int n) {
    Inventory* inventory = items(item.kind());
    if (!inventory) return 0;
    const int removed = inventory->remove(item, n);
    if (removed > 0) notify();
    return removed;
}

void InventoryManager::clean() {
    bool dropped = false;
    for (auto& [kind, inventory] : impl_->inventories) dropped |= inventory.clean();
    if (dropped) notify();
}

void InventoryManager::start_day() {
    std::vector<Inventory*> all;
    for (auto& [kind, inventory] : impl_->inventories) {
        inventory.set_owner(owner_);
        all.push_back(&inventory);
    }
    for (Inventory* inventory : all) inventory->start_day();
}

std::shared_ptr<InventoryItem> InventoryManager::find(const InventoryItem& item) const {
    const auto found = impl_->inventories.find(item.kind());
    return found == impl_->inventories.end() ? nullptr : found->second.find(item);
}

void InventoryManager::reset_kind(const std::string& kind) { impl_->inventories[kind] = Inventory(); }

int InventoryManager::add_listener(Listener listener) {
    const int id = impl_->next_listener_id++;
    impl_->listeners[id] = std::move(listener);
    return id;
}

void InventoryManager::remove_listener(int id) { impl_->listeners.erase(id); }

const std::map<std::string, Inventory>& InventoryManager::inventories() const { return impl_->inventories; }

void InventoryManager::notify() {
    // A listener may add or remove listeners: one removed meanwhile is not called, one
    // added meanwhile waits for the next change, and each is called through its own copy,
    // which outlives its removal during the call.
    const int end = impl_->next_listener_id;
    for (auto it = impl_->listeners.begin(); it != impl_->listeners.end() && it->first < end;) {
        const int id = it->first;
        Listener listener = it->second;
        if (listener) listener(*this);
        it = impl_->listeners.upper_bound(id);
    }
}

io::OStream& operator<<(io::OStream& s, const InventoryManager& manager) {
    const auto& inventories = manager.impl_->inventories;
    s << std::uint32_t(0) << std::uint32_t(inventories.size());
    for (const auto& [kind, inventory] : inventories) {
        if (!s.ok()) break;
        io::write_string(s, kind);
        inventory.write(s);
    }
    return s;
}

io::IStream& operator>>(io::IStream& s, InventoryManager& manager) {
    std::map<std::string, Inventory> read_inventories;
    std::uint32_t version = 0, count = 0;
    s >> version;
    // A kind is at least its text's count, its inventory's version and its name count.
    if (!io::read_array_count(s, count, 12)) return s;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string kind;
        io::read_string(s, kind);
        if (!s.ok()) break;
        Inventory inventory;
        inventory.read(s);
        if (s.ok()) read_inventories[kind] = std::move(inventory);
    }
    if (!s.ok()) return s;
    manager.impl_->inventories = std::move(read_inventories);
    // Items that came only from a saved game can be made again by name.
    if (Game* game = manager.owner_) {
        for (auto& [kind, inventory] : manager.impl_->inventories) {
            inventory.set_owner(game);
            for (const auto& [name, list] : inventory.items())
                if (!list.empty()) game->register_item(list.front());
        }
    }
    return s;
}

}  // namespace kolta::verdane

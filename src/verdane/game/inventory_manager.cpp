#include "verdane/game/inventory_manager.h"

#include "kolta/io/ptr_io.h"

namespace kolta::verdane {

int InventoryManager::items_count(const std::string& name) const {
    const auto found = lists_.find(name);
    return found == lists_.end() ? 0 : static_cast<int>(found->second.size());
}

int InventoryManager::kind_count(const std::string& kind) const {
    int count = 0;
    for (const auto& [name, list] : lists_)
        for (const auto& item : list)
            if (item->kind_name() == kind) ++count;
    return count;
}

void InventoryManager::add(std::shared_ptr<InventoryItem> item) {
    const std::string name = item->item_name();
    lists_[name].push_back(std::move(item));
}

void InventoryManager::remove_gone() {
    for (auto& [name, list] : lists_) list.remove_if([](const auto& item) { return item->gone(); });
}

void InventoryManager::regroup() {
    std::list<std::shared_ptr<InventoryItem>> moved;
    for (auto& [name, list] : lists_) {
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->item_name() != name) {
                moved.push_back(*it);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& item : moved) add(std::move(item));
}

void InventoryManager::write(io::OStream& s) const {
    s << std::uint32_t(0) << std::uint32_t(lists_.size());
    for (const auto& [name, list] : lists_) {
        if (!s.ok()) break;
        io::write_string(s, name);
        s << list;
    }
}

void InventoryManager::read(io::IStream& s) {
    lists_.clear();
    std::uint32_t version = 0, count = 0;
    s >> version >> count;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (!s.ok()) break;
        s >> lists_[name];
    }
}

}  // namespace kolta::verdane

#include "verdane/game/item_creator.h"

#include <cstdint>

#include "kolta/io/stream.h"
#include "verdane/game/common_param.h"
#include "verdane/game/inventory_item.h"
#include "verdane/game/items.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

void ItemCreator::register_kinds(const std::shared_ptr<GameHolder>& holder) {
    holder_ = holder;
    register_item("water", [](const std::string&) { return std::make_shared<Water>(); });
    for (const std::string& plant : CommonParam::instance().vegetations_at_start()) {
        register_item(plant, [plant](const std::string& location) {
            auto item = std::make_shared<Vegetation>();
            item->init_kind(plant, location);
            item->create_functions();
            return item;
        });
    }
}

void ItemCreator::register_item(const std::string& name, Creator creator) { creators_[name] = std::move(creator); }

void ItemCreator::register_item(const std::shared_ptr<InventoryItem>& prototype) {
    if (!prototype) return;
    register_item(prototype->name(), [prototype](const std::string&) { return prototype->clone(); });
}

std::shared_ptr<InventoryItem> ItemCreator::create_item(const std::string& name) const {
    const auto found = creators_.find(name);
    return found == creators_.end() ? nullptr : found->second(location_);
}

void ItemCreator::write(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, location_);
}

void ItemCreator::read(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, location_);
}

}  // namespace kolta::verdane

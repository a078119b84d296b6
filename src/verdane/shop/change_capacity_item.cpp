#include "verdane/shop/change_capacity_item.h"

#include <cstdint>

#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "verdane/farm/farm.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/shop/change_capacity_obj.h"

namespace kolta::verdane {

ChangeCapacityItem::ChangeCapacityItem(std::shared_ptr<GameHolder> holder, const std::string& name)
    : holder_(std::move(holder)), name_(name), kind_(name + "_inventory") {}

ChangeCapacityItem::~ChangeCapacityItem() = default;

void ChangeCapacityItem::save(io::OStream& s) const {
    s << std::uint32_t(0);
    InventoryItem::save(s);
    s << holder_;
    io::write_string(s, name_);
    io::write_string(s, kind_);
}

void ChangeCapacityItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    InventoryItem::load(s);
    s >> holder_;
    io::read_string(s, name_);
    io::read_string(s, kind_);
}

Game* ChangeCapacityItem::game() const { return holder_ ? holder_->game() : nullptr; }

int ChangeCapacityItem::base_buy_price() const {
    const ChangeCapacityObj* b = building();
    return b ? b->next_level_price() : 0;
}

void ChangeCapacityItem::on_added(Game*) {
    if (ChangeCapacityObj* b = building()) b->buy_next_level();
}

bool ChangeCapacityItem::is_full(Game*) const {
    const ChangeCapacityObj* b = building();
    return !b || !b->can_upgrade();
}

bool ChangeCapacityItem::is_available(Game*) const {
    const ChangeCapacityObj* b = building();
    return b && b->can_upgrade();
}

int ChangeCapacityItem::own_count() const {
    const ChangeCapacityObj* b = building();
    return b ? b->level() : 0;
}

namespace {

Farm* current_farm_of(Game* game) { return game ? game->current_farm() : nullptr; }

}  // namespace

std::shared_ptr<InventoryItem> WaterStorageObjItem::clone() const {
    return std::make_shared<WaterStorageObjItem>(game_holder(), name());
}

ChangeCapacityObj* WaterStorageObjItem::building() const {
    Farm* farm = current_farm_of(game());
    return farm ? &farm->water_storage() : nullptr;
}

std::shared_ptr<InventoryItem> ProductStorageObjItem::clone() const {
    return std::make_shared<ProductStorageObjItem>(game_holder(), name());
}

ChangeCapacityObj* ProductStorageObjItem::building() const {
    Farm* farm = current_farm_of(game());
    return farm ? &farm->product_storage() : nullptr;
}

std::shared_ptr<InventoryItem> WellObjItem::clone() const {
    return std::make_shared<WellObjItem>(game_holder(), name());
}

ChangeCapacityObj* WellObjItem::building() const {
    Farm* farm = current_farm_of(game());
    return farm ? &farm->well() : nullptr;
}

}  // namespace kolta::verdane

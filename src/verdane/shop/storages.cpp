#include "verdane/shop/storages.h"

#include <algorithm>

#include "kolta/io/stream.h"
#include "verdane/farm/farm.h"

namespace kolta::verdane {

StorageObj::StorageObj(Farm* farm, int default_capacity) : farm_(farm) {
    levels_.push_back({{}, 0, default_capacity});
}

const StorageLevel& StorageObj::level_record(int index) const {
    static const StorageLevel none;
    if (levels_.empty()) return none;
    return levels_[static_cast<std::size_t>(std::clamp(index, 0, level_count() - 1))];
}

int StorageObj::capacity() const {
    int sum = 0;
    for (int i = 0; i < std::min(level_, level_count()); ++i) sum += levels_[static_cast<std::size_t>(i)].capacity;
    return sum;
}

bool StorageObj::hit(const PointI& p) const {
    return area_position_.x <= p.x && p.x < area_position_.x + area_size_.width && area_position_.y <= p.y &&
           p.y < area_position_.y + area_size_.height;
}

namespace {

// The items of the kind in the farm's manager; 0 without its inventory.
int kind_count(Farm& farm, const std::string& kind) {
    const Inventory* inventory = farm.inventory_manager().items(kind);
    return inventory ? inventory->items_count() : 0;
}

}  // namespace

bool WaterStorageObj::is_full() const { return !farm() || kind_count(*farm(), "water") >= capacity(); }

bool ProductStorageObj::is_full() const {
    if (!farm()) return true;
    return kind_count(*farm(), "product") + kind_count(*farm(), "bug_item") >= capacity();
}

PointI ProductStorageObj::gather_point() const {
    const int used = std::min(level(), level_count());
    if (used <= 0) return area_position();
    int held = farm() ? kind_count(*farm(), "product") + kind_count(*farm(), "bug_item") : 0;
    int chosen = used - 1;
    for (int i = 0; i < used; ++i) {
        const int capacity = level_record(i).capacity;
        if (held < capacity) {
            chosen = i;
            break;
        }
        held -= capacity;
    }
    const StorageLevel& record = level_record(chosen);
    return {record.position.x + record.width / 2, record.position.y};
}

bool WellObj::on_click(const PointI& p) {
    ++clicks_;
    return true;
}

void StorageObj::write(io::OStream& s) const { s << std::uint32_t(0) << std::int32_t(level_); }

void StorageObj::read(io::IStream& s) {
    std::uint32_t version = 0;
    std::int32_t level = 0;
    s >> version >> level;
    if (s.ok()) level_ = level;
}

}  // namespace kolta::verdane

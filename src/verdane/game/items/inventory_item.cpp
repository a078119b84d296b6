#include "verdane/game/items/inventory_item.h"

#include <cmath>
#include <limits>

#include "kolta/io/stream.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/profiles/difficult_settings.h"

namespace kolta::verdane {

namespace {

// f × price × d + 0.5 in double precision, truncated. A product outside the int range or
// not a number (a broken factor in the configuration) is held at the nearest bound or 0
// instead of converting out of range.
int price_of(double skill, int base, double difficulty) {
    const double value = skill * static_cast<double>(base) * difficulty + 0.5;
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void InventoryItem::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_byte(s, removed_);
}

void InventoryItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_byte(s, removed_);
}

int buy_price(const InventoryItem& item, const CharacterSkills& skills) {
    return price_of(skills.value("buy_goods"), item.base_buy_price(), current_difficult().buy_price());
}

int sell_price(const InventoryItem& item, const CharacterSkills& skills) {
    return price_of(skills.value("sell_goods"), item.base_sell_price(), current_difficult().sell_price());
}

}  // namespace kolta::verdane

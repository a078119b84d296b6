// Arbitrary bytes as the saved records of the farm's storage buildings and of their
// capacity items: the first byte picks the record (a building's base record, the water
// tank's, the well's, or a capacity item as a shared reference), the rest is the stream.
// A record that reads is written again; a damaged one must fail the stream, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>

#include "records.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/items/inventory_item.h"
#include "verdane/shop/change_capacity_item.h"
#include "verdane/shop/storages.h"

namespace {

using namespace kolta::verdane;

void write_back(const ChangeCapacityObj& building) {
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    out.write_header();
    out << building;
}

template <class Building>
void read_building(kolta::io::IStream& in) {
    Building building(nullptr);
    in >> static_cast<ChangeCapacityObj&>(building);
    if (!in.ok()) return;
    // The level is held within the count once the levels are read.
    building.load_levels();
    write_back(building);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    register_farm_factories();
    if (size == 0) return 0;
    const std::uint8_t kind = data[0] % 4;
    fuzz_records::read_input(data + 1, size - 1, [kind](kolta::io::IStream& in) {
        switch (kind) {
        case 0:
            read_building<ProductStorageObj>(in);
            break;
        case 1:
            read_building<WaterStorageObj>(in);
            break;
        case 2:
            read_building<WellObj>(in);
            break;
        default: {
            std::shared_ptr<InventoryItem> item;
            in >> item;
            if (!in.ok() || !item) return;
            std::stringbuf out_buffer;
            kolta::io::OStream out(&out_buffer);
            out.write_header();
            out << item;
            (void)item->clone();
            (void)item->own_count();
            (void)item->is_full(nullptr);
            break;
        }
        }
    });
    return 0;
}

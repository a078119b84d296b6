// Arbitrary bytes as saved inventory items of every farm kind (products, water, weapons,
// bug items, prizes, quest items, plain bug items). An item that reads is written again;
// a damaged record must fail the stream, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "records.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/items/inventory_item.h"
#include "verdane/game/items/items.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    register_farm_factories();
    fuzz_records::read_input(data, size, [](kolta::io::IStream& in) {
        while (in.ok()) {
            std::shared_ptr<InventoryItem> item;
            in >> item;
            if (!in.ok() || !item) return;
            std::stringbuf out_buffer;
            kolta::io::OStream out(&out_buffer);
            out.write_header();
            out << item;
            (void)item->clone();
        }
    });
    return 0;
}

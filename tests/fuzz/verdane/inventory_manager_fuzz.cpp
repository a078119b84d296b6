// Arbitrary bytes as a saved inventory manager. A manager that reads is written again; a
// damaged record must fail the stream, never crash, allocate what its counts claim or
// leave an inventory with an entry that is no item.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "records.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/items/inventory_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    register_farm_classes();
    fuzz_records::read_input(data, size, [](kolta::io::IStream& in) {
        InventoryManager manager(nullptr);
        in >> manager;
        if (!in.ok()) return;
        for (const auto& [kind, inventory] : manager.inventories()) {
            for (const auto& [name, list] : inventory.items())
                for (const auto& item : list)
                    if (!item) __builtin_trap();
        }
        manager.clean();
        std::stringbuf out_buffer;
        kolta::io::OStream out(&out_buffer);
        out.write_header();
        out << manager;
    });
    return 0;
}

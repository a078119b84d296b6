// Arbitrary bytes as the item creator's record. A record that reads is written again and
// every prototype clones; a damaged one must fail the stream without changing the registry.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>

#include "records.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/items/inventory_item.h"
#include "verdane/game/items/item_creator.h"
#include "verdane/game/items/items.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    register_farm_factories();
    fuzz_records::read_input(data, size, [](kolta::io::IStream& in) {
        ItemCreator creator;
        creator.register_item(std::make_shared<Water>());
        creator.read(in);
        if (!in.ok()) {
            if (creator.registry().size() != 1 || !creator.item_registered("water")) __builtin_trap();
            return;
        }
        for (const auto& [name, prototype] : creator.registry())
            if (prototype) (void)creator.create_item(name);
        std::stringbuf out_buffer;
        kolta::io::OStream out(&out_buffer);
        out.write_header();
        creator.write(out);
    });
    return 0;
}

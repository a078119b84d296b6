// Arbitrary bytes as a saved farm record: a ridge (with its plant and obstacle as shared
// references), an obstacle, a list of shared items or an int-keyed table of them (the first
// byte picks one). A record that reads is written again; a damaged one must fail the
// stream, never crash or allocate what its counts claim.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "records.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/items/items.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    using fuzz_records::read_and_write_back;
    if (size == 0) return 0;
    register_farm_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        switch (data[0] % 4) {
            case 0:
                read_and_write_back<Ridge>(in);
                break;
            case 1:
                read_and_write_back<std::shared_ptr<Obstacle>>(in);
                break;
            case 2:
                read_and_write_back<std::list<std::shared_ptr<InventoryItem>>>(in);
                break;
            default:
                read_and_write_back<std::map<int, std::shared_ptr<InventoryItem>>>(in);
                break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}

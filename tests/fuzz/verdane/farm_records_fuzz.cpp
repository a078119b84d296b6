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

#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/items.h"

namespace {

using namespace kolta::verdane;

template <class T>
void write_back(const T& value) {
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    out.write_header();
    out << value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    register_farm_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        switch (data[0] % 4) {
            case 0: {
                Ridge ridge;
                in >> ridge;
                if (in.ok()) write_back(ridge);
                break;
            }
            case 1: {
                std::shared_ptr<Obstacle> obstacle;
                in >> obstacle;
                if (in.ok()) write_back(obstacle);
                break;
            }
            case 2: {
                std::list<std::shared_ptr<InventoryItem>> items;
                in >> items;
                if (in.ok()) write_back(items);
                break;
            }
            default: {
                std::map<int, std::shared_ptr<InventoryItem>> table;
                in >> table;
                if (in.ok()) write_back(table);
                break;
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}

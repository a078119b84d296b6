// Arbitrary bytes as a saved plant record (with its behaviours, renderers, effects and
// product nodes as shared references), a product item, a list of plants, a behaviour of
// any kind (area, hydro, fly-catcher), a state renderer of any kind (composite, caught
// bug, by name, storage level) or an effects drawer (the first byte picks one). A record that reads is written again; a damaged one must fail the stream, never
// crash or allocate what its counts claim.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "records.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/items/items.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_effects_drawer.h"
#include "verdane/vegetation/vegetation_function.h"
#include "verdane/vegetation/vegetation_state_renderable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    using fuzz_records::read_and_write_back;
    if (size == 0) return 0;
    register_farm_classes();
    register_vegetation_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        switch (data[0] % 6) {
            case 0:
                read_and_write_back<std::shared_ptr<Vegetation>>(in);
                break;
            case 1:
                read_and_write_back<std::shared_ptr<Product>>(in);
                break;
            case 2:
                read_and_write_back<std::list<std::shared_ptr<Vegetation>>>(in);
                break;
            case 3:
                read_and_write_back<std::shared_ptr<VegetationFunction>>(in);
                break;
            case 4:
                read_and_write_back<std::shared_ptr<VegetationStateRenderable>>(in);
                break;
            default:
                read_and_write_back<std::shared_ptr<VegetationEffectsDrawer>>(in);
                break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}

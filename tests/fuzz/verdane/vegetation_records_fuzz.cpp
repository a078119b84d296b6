// Arbitrary bytes as a saved plant record (with its behaviours, renderers and product
// nodes as shared references), a product item, or a list of plants (the first byte picks
// one). A record that reads is written again; a damaged one must fail the stream, never
// crash or allocate what its counts claim.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <sstream>
#include <string>

#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/items.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"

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
    register_vegetation_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        switch (data[0] % 3) {
            case 0: {
                std::shared_ptr<Vegetation> plant;
                in >> plant;
                if (in.ok()) write_back(plant);
                break;
            }
            case 1: {
                std::shared_ptr<Product> product;
                in >> product;
                if (in.ok()) write_back(product);
                break;
            }
            default: {
                std::list<std::shared_ptr<Vegetation>> plants;
                in >> plants;
                if (in.ok()) write_back(plants);
                break;
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}

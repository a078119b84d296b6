// Arbitrary bytes as a saved aura (a shared reference, or its bare record) or as the
// farm's list of flying products with their controllers, plants and products (the first
// byte picks one). A record that reads is written again; a damaged one must fail the
// stream, never crash or allocate what its counts claim.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <list>
#include <memory>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "records.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/flying_product.h"

namespace {

void read_bare_aura(kolta::io::IStream& in) {
    kolta::verdane::Aura aura;
    aura.load(in);
    if (!in.ok()) return;
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    aura.save(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    using fuzz_records::read_and_write_back;
    if (size == 0) return 0;
    register_farm_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        switch (data[0] % 3) {
            case 0:
                in.read_header();
                read_and_write_back<std::shared_ptr<Aura>>(in);
                break;
            case 1:
                read_bare_aura(in);
                break;
            default:
                in.read_header();
                read_and_write_back<std::list<FlyingProduct>>(in);
                break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}

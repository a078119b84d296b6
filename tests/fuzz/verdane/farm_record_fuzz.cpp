// Arbitrary bytes as a saved farm. A farm that reads is written again; a damaged record
// must fail the stream, never crash or allocate what its counts claim.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "records.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    register_farm_classes();
    fuzz_records::read_input(data, size, [](kolta::io::IStream& in) {
        Farm farm(nullptr);
        in >> farm;
        if (!in.ok()) return;
        std::stringbuf out_buffer;
        kolta::io::OStream out(&out_buffer);
        out.write_header();
        out << farm;
    });
    return 0;
}

// Arbitrary bytes as a saved walk grid. A grid that reads is written again; one whose cells,
// sizes or rectangles do not fit must fail the stream, never crash or allocate what its
// counts claim.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "records.h"
#include "verdane/creatures/way_map.h"
#include "verdane/farm/farm_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    register_farm_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        fuzz_records::read_and_write_back<WayMap>(in);
    } catch (const std::exception&) {
    }
    return 0;
}

// Arbitrary bytes as a saved walk grid. A grid that reads is written again; one whose cells,
// sizes or rectangles do not fit must fail the stream, never crash or allocate what its
// counts claim.
#include <cstddef>
#include <cstdint>

#include "records.h"
#include "verdane/creatures/way_map.h"
#include "verdane/farm/farm_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kolta::verdane::register_farm_classes();
    fuzz_records::read_input(data, size, fuzz_records::read_and_write_back<kolta::verdane::WayMap>);
    return 0;
}

// Arbitrary bytes as the farm's saved list of effect controllers: every saved controller
// class behind its shared reference, with the items they carry. A list that reads is
// written again; a damaged one must fail the stream, never crash, hang or allocate what
// its counts claim.
#include <cstddef>
#include <cstdint>

#include "records.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/hud/controllers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kolta::verdane::register_farm_classes();
    fuzz_records::read_input(data, size, [](kolta::io::IStream& in) {
        fuzz_records::read_and_write_back<kolta::verdane::ControllerManager>(in);
    });
    return 0;
}

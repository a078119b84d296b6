// Arbitrary bytes as a saved bug (with its mover, aura and behaviours as shared references)
// or a saved boss bug (the first byte picks one). A record that reads is written again; a
// damaged one must fail the stream, never crash or allocate what its counts claim.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "records.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    using fuzz_records::read_and_write_back;
    if (size == 0) return 0;
    register_farm_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        if (data[0] % 2 == 0)
            read_and_write_back<std::shared_ptr<Bug>>(in);
        else
            read_and_write_back<std::shared_ptr<BossBug>>(in);
    } catch (const std::exception&) {
    }
    return 0;
}

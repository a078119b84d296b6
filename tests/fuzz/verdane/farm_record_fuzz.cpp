// Arbitrary bytes as a saved farm. A farm that reads is written again; a damaged record
// must fail the stream, never crash or allocate what its counts claim.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    register_farm_classes();
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        Farm farm(nullptr);
        in >> farm;
        if (!in.ok()) return 0;
        std::stringbuf out_buffer;
        kolta::io::OStream out(&out_buffer);
        out.write_header();
        out << farm;
    } catch (const std::exception&) {
    }
    return 0;
}

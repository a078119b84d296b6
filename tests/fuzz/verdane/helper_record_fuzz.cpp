// Arbitrary bytes as the companion's saved record: a record that reads is written again;
// a damaged one must fail the stream, never crash or leave values that cannot be used.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "records.h"
#include "verdane/creatures/helper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        fuzz_records::read_and_write_back<kolta::verdane::Helper>(in);
    } catch (const std::exception&) {
    }
    return 0;
}

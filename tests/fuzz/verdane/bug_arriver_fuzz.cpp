// Arbitrary bytes as the bug arriver's saved state (its pending groups, counters and keys)
// on a farm without configuration. A state that reads is written again and its day started;
// a damaged one must fail the stream, never crash or allocate what its counts claim.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "verdane/creatures/bug_arriver.h"
#include "verdane/farm/farm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kolta::verdane;
    Farm farm(nullptr);
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in >> farm.bug_arriver();
        if (!in.ok()) return 0;
        std::stringbuf out_buffer;
        kolta::io::OStream out(&out_buffer);
        out << farm.bug_arriver();
        farm.bug_arriver().skip_wait();
        farm.bug_arriver().start_day();
        (void)farm.bug_arriver().wait_time();
        farm.bug_arriver().on_update(0.5f);
    } catch (const std::exception&) {
    }
    return 0;
}

// Arbitrary bytes as "ws.dat" and as a saved game's statistics block: the statistics
// run loads (or replaces) the state, and the block loads or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "kolta/fw/web_statistics.h"
#include "kolta/io/stream.h"
#include "platform/named_blocks.h"
#include "platform/paths.h"

namespace {

// The scratch state file, removed when the fuzzer exits.
struct Scratch {
    std::string path =
        platform::temp_directory() + "/ws_state_fuzz_" + std::to_string(platform::current_process_id()) + ".dat";
    ~Scratch() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    const std::string& path = scratch.path;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    kolta::fw::WebStatistics statistics;
    statistics.start(path);
    if (statistics.queue().size() > kolta::fw::WebStatistics::max_queued_lines)
        __builtin_trap();
    std::stringbuf buffer(bytes);
    kolta::io::IStream in(&buffer);
    try {
        statistics.load_ingame(in);
    } catch (const std::exception&) {
    }
    statistics.finish();
    return 0;
}

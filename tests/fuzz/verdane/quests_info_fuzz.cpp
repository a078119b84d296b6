// Arbitrary bytes as the quest information block of a saved game: a block that reads is
// written, read again and written again, and both writes must be the same bytes; a damaged
// one must fail the stream, never crash, allocate without bound or read for ever.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kolta/io/stream.h"
#include "verdane/quests/quests_info.h"

namespace {

std::string written(const kolta::verdane::QuestsInfo& info) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    kolta::verdane::write_quests_info(out, info);
    return buffer.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    kolta::verdane::QuestsInfo info;
    kolta::verdane::read_quests_info(in, info);
    if (!in.ok()) return 0;
    const std::string first = written(info);
    std::stringbuf again_buffer(first, std::ios::in);
    kolta::io::IStream again(&again_buffer);
    kolta::verdane::QuestsInfo copy;
    kolta::verdane::read_quests_info(again, copy);
    if (!again.ok() || written(copy) != first) std::abort();
    return 0;
}

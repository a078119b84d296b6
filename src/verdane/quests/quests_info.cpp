#include "verdane/quests/quests_info.h"

#include <cstdint>

#include "kolta/io/stream.h"

namespace kolta::verdane {

void QuestsInfo::write(io::OStream& s) const { s << std::uint32_t(0) << std::uint32_t(0); }

void QuestsInfo::read(io::IStream& s) {
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    s >> version >> count;
    if (s.ok() && count != 0) s.set_state(io::Stream::failbit);
}

}  // namespace kolta::verdane

#include "verdane/quests/perk.h"

#include "kolta/io/stream.h"

namespace kolta::verdane {

void Perk::save(io::OStream& s) const { s << std::uint32_t(0) << level_; }

void Perk::load(io::IStream& s) {
    std::uint32_t version = 0;
    std::int32_t level = 0;
    s >> version;
    if (s.ok() && version != 0) {
        s.set_state(io::Stream::failbit);
        return;
    }
    s >> level;
    if (s.ok()) level_ = level;
}

}  // namespace kolta::verdane

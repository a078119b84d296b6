#include "verdane/game/state/game_holder.h"

#include <cstdint>

#include "kolta/io/stream.h"

namespace kolta::verdane {

void GameHolder::save(io::OStream& s) const { s << std::uint32_t(0); }

void GameHolder::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
}

}  // namespace kolta::verdane

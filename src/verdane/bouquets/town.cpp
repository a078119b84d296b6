#include "verdane/bouquets/town.h"

#include <cstdint>
#include <utility>

#include "kolta/io/stream.h"

namespace kolta::verdane {

SimpleTown::SimpleTown(Game* game, std::string location) : game_(game), location_(std::move(location)) {}

void SimpleTown::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, location_);
}

void SimpleTown::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, location_);
}

}  // namespace kolta::verdane

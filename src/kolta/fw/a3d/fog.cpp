#include "kolta/fw/a3d/fog.h"

namespace kolta::fw::a3d {

void Fog::save(io::OStream& s) const {
    s << std::uint32_t(0);
    write_controllers(s);
    io::write_byte(s, enabled);
    s << density << color.ToARGB();
}

void Fog::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    read_controllers(s);
    io::read_byte(s, enabled);
    std::uint32_t packed = 0;
    s >> density >> packed;
    if (s.ok()) color = Fw::Color(packed);
}

}  // namespace kolta::fw::a3d

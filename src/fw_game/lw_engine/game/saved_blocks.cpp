#include "fw_game/lw_engine/game/saved_blocks.h"

#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

bool read_block_version(io::IStream& s, uint32_t newest, uint32_t* version) {
    uint32_t read = 0;
    s >> read;
    if (s.ok() && read > newest) s.set_state(io::Stream::failbit);
    if (version) *version = read;
    return s.ok();
}

void write_name_set(io::OStream& s, const std::set<std::string>& names) {
    s << uint32_t(names.size());
    for (const auto& name : names) io::write_string(s, name);
}

void read_name_set(io::IStream& s, std::set<std::string>& names, bool long_count) {
    names.clear();
    uint32_t count = 0;
    if (!(long_count ? io::read_array_count(s, count, 4) : io::read_plain_count(s, count, 4))) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (s.ok()) names.insert(std::move(name));
    }
}

}  // namespace kolta::fw_game::lw_engine

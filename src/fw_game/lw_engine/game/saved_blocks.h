#pragma once
// Pieces of the engine's saved blocks: the leading version, refused when it is newer than
// the reader knows, and ordered sets of names.
#include <cstdint>
#include <set>
#include <string>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game::lw_engine {

// Reads the block's version into version (when given); a block newer than newest fails
// the stream instead of being read as the newest. False when the stream failed.
bool read_block_version(io::IStream& s, uint32_t newest, uint32_t* version = nullptr);

// u32 count, then the names in ascending order.
void write_name_set(io::OStream& s, const std::set<std::string>& names);
// Empties the set first; the 0xFFFFFFFE count marker is accepted when long_count is set.
void read_name_set(io::IStream& s, std::set<std::string>& names, bool long_count = true);

}  // namespace kolta::fw_game::lw_engine

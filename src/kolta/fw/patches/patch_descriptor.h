#pragma once
// The descriptor every patch carries: "patch.dat", XML whose "root/patch" element says
// from which program version on the patch applies and describes it for the catalogue.
#include <cstdint>
#include <map>
#include <string>

namespace kolta::fw::patches {

inline constexpr const char* patch_descriptor_name = "patch.dat";
// The version that no program accepts: a descriptor without "root/patch", or none.
inline constexpr float no_patch_version = 1e9f;

// The stored name of the pak's descriptor entry: the first in key order whose last
// component after a backslash, lower-cased and trimmed, is "patch.dat"; empty when there
// is none or the file is no pak.
std::string find_patch_descriptor(const std::string& pak_path);
// game_version of the descriptor at path (a pak entry or a disk path); 0 when the
// attribute is absent or no number, no_patch_version without "root/patch". A malformed
// file throws.
float read_patch_game_version(const std::string& path);
// The descriptor's id in the ANSI code page; empty when there is none.
std::string read_patch_id(const std::string& path);
// Fills a record from the descriptor (name and description in language), attaches the
// digest text and file name recorded for pak_path, and adds it to the catalogue.
// Nothing happens without "root/patch".
void register_patch(const std::string& descriptor_path, const std::string& pak_path, const std::string& language);

// patch_size: leading decimal digits (none: 0); beyond 32 bits the largest value.
std::uint32_t parse_patch_size(const char* text);

// Ids become event texts and file names: 1 to 64 of [A-Za-z0-9_.-], not "." or "..".
bool is_acceptable_patch_id(const std::string& id);

// The version test: g is accepted by the program's version (NaN never is).
inline bool accepts_version(float g, float program_version) { return g <= program_version; }
// The descriptor accepts the program's version and names an acceptable id; an
// unacceptable id is logged with the patch's place. A malformed descriptor throws.
bool patch_applies(const std::string& descriptor_path, float program_version, const std::string& place);

// Digest texts of the user-folder paks hashed at start-up, by path.
std::map<std::string, std::string>& patch_digests();

}  // namespace kolta::fw::patches

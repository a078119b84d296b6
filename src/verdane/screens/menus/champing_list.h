#pragma once
// The challenge list ("xml/champings/champings.xml"): one child of "root/champings" per
// challenge with its name, the hero and companion levels it requires and the location
// whose town must be open. A challenge's own data lie in "xml/champings/<name>.xml"; a
// name that could leave that folder or is no plain file name (a "/", a "\", "..", a drive,
// a control character, or nothing) is refused: it opens no file and the challenge stays
// locked. Main thread only.
#include <string>
#include <vector>

namespace kolta::verdane {

struct InfoChamping {
    std::string champing_name;
    int tamsel_level = 0;
    int hero_level = 0;
    std::string locations;
};

inline constexpr const char* kChampingListFile = "xml/champings/champings.xml";

// The challenges in file order; a missing attribute reads as "" or 0, a text that does
// not parse gives none.
std::vector<InfoChamping> parse_champing_list(const std::string& xml_text);
bool is_safe_champing_name(const std::string& name);
// "xml/champings/<name>.xml"; empty (and logged) for a refused name.
std::string champing_file(const std::string& name);
// The levels are the stored ones (a new hero's 0 counts as level 1).
bool champing_unlocked(const InfoChamping& challenge, int hero_level, int tamsel_level, bool town_opened);

}  // namespace kolta::verdane

#pragma once
// XML overlays of patches: for every XML file name, the places where a file of that name
// was found (the installation's "xml" folder first, then accepted patch paks in mount
// order, then accepted unpacked patch folders); every later place is registered as an
// overlay of the first, and the XML reader merges the overlays whenever it loads it.
#include <map>
#include <string>
#include <vector>

namespace kolta::fw::patches {

// XML file name (byte-wise, case kept) -> its locations in the order found; a location
// is a relative path with backslashes.
using XmlLocations = std::map<std::string, std::vector<std::string>>;

// The XML files below folder (depth first, ".svn" folders skipped) through the pak
// interface's search, each located relative to base.
void collect_folder_xml_files(const std::string& folder, const std::string& base, XmlLocations& locations);
// The XML entries of the pak, each located by its stored name without its first
// component.
void collect_pak_xml_files(const std::string& pak_path, XmlLocations& locations);
// The XML files of every sub-folder of root whose "patch.dat" accepts program_version
// and names an acceptable id. A folder whose descriptor does not read is logged and
// skipped.
void collect_patch_folders(const std::string& root, XmlLocations& locations, float program_version);
// Registers "patches/" + every later location as an overlay of the first one. Locations
// that climb out of "patches/" or are absolute are skipped.
void register_xml_overlays(const XmlLocations& locations);

}  // namespace kolta::fw::patches

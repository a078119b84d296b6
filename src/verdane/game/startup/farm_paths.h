#pragma once
// Where the farm game's things are and what identifies the build: the publisher folder
// and language id from the publisher files, the locations named by
// "xml/init_locations.xml", the folders and files of profiles, high scores and game data,
// the version text, the existence test for data files and the thousands separator of
// the game's numbers. The texts that come from optional files are cached once read and
// read again while they are still empty. Main thread only.
#include <set>
#include <string>

#include "kolta/xml/xml_node_reader.h"

namespace kolta::fw {
struct VersionBlock;
}

namespace kolta::verdane {

// "path/@folder" of "publisher/publisher.xml" beside the program.
const std::string& publisher_folder();
// "language/@lang" of "publisher/language_id.xml".
const std::string& language_id();
// The locations of "xml/init_locations.xml" in byte-wise order, each once.
std::set<std::string> init_locations();
// The location names of an init_locations document: the root's children named exactly
// "location." by their attribute "name"; a text that does not parse gives none.
std::set<std::string> parse_init_locations(const std::string& xml_text);
// Forgets the cached texts and locations (tests).
void clear_startup_caches();

// "2.036-(4330)_rev(24730)": version, build and revision of a version block.
std::string version_text(const fw::VersionBlock& block);
std::string version_text();

// In the mounted paks or on disk.
bool file_exists(const std::string& path);

// The value in decimal with the first character of the separator every three digits
// from the right; negative values and an empty separator give the plain text.
std::wstring delimiter_int(int value, const std::wstring& separator);
// With the skin's "root/delimiter/@text".
std::wstring delimiter_int(int value);

const std::string& xml_folder();
const std::string& scripts_folder();
const std::string& profiles_folder();
const std::string& legacy_profiles_folder();
// The profiles folder's "<name>.hs", copied first from the legacy folder when only that
// one has it.
std::string high_score_file(const std::string& name);
const std::string& default_scores_file();
const std::string& items_file();
const std::string& skills_file();
std::string champings_file();
std::string location_file(const std::string& location);
const fw::xml::XmlNodeReader& items_xml();
// Forgets the kept items document, read again on next use (for tests that write
// another items file).
void clear_items_xml();
const fw::xml::XmlNodeReader& skills_xml();

}  // namespace kolta::verdane

#pragma once
// Name rules shared by the descriptor look-up and the XML collectors.
#include <string>
#include <string_view>
#include <vector>

namespace kolta::fw::patches {

// The stored entry names of the pak at path, mounted in a private pak interface that is
// released before returning, in key order, without the pak's own file-name entry.
// Empty when the file does not open or map.
std::vector<std::string> pak_entry_names(const std::string& pak_path);
// The part after the last backslash (only a backslash separates here).
std::string_view last_component(std::string_view stored_name);
// Lower-cased and trimmed of white space at both ends.
std::string normalized_name(std::string_view name);
// True when the extension (from the last "."), lower-cased and trimmed, is ".xml".
bool is_xml_file_name(std::string_view name);

}  // namespace kolta::fw::patches

#pragma once
// The flat value store of a skin file: every attribute of every element under
// "<parent path>/<element>/@<attribute>" (the document element's own attributes under
// keys that begin with "/"), and every piece of element text under the element's path.
// Names become system code-page text, values stay wide; a repeated key keeps the later
// value.
#include <map>
#include <string>

namespace Fw {
class XMLParser;
}

namespace kolta::fw {

using SkinValues = std::map<std::string, std::wstring>;

// Reads items until the end of the input or its first error; what was read stays.
void read_skin_values(Fw::XMLParser& parser, SkinValues& values);
// A missing or unreadable file leaves values as they are.
void read_skin_file(const std::string& path, SkinValues& values);

}  // namespace kolta::fw

#pragma once
// The sample's design-mode editor settings, "editor/xml/editor.xml": the bug editor's
// layout and location_1's list of bugs to offer. The game reads the file in design mode
// only.
#include <string>

namespace kolta::verdane {

inline constexpr const char* kSampleEditorPath = "editor/xml/editor.xml";

std::string sample_editor_xml();
// Writes the file below the folder; false with the reason when it cannot.
bool write_sample_editor(const std::string& folder, std::string& error);

}  // namespace kolta::verdane

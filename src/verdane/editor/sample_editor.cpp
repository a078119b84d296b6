#include "verdane/editor/sample_editor.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kolta::verdane {

std::string sample_editor_xml() {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<editor>\n"
           "  <BugsPropertyValueSelecter position=\"2; 80\" selected_bugs_dimensions=\"50\"\n"
           "                             location_1=\"beetle; snail; wasp\">\n"
           "    <NumericEditors position=\"620; 420\"/>\n"
           "    <bug_name position=\"700; 90\" dimensions=\"300; 20\"/>\n"
           "  </BugsPropertyValueSelecter>\n"
           "</editor>\n";
}

bool write_sample_editor(const std::string& folder, std::string& error) {
    const std::filesystem::path file = std::filesystem::path(folder) / kSampleEditorPath;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    if (!(out << sample_editor_xml()) || !out.flush()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace kolta::verdane

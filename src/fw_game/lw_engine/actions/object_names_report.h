#pragma once
// Design mode: the page for translators and testers that shows, for every scene of every
// level file, each item to be found by name with its picture, its display name and the
// key of that name ("object_names/object_names.html" in the player's folder, the pictures
// under "object_names/images/"). Texts on the page are escaped, so a name cannot add
// markup. Main thread only.
#include <string>
#include <vector>

namespace kolta::fw_game::lw_engine {

struct ObjectNamesEntry {
    // Relative to the page: "images/" + scene [+ "/" + sub-scene] + "/" + object + ".png".
    std::string image_source;
    std::wstring display_name;
    std::string key;
};

struct ObjectNamesGroup {
    // The scene, with "::" and the sub-scene's name for a sub-scene.
    std::string title;
    std::vector<ObjectNamesEntry> entries;
};

// &, <, > and " as entities.
std::string escape_html(const std::string& text);
// The page (a line break after the table tag, after the header row's "<TR>" and after
// each entry's "<TR>", none at the end); display names in the windows-1251 code page.
std::string object_names_html(const std::vector<ObjectNamesGroup>& groups);
// Writes the page through a temporary file; false when it cannot be written.
bool write_object_names_html(const std::string& file, const std::vector<ObjectNamesGroup>& groups);

// The groups of every level file, the pictures written beside the page's folder; folder
// is where "images/" goes.
std::vector<ObjectNamesGroup> collect_object_names(const std::string& folder);
// Collects and writes the page into the player's folder when there is at least one
// group; the page's path, or empty when nothing was written.
std::string write_object_names_report();

}  // namespace kolta::fw_game::lw_engine

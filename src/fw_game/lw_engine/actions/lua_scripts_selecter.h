#pragma once
// The design-mode choice of script actions: the names that the Lua files under "lua"
// mark as script actions ('name' (Script) or 'name' (MiniGame)), each once, in byte
// order. The files are read through the archives when they are mounted. Main thread only.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "properties/value_selecters.h"

namespace kolta::fw_game::lw_engine {

// Adds the names that the text marks: a marker preceded, past blanks and tabs, by a name
// of letters, digits and underscores in single quotes.
void scan_script_names(std::string_view text, std::set<std::string>& names);
// Every marked name of the ".lua" files in the folder and its sub-folders (hidden entries
// skipped).
std::set<std::string> collect_script_names(const std::string& folder);

class LuaScriptsPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    explicit LuaScriptsPropertyValueSelecter(std::string folder = "lua") : folder_(std::move(folder)) {}
    // The folder is read at the first count that finds the list empty; kept afterwards.
    int item_count() const override;
    const char* item(int index) const override;

private:
    std::string folder_;
    mutable std::vector<std::string> names_;
};

std::shared_ptr<LuaScriptsPropertyValueSelecter> make_lua_scripts_selecter();

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/actions/lua_scripts_selecter.h"

#include <cctype>

#include "framework/paks/pak_files.h"
#include "platform/find_files.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr std::string_view kMarkers[] = {"(Script)", "(MiniGame)"};

bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The quoted name that ends right before position end (blanks and tabs between), or empty.
std::string_view quoted_name_before(std::string_view text, size_t end) {
    size_t at = end;
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
    if (at == 0 || text[at - 1] != '\'') return {};
    const size_t close = at - 1;
    size_t open = close;
    while (open > 0 && name_char(text[open - 1])) --open;
    if (open == 0 || text[open - 1] != '\'') return {};
    return text.substr(open, close - open);
}

std::string read_file(const std::string& path) {
    std::string text;
    PakFile* file = pak_fopen(path, "r");
    if (!file) return text;
    char buffer[1024];
    for (size_t got; (got = pak_fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    pak_fclose(file);
    return text;
}

void collect(const std::string& folder, std::set<std::string>& names, int depth) {
    // Folders that lead back into themselves end somewhere.
    if (depth > 32) return;
    platform::FindData data;
    PakFind* search = pak_find_first(folder + "/*", &data);
    if (!search) return;
    std::vector<std::pair<std::string, bool>> entries;
    do {
        const std::string name = data.file_name;
        if (name.empty() || name == "." || name == ".." || name[0] == '.' ||
            (data.attributes & platform::file_attribute_hidden))
            continue;
        entries.emplace_back(name, (data.attributes & platform::file_attribute_directory) != 0);
    } while (pak_find_next(search, &data));
    pak_find_close(search);
    for (const auto& [name, is_folder] : entries) {
        const std::string path = folder + "/" + name;
        if (is_folder) {
            collect(path, names, depth + 1);
        } else if (name.find(".lua") != std::string::npos) {
            scan_script_names(read_file(path), names);
        }
    }
}

}  // namespace

void scan_script_names(std::string_view text, std::set<std::string>& names) {
    for (std::string_view marker : kMarkers) {
        for (size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1)) {
            const std::string_view name = quoted_name_before(text, at);
            if (!name.empty()) names.emplace(name);
        }
    }
}

std::set<std::string> collect_script_names(const std::string& folder) {
    std::set<std::string> names;
    collect(folder, names, 0);
    return names;
}

int LuaScriptsPropertyValueSelecter::item_count() const {
    if (names_.empty()) {
        const std::set<std::string> found = collect_script_names(folder_);
        names_.assign(found.begin(), found.end());
    }
    return int(names_.size());
}

const char* LuaScriptsPropertyValueSelecter::item(int index) const {
    if (index < 0 || size_t(index) >= names_.size()) return nullptr;
    return names_[size_t(index)].c_str();
}

std::shared_ptr<LuaScriptsPropertyValueSelecter> make_lua_scripts_selecter() {
    return std::make_shared<LuaScriptsPropertyValueSelecter>();
}

}  // namespace kolta::fw_game::lw_engine

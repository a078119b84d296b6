// Scans arbitrary bytes as a Lua file for marked script action names (scripts come from
// the archives): every name found is a non-empty run of letters, digits and underscores.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "fw_game/lw_engine/actions/lua_scripts_selecter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::set<std::string> names;
    kolta::fw_game::lw_engine::scan_script_names(std::string_view(reinterpret_cast<const char*>(data), size),
                                                 names);
    for (const std::string& name : names) {
        if (name.empty() || name.size() > size) std::abort();
        for (char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') std::abort();
    }
    return 0;
}

// Arbitrary bytes as an "actions" value of a property file: every record is of a known
// kind, read from a node below the list node, and no more records come than ids.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "kolta/string_helpers.h"
#include "properties/property_manager_selecter.h"
#include "verdane/quests/read_actions.h"

namespace {

constexpr const char* list_path = "root/quests/q1";

void fresh_database() {
    static kolta::fw::PropertyManagerSelecter selecter;
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("action_list_fuzz_" + std::to_string(std::uint64_t(::getpid())) + ".xml"))
                                        .string();
    static bool made = false;
    if (!made) {
        made = true;
        std::ofstream(path, std::ios::trunc)
            << R"(<root><quests><q1><set_mark_1 name="a" action_delay="2.456"/><win_game end_game="truex"/>)"
               R"(<add_items count="-3"><conditions conditions="day_2"/></add_items></q1></quests></root>)";
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
        selecter.set_read_only();
    }
    selecter.register_property_manager("quests_test", path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fresh_database();
    const std::string text(reinterpret_cast<const char*>(data), size);
    kolta::fw::ActionList list;
    kolta::verdane::utils::read_actions(text, list_path, "quests_test", list);
    if (list.size() > kolta::split_semicolon_list(text).size()) std::abort();
    const auto& kinds = kolta::verdane::utils::action_kinds();
    for (const auto& record : list) {
        if (std::find(kinds.begin(), kinds.end(), record->name) == kinds.end()) std::abort();
        const std::string* base = record->find("prop_base");
        if (!base || !base->starts_with(std::string(list_path) + "/")) std::abort();
    }
    return 0;
}

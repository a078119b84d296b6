#include "verdane/game/combo_table.h"

#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::verdane {

ComboTable read_combo_table(const std::string& path) {
    ComboTable table;
    if (!fw::property_manager(fw::common_property_manager_id)) return table;
    fw::FwPropertyHolder set(path, fw::common_property_manager_id);
    const int count = set.int_value("combo_count", 0);
    for (int i = 1; i <= count; ++i) {
        fw::FwPropertyHolder entry(path + "/combo." + format_index(i), fw::common_property_manager_id);
        table.emplace_back(entry.int_value("hits", 0), entry.float_value("multiplier", 1.0f));
    }
    return table;
}

}  // namespace kolta::verdane

#include "verdane/game/progress/exp_levels.h"

#include "kolta/xml/xml_node_reader.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/startup/farm_paths.h"

namespace kolta::verdane {

ExpLevels make_exp_levels(bool tamsel) { return make_exp_levels(skills_xml(), tamsel, current_difficult().exp_k()); }

ExpLevels make_exp_levels(const fw::xml::XmlNodeReader& skills, bool tamsel, float exp_k) {
    ExpLevels table;
    const auto node = skills.node(tamsel ? "exp_levels_tamsel" : "exp_levels");
    if (!node) return table;
    std::int32_t sum = 0;
    for (const auto& child : node->children()) {
        const auto* step = child ? child->find_attribute("l") : nullptr;
        if (!step) continue;
        // Each step is scaled and truncated on its own.
        sum += static_cast<std::int32_t>(exp_k * static_cast<float>(step->text_as_int()));
        table.push_back(sum);
    }
    return table;
}

int level_for_exp(const ExpLevels& table, int exp) {
    const int n = static_cast<int>(table.size());
    for (int i = 0; i < n; ++i)
        if (exp < table[static_cast<std::size_t>(i)]) return i;
    if (n == 0) return 0;
    const int last = table.back();
    const int previous = n >= 2 ? table[static_cast<std::size_t>(n - 2)] : 0;
    if (last == previous) return n;
    return n + (exp - last) / (last - previous);
}

int exp_for_level(const ExpLevels& table, int level) {
    const int n = static_cast<int>(table.size());
    if (level <= 0) return 0;
    if (level <= n) return table[static_cast<std::size_t>(level - 1)];
    if (n <= 1) return 0;
    return table.back() + (level - n) * (table.back() - table[static_cast<std::size_t>(n - 2)]);
}

}  // namespace kolta::verdane

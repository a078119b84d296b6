#include "verdane/game/profiles/difficult_settings.h"

#include <string>

#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::verdane {

namespace {

DifficultSettings* current_settings = nullptr;

}  // namespace

const char* difficult_name(int id) {
    switch (id) {
        case kDifficultCasual: return "casual";
        case kDifficultHardcore: return "hardcore";
        default: return "unknown";
    }
}

DifficultSettings::DifficultSettings() {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter || !selecter->manager("common_property_manager_id")) return;
    for (std::size_t d = 0; d < 2; ++d) {
        const int id = static_cast<int>(d);
        auto holder = std::make_shared<fw::FwPropertyHolder>(
            "root/difficult/dif_" + std::to_string(id) + "_" + difficult_name(id), true);
        for (auto [name, factors] : {std::pair{"buy_price", &buy_price_}, std::pair{"sell_price", &sell_price_},
                                     std::pair{"bug_life", &bug_life_}, std::pair{"pour_count", &pour_count_},
                                     std::pair{"exp_k", &exp_k_}})
            (*factors)[d] = holder->float_value(name, 1.0f, properties::make_value_updater(&(*factors)[d]));
        holders_[d] = std::move(holder);
    }
}

DifficultSettings::~DifficultSettings() = default;

DifficultSettings& current_difficult() {
    if (current_settings) return *current_settings;
    // A caller outside the loop (a tool, a test, a late destructor) gets neutral factors.
    static DifficultSettings plain{DifficultSettings::Plain{}};
    plain.set_current(kDifficultCasual);
    return plain;
}

bool has_current_difficult() { return current_settings != nullptr; }

CurrentDifficult::CurrentDifficult(DifficultSettings& settings) { current_settings = &settings; }

CurrentDifficult::~CurrentDifficult() { current_settings = nullptr; }

}  // namespace kolta::verdane

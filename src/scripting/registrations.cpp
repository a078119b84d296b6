#include "scripting/registrations.h"

#include <algorithm>
#include <cstdint>

#include "kolta/config/config_keys.h"
#include "kolta/config/config_value.h"
#include "scripting/script_bounds.h"

namespace kolta::scripting {
namespace {

constexpr unsigned kMillion = 1'000'000;
constexpr unsigned kMiB = 1u << 20;

struct ScriptingKeys {
    ScriptingKeys() = default;
    ScriptingKeys(const ScriptingKeys&) = delete;
    ScriptingKeys& operator=(const ScriptingKeys&) = delete;

    // Million Lua instructions one call from the game into a script may run.
    fw::ConfigValueReadOnly<unsigned> instruction_budget{
        "lua/@instruction_budget", static_cast<unsigned>(ScriptLimits{}.instruction_budget / kMillion)};
    // The same in design mode, where tools may run longer scripts; only a larger value counts.
    fw::ConfigValueReadOnly<unsigned> design_instruction_budget{
        "lua/@design_instruction_budget", static_cast<unsigned>(10 * (ScriptLimits{}.instruction_budget / kMillion))};
    // MiB the Lua state may hold while a script runs.
    fw::ConfigValueReadOnly<unsigned> memory_ceiling{"lua/@memory_ceiling",
                                                     static_cast<unsigned>(ScriptLimits{}.memory_ceiling / kMiB)};
};

ScriptingKeys& keys() {
    static ScriptingKeys made;
    return made;
}

}  // namespace

void register_scripting() { keys(); }

ScriptLimits configured_script_limits() {
    ScriptLimits limits;
    // Zero (or a key not read yet) keeps the default: no script could run at all.
    std::uint64_t budget = keys().instruction_budget.get();
    if (fw::settings::config_keys().debug_design_mode.get()) {
        budget = std::max<std::uint64_t>(budget, keys().design_instruction_budget.get());
        // A designer's tools run long calls: ten times the time, as the budget.
        limits.wall_time_ms *= 10;
    }
    if (budget > 0) limits.instruction_budget = budget * kMillion;
    if (const unsigned ceiling = keys().memory_ceiling.get(); ceiling > 0) limits.memory_ceiling = std::size_t(ceiling) * kMiB;
    return limits;
}

}  // namespace kolta::scripting

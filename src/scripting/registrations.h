#pragma once
// Start-up registrations of the scripting library (see kolta/registrations.h for the rule).
namespace kolta::scripting {

// The settings that bound scripts: "lua/@instruction_budget", "lua/@design_instruction_budget"
// and "lua/@memory_ceiling".
void register_scripting();

}  // namespace kolta::scripting

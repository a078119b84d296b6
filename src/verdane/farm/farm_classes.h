#pragma once
// The farm's saved classes: every class of the farm that a saved game, a saved profile
// or the data creates by name has its factory in one table, registered with the class
// factory under the class's saved name ("class kolta::verdane::X").
namespace kolta::verdane {

// Registers the whole table once; later calls do nothing.
void register_farm_factories();
// The same; kept for the callers that register the farm's classes.
void register_farm_classes();

}  // namespace kolta::verdane

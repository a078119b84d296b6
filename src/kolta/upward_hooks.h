#pragma once
// The hooks through which lower code calls up into the game (a screen a button opens, a
// maker a panel asks for). Each store notes its hook here with a test of whether the layer
// above has set it, so that the built game can be asked for one left empty: such a button
// would do nothing. Noting happens during static initialisation; queries on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace kolta {

// Returns true, so that a store can note its hook in the initialiser of a constant. The
// same name noted again replaces the first test.
bool note_upward_hook(const std::string& name, std::function<bool()> is_set);

// Every noted hook's name, sorted.
std::vector<std::string> upward_hooks();

// The noted hooks whose test says they are not set, sorted.
std::vector<std::string> empty_upward_hooks();

}  // namespace kolta

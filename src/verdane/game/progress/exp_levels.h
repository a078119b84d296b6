#pragma once
// The experience tables of the hero and of the companion: cumulative thresholds, entry i
// the experience at which level i + 1 is reached, read from the skills document's
// "exp_levels" ("exp_levels_tamsel" for the companion) and scaled step by step by the
// current difficulty's experience factor when built. Past the table the last step repeats.
#include <cstdint>
#include <vector>

namespace kolta::fw::xml {
class XmlNodeReader;
}

namespace kolta::verdane {

using ExpLevels = std::vector<std::int32_t>;

// From the skills document of the game's data.
ExpLevels make_exp_levels(bool tamsel);
// From a given document, with the experience factor given.
ExpLevels make_exp_levels(const fw::xml::XmlNodeReader& skills, bool tamsel, float exp_k);

// The level that exp has reached. Past a table whose last step is 0 the level stays at the
// table's end.
int level_for_exp(const ExpLevels& table, int exp);
// The experience at which level is reached.
int exp_for_level(const ExpLevels& table, int level);

}  // namespace kolta::verdane

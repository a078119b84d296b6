#pragma once
// Reads the combo set ("combo_count" entries "combo." with "hits" and "multiplier") of
// the common database into the game's combo table; empty without the database.
#include <string>

#include "verdane/game/game.h"

namespace kolta::verdane {

ComboTable read_combo_table(const std::string& path = "root/combo_set");

}  // namespace kolta::verdane

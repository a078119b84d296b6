#pragma once
// A free cell of the walk grid at or near a cell: the same eight directions (straight and
// diagonal) probed at each distance from the first radius to the last, so the cost grows
// with the radius, not with the ring. Only cells straight or diagonally from the start
// can be found.
#include "verdane/creatures/way_map.h"

namespace kolta::verdane {

// Writes the first free probe to out and answers true; false (out as it was) when none
// is free or first > last.
bool find_free_cell_near(const WayMap& grid, const WayMap::NodeIndex& cell, int first, int last,
                         WayMap::NodeIndex& out);
// The same from radius 0, after a debug line "node index:" with the cell.
bool find_free_cell_logged(const WayMap& grid, const WayMap::NodeIndex& cell, int last, WayMap::NodeIndex& out);

}  // namespace kolta::verdane

#include "verdane/farm/free_cell.h"

#include "kolta/log_channels.h"

namespace kolta::verdane {

bool find_free_cell_near(const WayMap& grid, const WayMap::NodeIndex& cell, int first, int last,
                         WayMap::NodeIndex& out) {
    const int c = cell.x, r = cell.y;
    for (int i = first; i <= last; ++i) {
        const WayMap::NodeIndex probes[] = {{c, r + i},     {c - i, r},     {c + i, r},     {c, r - i},
                                            {c - i, r + i}, {c + i, r + i}, {c - i, r - i}, {c + i, r - i}};
        for (const auto& probe : probes) {
            if (grid.is_free(probe.x, probe.y)) {
                out = probe;
                return true;
            }
        }
    }
    return false;
}

bool find_free_cell_logged(const WayMap& grid, const WayMap::NodeIndex& cell, int last, WayMap::NodeIndex& out) {
    channels::information().stream_named("node index:") << "x:" << cell.x << " y:" << cell.y << "\n";
    return find_free_cell_near(grid, cell, 0, last, out);
}

}  // namespace kolta::verdane

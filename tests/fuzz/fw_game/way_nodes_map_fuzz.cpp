// Runs a sequence of way-map operations read from the bytes and checks every search
// against a plain heap shortest-path search: a route exists exactly when the heap
// search reaches the end, it walks linked free nodes, and its length is the shortest.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <queue>
#include <vector>

#include "fw_game/way_nodes_map.h"

namespace {

using kolta::fw_game::WayNodesMap;

// Few nodes keep the float sums small enough for the route's 0.01 tolerance.
constexpr int kNodes = 24;

double shortest(const WayNodesMap& map, int start, int end) {
    if (!map.nodes().count(start) || !map.nodes().count(end) || map.occupied(start) || map.occupied(end))
        return -1;
    std::map<int, double> best{{start, 0}};
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    queue.push({0, start});
    while (!queue.empty()) {
        const auto [distance, id] = queue.top();
        queue.pop();
        if (distance > best[id]) continue;
        if (id == end) return distance;
        const WayNodesMap::Links* links = map.links(id);
        if (!links) continue;
        for (const auto& [next, weight] : *links) {
            if (!map.nodes().count(next) || map.occupied(next)) continue;
            const double through = distance + double(weight);
            const auto known = best.find(next);
            if (known == best.end() || through < known->second) {
                best[next] = through;
                queue.push({through, next});
            }
        }
    }
    return -1;
}

void check(const WayNodesMap& map, int start, int end, const std::shared_ptr<kolta::fw_game::WayNodesCachedData>& cache) {
    std::vector<int> route;
    const bool found = find_way(map, start, end, route, cache);
    if (found && (route.empty() || route.front() != start || route.back() != end)) std::abort();
    if (!found && !route.empty()) std::abort();
    if (start == end) return;
    const double expected = shortest(map, start, end);
    if (found != (expected >= 0)) std::abort();
    if (!found) return;
    double length = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const WayNodesMap::Links* links = map.links(route[i - 1]);
        if (!links || !links->count(route[i]) || map.occupied(route[i]) || !map.nodes().count(route[i])) std::abort();
        length += double(links->at(route[i]));
    }
    if (std::fabs(length - expected) > 0.05 + expected * 1e-4) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WayNodesMap map;
    // The cache is valid only while the map stays as it was: each change drops it.
    std::shared_ptr<kolta::fw_game::WayNodesCachedData> cache;
    std::size_t at = 0;
    const auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    while (at < size) {
        const int op = next() % 8;
        const int a = next() % kNodes;
        const int b = next() % kNodes;
        switch (op) {
        case 0: map.add_node(a); cache.reset(); break;
        case 1: map.remove_node(a); cache.reset(); break;
        case 2: {
            // Weights from 0.1 to 1,000.
            const int raw = (next() << 8) | next();
            map.link(a, b, 0.1f + float(raw % 10000) * 0.1f);
            cache.reset();
            break;
        }
        case 3: map.unlink(a, b); cache.reset(); break;
        case 4: map.occupy(a); cache.reset(); break;
        case 5: map.free(a); cache.reset(); break;
        case 6: check(map, a, b, nullptr); break;
        default:
            if (!cache) cache = std::make_shared<kolta::fw_game::WayNodesCachedData>();
            check(map, a, b, cache);
            break;
        }
    }
    return 0;
}

#include "fw_game/way_nodes_map.h"

#include <cmath>

#include "kolta/profiler.h"

namespace kolta::fw_game {

namespace {

using Point = WayNodesCachedData::Point;

void fill_points(const WayNodesMap& map, int start, int end, WayNodesCachedData& cache) {
    ProfileBlock scope("fill_points");
    // Reserved first: the neighbour pointers between points must stay valid.
    cache.points.reserve(map.nodes().size());
    std::map<int, Point*> by_id;
    for (int id : map.nodes()) {
        if (map.occupied(id)) continue;
        Point& point = cache.points.emplace_back();
        point.id = id;
        point.distance = id == start ? 0 : WayNodesCachedData::kUnreached;
    }
    for (Point& point : cache.points) {
        by_id[point.id] = &point;
        if (point.id == start) cache.start = &point;
        if (point.id == end && end != start) cache.target = &point;
    }
    for (Point& point : cache.points) {
        const WayNodesMap::Links* links = map.links(point.id);
        if (!links) continue;
        for (const auto& [neighbour, weight] : *links) {
            // Links to ids that are not nodes (scripts can make them) are skipped, as are
            // occupied nodes: neither has a point.
            const auto found = by_id.find(neighbour);
            if (found == by_id.end()) continue;
            point.neighbours.push_back(found->second);
            point.weights.push_back(weight);
        }
    }
}

void cached_find_point_to(int end, WayNodesCachedData& cache) {
    ProfileBlock scope("create_subject_way::cached_find_point_to");
    cache.target = nullptr;
    for (Point& point : cache.points) {
        if (point.id == end) {
            cache.target = &point;
            return;
        }
    }
}

// The quadratic scan: the first of equal distances among the points not done.
void compute_distances(WayNodesCachedData& cache) {
    for (;;) {
        Point* chosen = nullptr;
        for (Point& point : cache.points) {
            if (!point.done && (!chosen || point.distance < chosen->distance)) chosen = &point;
        }
        if (!chosen) return;
        if (chosen->distance != WayNodesCachedData::kUnreached) {
            for (std::size_t i = 0; i < chosen->neighbours.size(); ++i) {
                const float through = chosen->distance + chosen->weights[i];
                if (chosen->neighbours[i]->distance > through) chosen->neighbours[i]->distance = through;
            }
        }
        chosen->done = true;
    }
}

// Depth first from the target back to the start. A point from which the start cannot be
// reached is remembered, so that rounding at large distances cannot make the walk
// retry the same dead branches again and again.
bool walk_back(const Point& point, std::vector<int>& route, std::set<const Point*>& dead) {
    if (point.distance <= 0) {
        route.push_back(point.id);
        return true;
    }
    if (dead.count(&point)) return false;
    for (std::size_t i = 0; i < point.neighbours.size(); ++i) {
        const Point& neighbour = *point.neighbours[i];
        const float step = point.distance - neighbour.distance;
        if (!(step > 0) || !(std::fabs(step - point.weights[i]) < 0.01f)) continue;
        if (walk_back(neighbour, route, dead)) {
            route.push_back(point.id);
            return true;
        }
    }
    dead.insert(&point);
    return false;
}

}  // namespace

void WayNodesMap::remove_node(int id) {
    nodes_.erase(id);
    occupied_.erase(id);
    const auto found = links_.find(id);
    if (found == links_.end()) return;
    for (const auto& [neighbour, weight] : found->second) {
        if (neighbour != id) {
            const auto other = links_.find(neighbour);
            if (other != links_.end()) other->second.erase(id);
        }
    }
    links_.erase(id);
}

void WayNodesMap::link(int a, int b, float weight) {
    links_[a][b] = weight;
    links_[b][a] = weight;
}

void WayNodesMap::unlink(int a, int b) {
    if (auto found = links_.find(a); found != links_.end()) found->second.erase(b);
    if (auto found = links_.find(b); found != links_.end()) found->second.erase(a);
}

bool WayNodesMap::linked(int a, int b) const {
    const auto found = links_.find(a);
    return found != links_.end() && found->second.count(b) != 0;
}

const WayNodesMap::Links* WayNodesMap::links(int id) const {
    const auto found = links_.find(id);
    return found == links_.end() ? nullptr : &found->second;
}

bool find_way(const WayNodesMap& map, int start, int end, std::vector<int>& route,
              const std::shared_ptr<WayNodesCachedData>& given) {
    ProfileBlock scope("create_subject_way");
    route.clear();
    WayNodesCachedData temporary;
    WayNodesCachedData& cache = given ? *given : temporary;
    if (!cache.start || cache.start->id != start) cache.clear();
    if (cache.points.empty()) {
        fill_points(map, start, end, cache);
    } else {
        cached_find_point_to(end, cache);
    }
    if (!cache.start || !cache.target) return false;
    if (!cache.distances_computed) {
        compute_distances(cache);
        cache.distances_computed = true;
    }
    std::set<const Point*> dead;
    if (!walk_back(*cache.target, route, dead)) {
        route.clear();
        return false;
    }
    return !route.empty();
}

}  // namespace kolta::fw_game

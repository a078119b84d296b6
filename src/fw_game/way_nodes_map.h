#pragma once
// A small weighted undirected graph of integer nodes with a set of occupied nodes that
// no route may pass, and its shortest-route search. The search keeps its distances in a
// cache that a caller may hold between searches from one start to several ends; the
// scene engine's scripts build their way maps on it. Main thread only.
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace kolta::fw_game {

// The search state of find_way, reusable while the start stays the same.
struct WayNodesCachedData {
    // Stands for a node not reached yet.
    static constexpr float kUnreached = std::numeric_limits<float>::max();

    struct Point {
        int id = 0;
        bool done = false;
        float distance = kUnreached;
        // Points of the same vector; it never grows after they are taken.
        std::vector<Point*> neighbours;
        std::vector<float> weights;
    };

    void clear() {
        points.clear();
        start = nullptr;
        target = nullptr;
        distances_computed = false;
    }

    std::vector<Point> points;
    Point* start = nullptr;
    Point* target = nullptr;
    // A search that failed for want of a target leaves points without distances.
    bool distances_computed = false;
};

class WayNodesMap {
public:
    using Links = std::map<int, float>;

    void add_node(int id) { nodes_.insert(id); }
    // Also drops its links and its occupation.
    void remove_node(int id);
    // Both ways, replacing an older weight. Adds no nodes.
    void link(int a, int b, float weight);
    void unlink(int a, int b);
    bool linked(int a, int b) const;
    // Null when the node has no links.
    const Links* links(int id) const;
    void occupy(int id) { occupied_.insert(id); }
    void free(int id) { occupied_.erase(id); }
    bool occupied(int id) const { return occupied_.count(id) != 0; }

    const std::set<int>& nodes() const { return nodes_; }

private:
    std::set<int> nodes_;
    std::map<int, Links> links_;
    std::set<int> occupied_;
};

// The node ids of a shortest route from start to end, both included; false (and an
// empty route) when there is none. With a cache, distances computed from one start serve
// later searches from it; a search from a node to itself succeeds only from a cache.
bool find_way(const WayNodesMap& map, int start, int end, std::vector<int>& route,
              const std::shared_ptr<WayNodesCachedData>& cache = nullptr);

}  // namespace kolta::fw_game

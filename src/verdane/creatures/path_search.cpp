// The walkers' way search over the walk grid: a best-first search ordered by the cell
// distance to the goal. Moves into free cells cost nothing, so the search is greedy: the
// first way it reaches is the way. Nodes come from a pool of 1000 made for each search.
#include <algorithm>
#include <cmath>
#include <vector>

#include "verdane/creatures/way_map.h"

namespace kolta::verdane {

namespace {

constexpr int pool_size = 1000;

struct Node {
    Node* parent = nullptr;
    Node* child = nullptr;
    float g = 0.0f;
    float h = 0.0f;
    float f = 0.0f;
    WayMap::NodeIndex cell;
};

class PathSearch {
public:
    enum State { searching = 1, succeeded = 2, failed = 3 };

    explicit PathSearch(const WayMap& grid) : grid_(grid), nodes_(pool_size) {
        free_.reserve(pool_size);
        for (int i = pool_size - 1; i >= 0; --i) free_.push_back(&nodes_[static_cast<std::size_t>(i)]);
    }

    void set_start_and_goal(const WayMap::NodeIndex& start, const WayMap::NodeIndex& goal) {
        start_ = take(start);
        goal_ = take(goal);
        state_ = searching;
        start_->h = heuristic(start, goal);
        start_->f = start_->g + start_->h;
        push_open(start_);
    }

    int step() {
        if (state_ != searching) return state_;
        if (open_.empty()) {
            state_ = failed;
            return state_;
        }
        std::pop_heap(open_.begin(), open_.end(), greater_f);
        Node* n = open_.back();
        open_.pop_back();
        if (n->cell == goal_->cell) {
            goal_->parent = n->parent;
            if (n != start_) {
                free_.push_back(n);
                // The goal node stands for n on the path; link the chain forward.
                Node* node = goal_;
                while (node != start_ && node->parent) {
                    node->parent->child = node;
                    node = node->parent;
                }
            }
            state_ = succeeded;
            return state_;
        }
        successors_.clear();
        generate_successors(*n);
        for (Node* s : successors_) {
            if (listed(open_, s->cell) || listed(closed_, s->cell)) {
                free_.push_back(s);
                continue;
            }
            s->parent = n;
            s->g = n->g;
            s->h = heuristic(s->cell, goal_->cell);
            s->f = s->g + s->h;
            push_open(s);
        }
        closed_.push_back(n);
        return state_;
    }

    void fill(std::list<WayMap::NodeIndex>& path) const {
        path.push_back(start_->cell);
        if (!start_->child) {
            if (!(start_->cell == goal_->cell)) path.push_back(goal_->cell);
            return;
        }
        for (const Node* node = start_->child; node; node = node->child) path.push_back(node->cell);
    }

private:
    static bool greater_f(const Node* a, const Node* b) { return a->f > b->f; }

    static float heuristic(const WayMap::NodeIndex& a, const WayMap::NodeIndex& b) {
        return static_cast<float>(std::abs(a.y - b.y) + std::abs(a.x - b.x));
    }

    // A node of the pool, or null when the pool is spent.
    Node* take(const WayMap::NodeIndex& cell) {
        if (free_.empty()) return nullptr;
        Node* node = free_.back();
        free_.pop_back();
        *node = Node{};
        node->cell = cell;
        return node;
    }

    void push_open(Node* node) {
        open_.push_back(node);
        std::push_heap(open_.begin(), open_.end(), greater_f);
    }

    static bool listed(const std::vector<Node*>& list, const WayMap::NodeIndex& cell) {
        return std::any_of(list.begin(), list.end(), [&](const Node* n) { return n->cell == cell; });
    }

    void add_successor(int x, int y) {
        if (Node* node = take({x, y})) successors_.push_back(node);
    }

    void generate_successors(const Node& n) {
        const int x = n.cell.x, y = n.cell.y;
        const WayMap::NodeIndex parent = n.parent ? n.parent->cell : WayMap::NodeIndex{-1, -1};
        const WayMap::NodeIndex around[] = {{x - 1, y},     {x, y - 1},     {x + 1, y},     {x, y + 1},
                                            {x + 1, y + 1}, {x - 1, y - 1}, {x + 1, y - 1}, {x - 1, y + 1}};
        for (const auto& cell : around)
            if (grid_.is_free(cell.x, cell.y) && !(cell == parent)) add_successor(cell.x, cell.y);
    }

    const WayMap& grid_;
    std::vector<Node> nodes_;
    std::vector<Node*> free_;
    std::vector<Node*> open_;
    std::vector<Node*> closed_;
    std::vector<Node*> successors_;
    Node* start_ = nullptr;
    Node* goal_ = nullptr;
    int state_ = searching;
};

}  // namespace

bool find_path(std::list<WayMap::NodeIndex>& path, const WayMap& grid, const WayMap::NodeIndex& start,
               const WayMap::NodeIndex& goal) {
    path.clear();
    if (!grid.is_free(goal.x, goal.y)) return false;
    PathSearch search(grid);
    search.set_start_and_goal(start, goal);
    int state = PathSearch::searching;
    while ((state = search.step()) == PathSearch::searching) {
    }
    if (state != PathSearch::succeeded) return false;
    search.fill(path);
    return !path.empty();
}

}  // namespace kolta::verdane

#include "scripting/lw_engine/lua_way_nodes.h"

#include <cmath>
#include <stdexcept>

#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "scripting/lw_engine/lua_graphics.h"

namespace kolta::fw_game::lw_engine {
namespace {

unsigned next_way_node_id() {
    static unsigned counter = 0;
    return counter++;
}

float distance(const LuaWayNode& a, const LuaWayNode& b) {
    const float dx = b.position().x - a.position().x, dy = b.position().y - a.position().y;
    return std::sqrt(dx * dx + dy * dy);
}

void draw_between(LuaGraphicsWrapper& g, const LuaWayNode& a, const LuaWayNode& b) {
    const auto p = round_point(a.position()), q = round_point(b.position());
    g.draw_line(p.x, p.y, q.x, q.y);
}

const LuaWayNode& at(const std::vector<std::shared_ptr<LuaWayNode>>& list, unsigned index) {
    if (index < 1 || index > list.size()) throw std::out_of_range("way node index out of range");
    return *list[index - 1];
}

}  // namespace

LuaWayNode::LuaWayNode(float x, float y) : id_(next_way_node_id()), x_(x), y_(y) {}

LuaWayNode LuaWayNodeWay::node(unsigned index) const { return at(nodes_, index); }

float LuaWayNodeWay::length() {
    if (length_ >= 0) return length_;
    float sum = 0;
    for (size_t i = 1; i < nodes_.size(); ++i) sum += distance(*nodes_[i - 1], *nodes_[i]);
    length_ = sum;
    return sum;
}

void LuaWayNodeWay::debug_draw(LuaGraphicsWrapper& g) const {
    for (size_t i = 1; i < nodes_.size(); ++i) draw_between(g, *nodes_[i - 1], *nodes_[i]);
}

void LuaWayNodesMap::add_node(const LuaWayNode& node) {
    network_.add_node(int(node.id()));
    nodes_by_id_[node.id()] = std::make_shared<LuaWayNode>(node);
    node_list_dirty_ = true;
    link_list_valid_ = false;
    changed();
}

void LuaWayNodesMap::remove_node(const LuaWayNode& node) {
    network_.remove_node(int(node.id()));
    nodes_by_id_.erase(node.id());
    node_list_dirty_ = true;
    link_list_valid_ = false;
    changed();
}

void LuaWayNodesMap::link(const LuaWayNode& a, const LuaWayNode& b) {
    network_.link(int(a.id()), int(b.id()), distance(a, b));
    link_list_valid_ = false;
    changed();
}

void LuaWayNodesMap::unlink(const LuaWayNode& a, const LuaWayNode& b) {
    network_.unlink(int(a.id()), int(b.id()));
    link_list_valid_ = false;
    changed();
}

void LuaWayNodesMap::occupy(const LuaWayNode& node) {
    network_.occupy(int(node.id()));
    changed();
}

void LuaWayNodesMap::free(const LuaWayNode& node) {
    network_.free(int(node.id()));
    changed();
}

bool LuaWayNodesMap::occupied(const LuaWayNode& node) const { return network_.occupied(int(node.id())); }

bool LuaWayNodesMap::linked(const LuaWayNode& a, const LuaWayNode& b) const {
    return network_.linked(int(a.id()), int(b.id()));
}

void LuaWayNodesMap::rebuild_links(unsigned id) {
    if (link_list_valid_ && link_list_id_ == id) return;
    link_list_.clear();
    if (const WayNodesMap::Links* links = network_.links(int(id))) {
        for (const auto& [other, weight] : *links) {
            auto found = nodes_by_id_.find(unsigned(other));
            if (found != nodes_by_id_.end()) link_list_.push_back(found->second);
        }
    }
    link_list_valid_ = true;
    link_list_id_ = id;
}

unsigned LuaWayNodesMap::links_count(const LuaWayNode& node) {
    rebuild_links(node.id());
    return unsigned(link_list_.size());
}

LuaWayNode LuaWayNodesMap::get_link(const LuaWayNode& node, unsigned index) {
    rebuild_links(node.id());
    return at(link_list_, index);
}

void LuaWayNodesMap::rebuild_nodes() {
    if (!node_list_dirty_) return;
    node_list_.clear();
    for (const auto& [id, node] : nodes_by_id_) node_list_.push_back(node);
    node_list_dirty_ = false;
}

unsigned LuaWayNodesMap::nodes_count() {
    rebuild_nodes();
    return unsigned(node_list_.size());
}

LuaWayNode LuaWayNodesMap::node(unsigned index) {
    rebuild_nodes();
    return at(node_list_, index);
}

std::shared_ptr<LuaWayNodeWay> LuaWayNodesMap::find_way(const LuaWayNode& from, const LuaWayNode& to) {
    if (!search_cache_) search_cache_ = std::make_shared<WayNodesCachedData>();
    std::vector<int> route;
    if (!fw_game::find_way(network_, int(from.id()), int(to.id()), route, search_cache_)) return nullptr;
    auto way = std::make_shared<LuaWayNodeWay>();
    for (int id : route) {
        auto found = nodes_by_id_.find(unsigned(id));
        // The network knows only ids that were added; a route never leaves them.
        if (found != nodes_by_id_.end()) way->append(found->second);
    }
    return way;
}

void LuaWayNodesMap::debug_draw(LuaGraphicsWrapper& g) {
    rebuild_nodes();
    const auto nodes = node_list_;
    for (const auto& node : nodes) {
        if (occupied(*node)) continue;
        rebuild_links(node->id());
        for (const auto& other : link_list_)
            if (!occupied(*other)) draw_between(g, *node, *other);
    }
}

}  // namespace kolta::fw_game::lw_engine

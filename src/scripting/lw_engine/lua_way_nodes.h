#pragma once
// The way networks scripts build: points with positions and process-wide ids, links
// between them, occupied points, and the shortest way between two points over the game
// layer's way map. Points handed back by the map are copies. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/way_nodes_map.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game::lw_engine {

class LuaGraphicsWrapper;

class LuaWayNode {
public:
    // Each construction takes the next id; copies keep it.
    LuaWayNode(float x, float y);
    explicit LuaWayNode(const math::Point2<float>& position) : LuaWayNode(position.x, position.y) {}

    unsigned id() const { return id_; }
    math::Point2<float> position() const { return {x_, y_}; }
    std::string to_string() const { return std::to_string(id_); }

private:
    unsigned id_;
    float x_;
    float y_;
};

class LuaWayNodeWay {
public:
    void append(std::shared_ptr<LuaWayNode> node) {
        nodes_.push_back(std::move(node));
        length_ = -1;
    }
    unsigned nodes_count() const { return unsigned(nodes_.size()); }
    // From 1; throws std::out_of_range outside 1..count.
    LuaWayNode node(unsigned index) const;
    // Summed in single precision in travel order, once.
    float length();
    void debug_draw(LuaGraphicsWrapper& g) const;

private:
    std::vector<std::shared_ptr<LuaWayNode>> nodes_;
    float length_ = -1;
};

class LuaWayNodesMap {
public:
    void add_node(const LuaWayNode& node);
    void remove_node(const LuaWayNode& node);
    void link(const LuaWayNode& a, const LuaWayNode& b);
    void unlink(const LuaWayNode& a, const LuaWayNode& b);
    void occupy(const LuaWayNode& node);
    void free(const LuaWayNode& node);
    bool occupied(const LuaWayNode& node) const;
    bool linked(const LuaWayNode& a, const LuaWayNode& b) const;
    unsigned links_count(const LuaWayNode& node);
    // From 1; throws std::out_of_range outside the range.
    LuaWayNode get_link(const LuaWayNode& node, unsigned index);
    unsigned nodes_count();
    LuaWayNode node(unsigned index);
    // Null when there is no way.
    std::shared_ptr<LuaWayNodeWay> find_way(const LuaWayNode& from, const LuaWayNode& to);
    void debug_draw(LuaGraphicsWrapper& g);

private:
    void rebuild_nodes();
    void rebuild_links(unsigned id);
    void changed() { search_cache_.reset(); }

    WayNodesMap network_;
    std::map<unsigned, std::shared_ptr<LuaWayNode>> nodes_by_id_;
    std::vector<std::shared_ptr<LuaWayNode>> node_list_;
    bool node_list_dirty_ = true;
    std::vector<std::shared_ptr<LuaWayNode>> link_list_;
    // The id whose links link_list holds; none after a change of links.
    bool link_list_valid_ = false;
    unsigned link_list_id_ = 0;
    std::shared_ptr<WayNodesCachedData> search_cache_;
};

}  // namespace kolta::fw_game::lw_engine

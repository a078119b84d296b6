#pragma once
// The pipes puzzle's model, in its own namespace kolta::fw_game::pipes although it lives
// beside the game's host: a grid of nodes with a connector kind on each side, the chains
// that must be joined, quarter turns, the joins between neighbours, the solved test and
// the saved form. It draws nothing and reads no configuration.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game::pipes {

// Clockwise from the top.
enum class PipeDirection : uint8_t { top = 0, right = 1, bottom = 2, left = 3 };

struct PipeNodePosition {
    uint32_t x = 0;
    uint32_t y = 0;

    bool operator==(const PipeNodePosition& other) const = default;
    // By row, then by column.
    bool operator<(const PipeNodePosition& other) const { return y != other.y ? y < other.y : x < other.x; }
};

// One cell: a connector kind on each of the four sides, 0 for none.
class PipeNode {
public:
    PipeNode() = default;
    PipeNode(int32_t top, int32_t right, int32_t bottom, int32_t left) : kinds_{top, right, bottom, left} {}

    int32_t kind(PipeDirection d) const { return kinds_[std::size_t(d)]; }
    void set_kind(PipeDirection d, int32_t kind) { kinds_[std::size_t(d)] = kind; }
    const std::array<int32_t, 4>& kinds() const { return kinds_; }
    void clear() { kinds_ = {}; }

    bool operator==(const PipeNode& other) const = default;
    // Side by side from the top, as signed kinds.
    bool operator<(const PipeNode& other) const { return kinds_ < other.kinds_; }

private:
    std::array<int32_t, 4> kinds_{};
};

struct TargetChain {
    int32_t type = 0;
    PipeNodePosition start;
    PipeNodePosition end;
};

class PipesBoard {
public:
    // The largest width and height the game uses; a saved board beyond it is refused.
    static constexpr uint32_t max_side = 20;

    // Nodes inside both sizes keep their connectors; new ones have none.
    void resize(uint32_t width, uint32_t height);
    uint32_t width() const { return uint32_t(columns_.size()); }
    uint32_t height() const { return columns_.empty() ? 0 : uint32_t(columns_.front().size()); }
    bool contains(const PipeNodePosition& p) const { return p.x < width() && p.y < height(); }
    // Checked: throws std::out_of_range outside the board.
    PipeNode& node(uint32_t x, uint32_t y) { return columns_.at(x).at(y); }
    const PipeNode& node(uint32_t x, uint32_t y) const { return columns_.at(x).at(y); }

    void clear_chains() { chains_.clear(); }
    void add_chain(const TargetChain& chain) { chains_.push_back(chain); }
    const std::vector<TargetChain>& chains() const { return chains_; }
    // The start or the end of any chain.
    bool is_chain_end(const PipeNodePosition& p) const;

    // Quarter turns, clockwise for positive steps; whole turns change nothing.
    static void rotate(PipeNode& node, int32_t steps);
    // Neighbours whose facing kinds are equal and not 0; false off the board.
    bool are_connected(const PipeNodePosition& a, const PipeNodePosition& b) const;
    // Left, right, up, down: those joined to p.
    std::vector<PipeNodePosition> connected_neighbours(const PipeNodePosition& p) const;
    // Whether end is joined to a cell reachable from start through joins. Every cell is
    // visited once, so that a large joined area costs its size, not its number of paths.
    bool find_path(const PipeNodePosition& start, const PipeNodePosition& end) const;
    // Every chain joined; true without chains.
    bool is_solved() const;

    void save(io::OStream& s) const;
    // Replaces the columns and the chains. A record wider or higher than max_side, with
    // columns of unequal length or a direction outside 0 to 3 fails the stream, and so
    // does any count that the bytes left cannot hold; the board is then left empty.
    void load(io::IStream& s);

private:
    std::vector<std::vector<PipeNode>> columns_;
    std::vector<TargetChain> chains_;
};

}  // namespace kolta::fw_game::pipes

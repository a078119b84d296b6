#include "fw_game/lw_engine/mini_games/pipes_board.h"

#include <deque>

#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::pipes {

namespace {

// The smallest saved sizes, against which counts are checked before anything is made.
constexpr uint64_t entry_bytes = 1 + 4 + 4;
constexpr uint64_t node_bytes = 4 + 4;
constexpr uint64_t column_bytes = 4;
constexpr uint64_t chain_bytes = 4 + 4 + 12 + 12;

void write_position(io::OStream& s, const PipeNodePosition& p) { s << uint32_t(0) << p.x << p.y; }

void read_position(io::IStream& s, PipeNodePosition& p) {
    uint32_t version = 0;
    s >> version >> p.x >> p.y;
}

bool read_node(io::IStream& s, PipeNode& node) {
    uint32_t version = 0;
    uint32_t entries = 0;
    s >> version;
    if (!s.ok() || !io::read_plain_count(s, entries, entry_bytes)) return false;
    node.clear();
    for (uint32_t i = 0; i < entries; ++i) {
        uint8_t direction = 0;
        int32_t kind = 0;
        io::read_byte(s, direction);
        s >> version >> kind;
        if (!s.ok()) return false;
        if (direction > 3) {
            s.set_state(io::Stream::failbit);
            return false;
        }
        node.set_kind(PipeDirection(direction), kind);
    }
    return true;
}

}  // namespace

void PipesBoard::resize(uint32_t width, uint32_t height) {
    columns_.resize(width);
    for (auto& column : columns_) column.resize(height);
}

bool PipesBoard::is_chain_end(const PipeNodePosition& p) const {
    for (const auto& chain : chains_)
        if (chain.start == p || chain.end == p) return true;
    return false;
}

void PipesBoard::rotate(PipeNode& node, int32_t steps) {
    auto kinds = node.kinds();
    // Turning by a whole number of quarter turns moves side d to side d + turns.
    const int turns = steps > 0 ? int(steps % 4) : steps < 0 ? (4 - int(-(int64_t(steps)) % 4)) % 4 : 0;
    if (turns == 0) return;
    for (int d = 0; d < 4; ++d) node.set_kind(PipeDirection((d + turns) % 4), kinds[size_t(d)]);
}

bool PipesBoard::are_connected(const PipeNodePosition& a, const PipeNodePosition& b) const {
    if (!contains(a) || !contains(b)) return false;
    PipeDirection side_a, side_b;
    if (a.y == b.y && a.x == b.x + 1) {
        side_a = PipeDirection::left;
        side_b = PipeDirection::right;
    } else if (a.y == b.y && a.x + 1 == b.x) {
        side_a = PipeDirection::right;
        side_b = PipeDirection::left;
    } else if (a.x == b.x && a.y == b.y + 1) {
        side_a = PipeDirection::top;
        side_b = PipeDirection::bottom;
    } else if (a.x == b.x && a.y + 1 == b.y) {
        side_a = PipeDirection::bottom;
        side_b = PipeDirection::top;
    } else {
        return false;
    }
    const int32_t kind = node(a.x, a.y).kind(side_a);
    return kind != 0 && kind == node(b.x, b.y).kind(side_b);
}

std::vector<PipeNodePosition> PipesBoard::connected_neighbours(const PipeNodePosition& p) const {
    std::vector<PipeNodePosition> result;
    const PipeNodePosition candidates[] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
    for (const auto& c : candidates)
        if (are_connected(p, c)) result.push_back(c);
    return result;
}

bool PipesBoard::find_path(const PipeNodePosition& start, const PipeNodePosition& end) const {
    // Cells off the board have no joins: a start there reaches nothing.
    if (!contains(start)) return false;
    const uint32_t h = height();
    std::vector<bool> visited(size_t(width()) * h, false);
    std::vector<PipeNodePosition> pending{start};
    visited[size_t(start.x) * h + start.y] = true;
    while (!pending.empty()) {
        const PipeNodePosition p = pending.back();
        pending.pop_back();
        for (const auto& next : connected_neighbours(p)) {
            if (next == end) return true;
            const size_t index = size_t(next.x) * h + next.y;
            if (!visited[index]) {
                visited[index] = true;
                pending.push_back(next);
            }
        }
    }
    return false;
}

bool PipesBoard::is_solved() const {
    for (const auto& chain : chains_)
        if (!find_path(chain.start, chain.end)) return false;
    return true;
}

void PipesBoard::save(io::OStream& s) const {
    s << uint32_t(0) << uint32_t(0) << uint32_t(columns_.size());
    for (const auto& column : columns_) {
        s << uint32_t(column.size());
        for (const auto& node : column) {
            s << uint32_t(0) << uint32_t(4);
            for (uint8_t d = 0; d < 4; ++d) {
                io::write_byte(s, d);
                s << uint32_t(0) << node.kind(PipeDirection(d));
            }
        }
    }
    s << uint32_t(chains_.size());
    for (const auto& chain : chains_) {
        s << uint32_t(0) << chain.type;
        write_position(s, chain.start);
        write_position(s, chain.end);
    }
}

void PipesBoard::load(io::IStream& s) {
    columns_.clear();
    chains_.clear();
    std::vector<std::vector<PipeNode>> columns;
    std::vector<TargetChain> chains;
    const auto fail = [&] {
        s.set_state(io::Stream::failbit);
    };
    uint32_t version = 0;
    uint32_t width = 0;
    s >> version >> version;
    if (!s.ok() || !io::read_array_count(s, width, column_bytes)) return;
    if (width > max_side) return fail();
    columns.resize(width);
    for (uint32_t x = 0; x < width; ++x) {
        uint32_t height = 0;
        if (!io::read_array_count(s, height, node_bytes)) return;
        if (height > max_side || (x > 0 && height != columns.front().size())) return fail();
        columns[x].resize(height);
        for (auto& node : columns[x])
            if (!read_node(s, node)) return;
    }
    uint32_t count = 0;
    if (!io::read_array_count(s, count, chain_bytes)) return;
    chains.resize(count);
    for (auto& chain : chains) {
        s >> version >> chain.type;
        read_position(s, chain.start);
        read_position(s, chain.end);
        if (!s.ok()) return;
    }
    columns_ = std::move(columns);
    chains_ = std::move(chains);
}

}  // namespace kolta::fw_game::pipes

#include "verdane/creatures/way_map.h"

#include <algorithm>
#include <cmath>

#include "kolta/io/ptr_io.h"
#include "verdane/farm/obstacle.h"

namespace kolta::verdane {

void WayMap::init(int width, int height, int cell_width, int cell_height) {
    cell_width_ = std::max(1, cell_width);
    cell_height_ = std::max(1, cell_height);
    columns_ = std::max(0, width / cell_width_ + 1);
    rows_ = std::max(0, height / cell_height_ + 1);
    cells_.assign(static_cast<std::size_t>(columns_), std::vector<std::int32_t>(static_cast<std::size_t>(rows_), 0));
}

WayMap::NodeIndex WayMap::cell_of(int x, int y) const {
    if (cell_width_ <= 0 || cell_height_ <= 0) return {};
    return {static_cast<int>(static_cast<float>(x) / static_cast<float>(cell_width_) + 0.5f),
            static_cast<int>(static_cast<float>(y) / static_cast<float>(cell_height_) + 0.5f)};
}

int WayMap::count(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
    return cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

bool WayMap::is_free(int column, int row) const {
    return column >= 0 && row >= 0 && column < columns_ && row < rows_ && count(column, row) == 0;
}

bool WayMap::is_area_free(int column, int row, int radius) const {
    if (!has_cells()) return false;
    const int r = radius / std::max(cell_width_, cell_height_);
    if (column - r < 0 || row - r < 0 || column + r >= columns_ || row + r >= rows_) return false;
    for (int c = column - r; c <= column + r; ++c)
        for (int w = row - r; w <= row + r; ++w)
            if (count(c, w) != 0) return false;
    return true;
}

WayMap::CellRect WayMap::clamped(CellRect cells) const {
    cells.column0 = std::max(cells.column0, 0);
    cells.row0 = std::max(cells.row0, 0);
    cells.column1 = std::min(cells.column1, columns_ - 1);
    cells.row1 = std::min(cells.row1, rows_ - 1);
    return cells;
}

void WayMap::add_to_cells(const CellRect& cells, int amount) {
    for (int c = cells.column0; c <= cells.column1; ++c) {
        if (c < 0 || c >= columns_) continue;
        auto& column = cells_[static_cast<std::size_t>(c)];
        for (int r = cells.row0; r <= cells.row1; ++r) {
            if (r < 0 || r >= rows_) continue;
            auto& n = column[static_cast<std::size_t>(r)];
            n = std::max(0, n + amount);
        }
    }
}

void WayMap::fit_area(AreaOccupant& area) {
    const NodeIndex c = cell_of(area.position);
    const int r = area.radius / std::max(cell_width_, cell_height_);
    area.cells = clamped({c.x - r, c.y - r, c.x + r, c.y + r});
    add_to_cells(area.cells, 1);
}

std::int32_t WayMap::occupy_area(const PointI& position, int radius) {
    if (!has_cells()) return -1;
    AreaOccupant& area = areas_[next_id_];
    area.id = next_id_;
    area.position = position;
    area.radius = radius;
    fit_area(area);
    return next_id_++;
}

void WayMap::release_area(std::int32_t id) {
    auto it = areas_.find(id);
    if (it == areas_.end()) return;
    add_to_cells(it->second.cells, -1);
    areas_.erase(it);
}

void WayMap::fit_obstacle(ObstacleOccupant& occupant) {
    if (!has_cells()) return;
    const auto obstacle = occupant.obstacle.lock();
    if (!obstacle) return;
    const PointI position = obstacle->position();
    const SizeI size = obstacle->dimensions();
    if (position == occupant.position && size == occupant.size) return;
    add_to_cells(occupant.cells, -1);
    occupant.position = position;
    occupant.size = size;
    // Exactly the lattice points inside the closed rectangle.
    CellRect cells{static_cast<int>(std::ceil(static_cast<float>(position.x) / static_cast<float>(cell_width_))),
                   static_cast<int>(std::ceil(static_cast<float>(position.y) / static_cast<float>(cell_height_))),
                   (position.x + size.width) / cell_width_, (position.y + size.height) / cell_height_};
    occupant.cells = clamped(cells);
    add_to_cells(occupant.cells, 1);
}

void WayMap::add_obstacle(const std::shared_ptr<Obstacle>& obstacle) {
    if (!obstacle) return;
    obstacles_.push_back(ObstacleOccupant{{}, {}, {}, obstacle});
    fit_obstacle(obstacles_.back());
}

void WayMap::remove_obstacle(const std::shared_ptr<Obstacle>& obstacle) {
    if (!has_cells()) return;
    for (auto it = obstacles_.begin(); it != obstacles_.end();) {
        if (it->obstacle.lock() == obstacle) {
            add_to_cells(it->cells, -1);
            it = obstacles_.erase(it);
        } else {
            ++it;
        }
    }
}

void WayMap::update_obstacles() {
    for (auto it = obstacles_.begin(); it != obstacles_.end();) {
        if (it->obstacle.expired()) {
            add_to_cells(it->cells, -1);
            it = obstacles_.erase(it);
        } else {
            fit_obstacle(*it);
            ++it;
        }
    }
}

std::size_t WayMap::obstacles_count() const {
    return static_cast<std::size_t>(
        std::count_if(obstacles_.begin(), obstacles_.end(), [](const auto& o) { return !o.obstacle.expired(); }));
}

namespace {

void write_rect(io::OStream& s, const WayMap::CellRect& r) { s << r.column0 << r.row0 << r.column1 << r.row1; }

void read_rect(io::IStream& s, WayMap::CellRect& r) { s >> r.column0 >> r.row0 >> r.column1 >> r.row1; }

// A u32 count, with 0xFFFFFFFE a marker before the real one.
std::uint32_t read_marked_count(io::IStream& s) {
    std::uint32_t count = 0;
    s >> count;
    if (s.ok() && count == 0xFFFFFFFEu) s >> count;
    return count;
}

}  // namespace

bool WayMap::covers_no_cell_or_fits(const CellRect& r) const {
    if (r.column0 > r.column1 || r.row0 > r.row1) return true;
    return r.column0 >= 0 && r.row0 >= 0 && r.column1 < columns_ && r.row1 < rows_;
}

io::OStream& operator<<(io::OStream& s, const WayMap& grid) {
    s << std::uint32_t(0) << std::uint32_t(grid.cells_.size());
    for (const auto& column : grid.cells_) {
        s << std::uint32_t(column.size());
        for (const std::int32_t n : column) s << n;
    }
    s << grid.cell_width_ << grid.cell_height_ << grid.columns_ << grid.rows_;
    s << std::uint32_t(grid.areas_.size());
    for (const auto& [id, area] : grid.areas_) {
        s << id << std::uint32_t(0) << area.id << area.position.x << area.position.y << area.radius;
        write_rect(s, area.cells);
    }
    s << std::uint32_t(grid.obstacles_.size());
    for (const auto& occupant : grid.obstacles_) {
        s << std::uint32_t(0) << occupant.position.x << occupant.position.y << occupant.size.width
          << occupant.size.height;
        write_rect(s, occupant.cells);
        s << occupant.obstacle.lock();
    }
    return s << grid.next_id_;
}

io::IStream& operator>>(io::IStream& s, WayMap& grid) {
    const auto fail = [&s]() -> io::IStream& {
        s.set_state(io::Stream::failbit);
        return s;
    };
    std::uint32_t version = 0;
    s >> version;
    const std::uint32_t columns = read_marked_count(s);
    if (!s.ok() || !s.count_fits(std::uint64_t(columns) * 4)) return fail();
    grid.cells_.assign(columns, {});
    for (auto& column : grid.cells_) {
        const std::uint32_t rows = read_marked_count(s);
        if (!s.ok() || !s.count_fits(std::uint64_t(rows) * 4)) return fail();
        column.resize(rows);
        for (std::int32_t& n : column) s >> n;
        if (!s.ok()) return s;
        if (std::any_of(column.begin(), column.end(), [](std::int32_t n) { return n < 0; })) return fail();
    }
    s >> grid.cell_width_ >> grid.cell_height_ >> grid.columns_ >> grid.rows_;
    if (!s.ok()) return s;
    // The cells must be the lattice the sizes describe, and a grid with cells needs a cell size.
    const bool shaped = grid.columns_ >= 0 && grid.rows_ >= 0 &&
                        grid.cells_.size() == static_cast<std::size_t>(grid.columns_) &&
                        std::all_of(grid.cells_.begin(), grid.cells_.end(), [&](const auto& column) {
                            return column.size() == static_cast<std::size_t>(grid.rows_);
                        });
    if (!shaped || (grid.has_cells() && (grid.cell_width_ <= 0 || grid.cell_height_ <= 0))) return fail();

    grid.areas_.clear();
    std::uint32_t areas = 0;
    s >> areas;
    for (std::uint32_t i = 0; i < areas && s.ok(); ++i) {
        std::int32_t key = 0;
        std::uint32_t record_version = 0;
        WayMap::AreaOccupant area;
        s >> key >> record_version >> area.id >> area.position.x >> area.position.y >> area.radius;
        read_rect(s, area.cells);
        if (!s.ok()) return s;
        if (!grid.covers_no_cell_or_fits(area.cells)) return fail();
        grid.areas_[key] = area;
    }
    if (!s.ok()) return s;

    grid.obstacles_.clear();
    const std::uint32_t obstacles = read_marked_count(s);
    for (std::uint32_t i = 0; i < obstacles && s.ok(); ++i) {
        std::uint32_t record_version = 0;
        WayMap::ObstacleOccupant occupant;
        s >> record_version >> occupant.position.x >> occupant.position.y >> occupant.size.width >>
            occupant.size.height;
        read_rect(s, occupant.cells);
        if (!s.ok()) return s;
        if (!grid.covers_no_cell_or_fits(occupant.cells)) return fail();
        s >> occupant.obstacle;
        if (!s.ok()) return s;
        grid.obstacles_.push_back(std::move(occupant));
    }
    return s >> grid.next_id_;
}

}  // namespace kolta::verdane

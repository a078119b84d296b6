#include "verdane/creatures/way_map.h"

#include <algorithm>
#include <cmath>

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
    const auto shape = occupant.obstacle.lock();
    if (!shape) return;
    const bool fitted = occupant.cells.column0 <= occupant.cells.column1;
    if (fitted && shape->position == occupant.position && shape->size == occupant.size) return;
    add_to_cells(occupant.cells, -1);
    occupant.position = shape->position;
    occupant.size = shape->size;
    const int x = shape->position.x, y = shape->position.y;
    // Exactly the lattice points inside the closed rectangle.
    CellRect cells{static_cast<int>(std::ceil(static_cast<float>(x) / static_cast<float>(cell_width_))),
                   static_cast<int>(std::ceil(static_cast<float>(y) / static_cast<float>(cell_height_))),
                   (x + shape->size.width) / cell_width_, (y + shape->size.height) / cell_height_};
    occupant.cells = clamped(cells);
    add_to_cells(occupant.cells, 1);
}

void WayMap::add_obstacle(const std::shared_ptr<WayShape>& obstacle) {
    if (!obstacle) return;
    obstacles_.push_back(ObstacleOccupant{{}, {}, {}, obstacle});
    fit_obstacle(obstacles_.back());
}

void WayMap::remove_obstacle(const std::shared_ptr<WayShape>& obstacle) {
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

}  // namespace kolta::verdane

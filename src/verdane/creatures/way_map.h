#pragma once
// The walk grid of a farm field: a lattice of cell points (column × cell width, row × cell
// height) over the screen, each with a count of what stands on it. Areas (a creature, a
// dropped item, a falling product: a point with a radius, known by an id) and obstacle
// rectangles (held weakly, fitted again when they move) raise the counts of the cells they
// cover; a cell is free while its count is 0. Walkers search their ways over free cells.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "verdane/farm/farm_types.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class Obstacle;

class WayMap {
public:
    struct NodeIndex {
        int x = 0;  // column
        int y = 0;  // row
        bool operator==(const NodeIndex&) const = default;
    };
    // Inclusive; a first column past the last (or row) covers no cell.
    struct CellRect {
        int column0 = 0, row0 = 0, column1 = -1, row1 = -1;
    };
    struct AreaOccupant {
        std::int32_t id = 0;
        PointI position;
        int radius = 0;
        CellRect cells;
    };
    struct ObstacleOccupant {
        PointI position;
        SizeI size;
        CellRect cells;
        std::weak_ptr<Obstacle> obstacle;
    };

    WayMap() = default;
    // Lays columns = width / cell width + 1 and rows = height / cell height + 1 free cells;
    // the occupant records and the next id stay.
    void init(int width, int height, int cell_width, int cell_height);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cell_width() const { return cell_width_; }
    int cell_height() const { return cell_height_; }
    bool has_cells() const { return columns_ > 0 && rows_ > 0; }

    // The nearest cell: each coordinate over the cell side plus 0.5, truncated; not clamped.
    NodeIndex cell_of(int x, int y) const;
    NodeIndex cell_of(const PointI& p) const { return cell_of(p.x, p.y); }
    PointI position_of(int column, int row) const { return {column * cell_width_, row * cell_height_}; }
    PointI position_of(const NodeIndex& cell) const { return position_of(cell.x, cell.y); }
    // Inside the grid with a count of 0.
    bool is_free(int column, int row) const;
    // The square of radius / the larger cell side around the cell lies inside the grid and
    // every cell of it is free.
    bool is_area_free(int column, int row, int radius) const;
    int count(int column, int row) const;

    // -1 (nothing recorded) when the grid has no cells.
    std::int32_t occupy_area(const PointI& position, int radius);
    // Unknown ids (-1 included) do nothing.
    void release_area(std::int32_t id);
    bool is_occupied(std::int32_t id) const { return areas_.count(id) != 0; }
    std::size_t areas_count() const { return areas_.size(); }
    const std::map<std::int32_t, AreaOccupant>& areas() const { return areas_; }

    void add_obstacle(const std::shared_ptr<Obstacle>& obstacle);
    void remove_obstacle(const std::shared_ptr<Obstacle>& obstacle);
    // Drops the occupants whose obstacle is gone and fits the others to where they stand.
    void update_obstacles();
    // Live obstacle occupants.
    std::size_t obstacles_count() const;
    std::int32_t next_id() const { return next_id_; }
    const std::list<ObstacleOccupant>& obstacles() const { return obstacles_; }

    // The whole state, counts included: nothing is recomputed after reading. A grid whose
    // cells do not match its size, or a rectangle outside it, fails the stream; the grid is
    // then left partly read.
    friend io::OStream& operator<<(io::OStream& s, const WayMap& grid);
    friend io::IStream& operator>>(io::IStream& s, WayMap& grid);

private:
    void fit_area(AreaOccupant& area);
    void fit_obstacle(ObstacleOccupant& occupant);
    CellRect clamped(CellRect cells) const;
    bool covers_no_cell_or_fits(const CellRect& cells) const;
    void add_to_cells(const CellRect& cells, int amount);

    std::vector<std::vector<std::int32_t>> cells_;  // [column][row]
    std::map<std::int32_t, AreaOccupant> areas_;
    std::list<ObstacleOccupant> obstacles_;
    int columns_ = 0;
    int rows_ = 0;
    int cell_width_ = 0;
    int cell_height_ = 0;
    std::int32_t next_id_ = 0;
};

// The way over free cells from start to goal (both included), 8 ways from each cell, the
// cell nearest the goal by cell distance expanded first: the first way found, not the
// shortest. False, with the path empty, for a goal that is not free or cannot be reached.
// At most 1000 cells take part in one search.
bool find_path(std::list<WayMap::NodeIndex>& path, const WayMap& grid, const WayMap::NodeIndex& start,
               const WayMap::NodeIndex& goal);

}  // namespace kolta::verdane

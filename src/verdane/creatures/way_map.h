#pragma once
// The walk grid of a farm field: cells that ridges, obstacles and lying items occupy.
// Obstacle shapes are held weakly: a shape whose last owner went blocks nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "verdane/farm/farm_types.h"

namespace kolta::verdane {

// A rectangle of field pixels that blocks walking.
struct WayShape {
    PointI position;
    SizeI size;
};

class WayMap {
public:
    struct Cell {
        int column = 0;
        int row = 0;
        bool operator==(const Cell&) const = default;
    };

    // Forgets every occupation and obstacle.
    void rebuild(int width, int height, int cell_width, int cell_height);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cell_width() const { return cell_width_; }
    int cell_height() const { return cell_height_; }

    // Each coordinate over the cell side, plus 0.5, truncated.
    Cell point_to_cell(const PointI& p) const;
    PointI cell_to_point(const Cell& cell) const { return {cell.column * cell_width_, cell.row * cell_height_}; }

    // Marks the cells of a round item; -1 when the grid has no cells.
    std::int32_t occupy(const PointI& p, int size);
    void release(std::int32_t id);
    bool is_occupied(std::int32_t id) const { return occupations_.count(id) != 0; }
    std::size_t occupations_count() const { return occupations_.size(); }

    void add_obstacle(const std::weak_ptr<WayShape>& shape);
    void remove_obstacle(const std::shared_ptr<WayShape>& shape);
    // Live obstacle shapes.
    std::size_t obstacles_count() const;

    // The square of cells of half-width size / the larger cell side around the cell lies
    // inside the grid and nothing occupies or blocks it.
    bool area_free(int column, int row, int size) const;

private:
    struct Span {
        int column0, row0, column1, row1;  // inclusive
    };
    Span item_span(const PointI& p, int size) const;
    bool blocked(int column, int row) const;

    int columns_ = 0;
    int rows_ = 0;
    int cell_width_ = 24;
    int cell_height_ = 15;
    std::int32_t next_id_ = 0;
    std::map<std::int32_t, Span> occupations_;
    std::vector<std::weak_ptr<WayShape>> obstacles_;
};

}  // namespace kolta::verdane

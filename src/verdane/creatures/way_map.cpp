#include "verdane/creatures/way_map.h"

#include <algorithm>

namespace kolta::verdane {

void WayMap::rebuild(int width, int height, int cell_width, int cell_height) {
    cell_width_ = std::max(1, cell_width);
    cell_height_ = std::max(1, cell_height);
    columns_ = std::max(0, width / cell_width_);
    rows_ = std::max(0, height / cell_height_);
    occupations_.clear();
    obstacles_.clear();
}

WayMap::Cell WayMap::point_to_cell(const PointI& p) const {
    return {static_cast<int>(static_cast<float>(p.x) / static_cast<float>(cell_width_) + 0.5f),
            static_cast<int>(static_cast<float>(p.y) / static_cast<float>(cell_height_) + 0.5f)};
}

WayMap::Span WayMap::item_span(const PointI& p, int size) const {
    const Cell c = point_to_cell(p);
    const int half = std::max(0, size) / std::max(cell_width_, cell_height_);
    return {c.column - half, c.row - half, c.column + half, c.row + half};
}

std::int32_t WayMap::occupy(const PointI& p, int size) {
    if (columns_ == 0 || rows_ == 0) return -1;
    const std::int32_t id = next_id_++;
    occupations_[id] = item_span(p, size);
    return id;
}

void WayMap::release(std::int32_t id) { occupations_.erase(id); }

void WayMap::add_obstacle(const std::weak_ptr<WayShape>& shape) { obstacles_.push_back(shape); }

void WayMap::remove_obstacle(const std::shared_ptr<WayShape>& shape) {
    std::erase_if(obstacles_, [&](const std::weak_ptr<WayShape>& held) {
        const auto live = held.lock();
        return !live || live == shape;
    });
}

std::size_t WayMap::obstacles_count() const {
    return static_cast<std::size_t>(
        std::count_if(obstacles_.begin(), obstacles_.end(), [](const auto& held) { return !held.expired(); }));
}

bool WayMap::blocked(int column, int row) const {
    for (const auto& [id, span] : occupations_)
        if (span.column0 <= column && column <= span.column1 && span.row0 <= row && row <= span.row1) return true;
    const int x = column * cell_width_;
    const int y = row * cell_height_;
    for (const auto& held : obstacles_) {
        const auto shape = held.lock();
        if (!shape) continue;
        if (shape->position.x <= x && x < shape->position.x + shape->size.width && shape->position.y <= y &&
            y < shape->position.y + shape->size.height)
            return true;
    }
    return false;
}

bool WayMap::area_free(int column, int row, int size) const {
    const int half = std::max(0, size) / std::max(cell_width_, cell_height_);
    if (column - half < 0 || row - half < 0 || column + half >= columns_ || row + half >= rows_) return false;
    for (int i = column - half; i <= column + half; ++i)
        for (int j = row - half; j <= row + half; ++j)
            if (blocked(i, j)) return false;
    return true;
}

}  // namespace kolta::verdane

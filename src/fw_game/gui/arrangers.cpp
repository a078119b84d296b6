#include "fw_game/gui/arrangers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kolta::fw_game::gui {

SimpleArrangerItem::SimpleArrangerItem(std::function<void(const math::Point2<int>&)> move,
                                       std::function<math::Point2<int>()> get_position,
                                       std::function<math::Dimensions2<int>()> get_size)
    : move_(std::move(move)), get_position_(std::move(get_position)), get_size_(std::move(get_size)) {}

void SimpleArrangerItem::set_position(const math::Point2<int>& position) {
    target_ = position;
    if (first_placement_ && move_) move_(position);
}

math::Point2<int> SimpleArrangerItem::position() const { return get_position_ ? get_position_() : math::Point2<int>{}; }

math::Dimensions2<int> SimpleArrangerItem::size() const {
    return get_size_ ? get_size_() : math::Dimensions2<int>{};
}

void SimpleArrangerItem::update(float) {
    first_placement_ = false;
    const math::Point2<int> p = position();
    if (p == target_) return;
    float dx = float(target_.x - p.x) * 0.1f;
    float dy = float(target_.y - p.y) * 0.1f;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Every update moves at least a pixel, so the glide ends.
    if (length < 1.0f) {
        dx /= length;
        dy /= length;
    }
    const math::Point2<int> next{int(std::lround(float(p.x) + dx)), int(std::lround(float(p.y) + dy))};
    if (move_) move_(next);
}

void Arranger::update(float dt) {
    for (const auto& item : items_) item->update(dt);
}

void ColumnArranger::set(const Fw::Rect& area, const ArrangerSpacing& spacing, unsigned columns,
                         bool centre_last_row, int vertical_alignment) {
    area_ = area;
    spacing_ = spacing;
    columns_ = columns;
    centre_last_row_ = centre_last_row;
    vertical_alignment_ = vertical_alignment;
}

void ColumnArranger::arrange() {
    bounds_ = {area_.mX, area_.mY, 0, 0};
    if (columns_ == 0 || items_.empty()) return;
    const std::size_t columns = columns_;
    std::vector<int> row_heights;
    for (std::size_t first = 0; first < items_.size(); first += columns) {
        int height = 0;
        for (std::size_t i = first; i < std::min(items_.size(), first + columns); ++i)
            height = std::max(height, items_[i]->size().height);
        row_heights.push_back(height);
    }
    int total = 0;
    for (std::size_t r = 0; r < row_heights.size(); ++r) total += row_heights[r] + (r ? spacing_.vertical : 0);
    // An area narrower than the spacing between the columns leaves columns of no width.
    const int column_width = std::max(
        0, (area_.mWidth - int(columns - 1) * spacing_.horizontal) / int(columns));
    int top = area_.mY;
    if (vertical_alignment_ == 1) top += (area_.mHeight - total) / 2;
    else if (vertical_alignment_ == 2) top += area_.mHeight - total;

    int left = INT_MAX, upper = INT_MAX, right = INT_MIN, lower = INT_MIN;
    for (std::size_t r = 0; r < row_heights.size(); ++r) {
        const std::size_t first = r * columns;
        const std::size_t count = std::min(columns, items_.size() - first);
        int shift = 0;
        if (centre_last_row_ && r + 1 == row_heights.size() && count < columns)
            shift = ((spacing_.horizontal + column_width) * int(columns - count)) / 2;
        for (std::size_t k = 0; k < count; ++k) {
            ArrangerItem& item = *items_[first + k];
            const math::Dimensions2<int> size = item.size();
            const int x = area_.mX + int(k) * (column_width + spacing_.horizontal) + column_width - column_width / 2 -
                          size.width / 2 + shift;
            item.set_position({x, top});
            left = std::min(left, x);
            upper = std::min(upper, top);
            right = std::max(right, x + size.width);
            lower = std::max(lower, top + size.height);
        }
        top += row_heights[r] + spacing_.vertical;
    }
    bounds_ = {left, upper, right - left, lower - upper};
}

void RectangleArranger::set(const Fw::Rect& area, const ArrangerSpacing& spacing, bool wrap,
                            int horizontal_alignment) {
    area_ = area;
    spacing_ = spacing;
    wrap_ = wrap;
    horizontal_alignment_ = horizontal_alignment;
}

void RectangleArranger::arrange() {
    struct Row {
        std::size_t first = 0;
        std::size_t count = 0;
        int width = 0;
        int height = 0;
    };
    std::vector<Row> rows;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const math::Dimensions2<int> size = items_[i]->size();
        if (rows.empty() || (wrap_ && rows.back().count > 0 &&
                             rows.back().width + spacing_.horizontal + size.width > area_.mWidth)) {
            rows.push_back({i, 0, 0, 0});
        }
        Row& row = rows.back();
        row.width += (row.count ? spacing_.horizontal : 0) + size.width;
        row.height = std::max(row.height, size.height);
        ++row.count;
    }
    int total = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) total += rows[r].height + (r ? spacing_.vertical : 0);
    int top = area_.mY + (area_.mHeight - total) / 2;
    for (const Row& row : rows) {
        int x = area_.mX;
        if (horizontal_alignment_ == 1) x = area_.mX + area_.mWidth - row.width;
        else if (horizontal_alignment_ == 2) x = area_.mX + (area_.mWidth - row.width) / 2;
        for (std::size_t i = row.first; i < row.first + row.count; ++i) {
            items_[i]->set_position({x, top});
            x += items_[i]->size().width + spacing_.horizontal;
        }
        top += row.height + spacing_.vertical;
    }
}

}  // namespace kolta::fw_game::gui

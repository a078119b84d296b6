// The board of move blocks: drawing, dragging along the axis, snapping, the exit slide.
#include <cstdlib>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/fw/mini_games/move_blocks_mini_game_control.h"
#include "properties/fw_property_holder.h"

namespace kolta::fw::mini_games {

namespace {

int sign(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

using Board = MoveBlocksMiniGameControl::BoardControl;

Board::BoardControl(MoveBlocksMiniGameControl& owner) : owner_(owner) {}

Board::~BoardControl() = default;

BaseMiniGameCallback* Board::callback() const { return owner_.callback().get(); }

MoveBlocksMiniGameControl::SaveableData& Board::data() const { return *owner_.saveable_data(); }

VotingResult Board::catch_event(const events::Event& event) {
    return dynamic_cast<const events::CursorEvent*>(&event) != nullptr;
}

void Board::layout() {
    FwPropertyHolder* config = callback() ? callback()->config() : nullptr;
    board_holder_.reset();
    if (config) board_holder_ = std::make_shared<PropertyControlHolder>(*this, config->path() + "/board", config->manager_id());
    cell_width_ = cell_height_ = 0;
    views_.clear();
    columns_ = data().columns;
    rows_ = data().rows;
    views_.resize(data().blocks.size());
    std::shared_ptr<BaseMiniGameResources> resources = callback() ? callback()->resources() : nullptr;
    for (size_t i = 0; i < views_.size(); ++i) {
        const BlockData& block = data().blocks[i];
        auto image = resources ? resources->image(block.name + "_" + std::to_string(block.length)) : nullptr;
        if (image && cell_width_ == 0) cell_width_ = cell_height_ = uint32_t(image->GetHeight());
        if (image && block.name == data().user_block)
            exit_offset_ = {sign(int64_t(data().target_column) - block.ix) * image->GetWidth(),
                            sign(int64_t(data().target_row) - block.iy) * image->GetHeight()};
        views_[i].image = std::move(image);
        views_[i].offset = 0;
    }
    if (board_holder_ && callback() && callback()->is_design_mode())
        board_holder_->set_dimensions({int(columns_ * int64_t(cell_width_)), int(rows_ * int64_t(cell_height_))});
    check_pending_ = true;
}

int32_t Board::hit_test(const math::Point2<int>& point) const {
    for (size_t i = 0; i < views_.size() && i < data().blocks.size(); ++i) {
        const auto& image = views_[i].image;
        if (!image) continue;
        const BlockData& block = data().blocks[i];
        const int64_t left = int64_t(block.ix) * cell_width_, top = int64_t(block.iy) * cell_height_;
        const int64_t w = block.horizontal() ? image->GetWidth() : image->GetHeight();
        const int64_t h = block.horizontal() ? image->GetHeight() : image->GetWidth();
        if (point.x >= left && point.x < left + w && point.y >= top && point.y < top + h) return int32_t(i);
    }
    return -1;
}

bool Board::occupied(int64_t column, int64_t row) const {
    return occupancy_[size_t(column)][size_t(row)];
}

void Board::rebuild_occupancy() {
    occupancy_.clear();
    if (columns_ > 0) occupancy_.assign(size_t(columns_), std::vector<bool>(size_t(std::max(rows_, 0)), false));
    for (const BlockData& block : data().blocks) {
        // Cells off the grid are skipped: a saved or configured block may lie outside.
        if (block.horizontal()) {
            if (block.iy >= uint32_t(std::max(rows_, 0))) continue;
            const int64_t end = std::min<int64_t>(int64_t(block.ix) + block.length, columns_);
            for (int64_t c = block.ix; c < end; ++c) occupancy_[size_t(c)][block.iy] = true;
        } else {
            if (block.ix >= uint32_t(std::max(columns_, 0))) continue;
            const int64_t end = std::min<int64_t>(int64_t(block.iy) + block.length, rows_);
            for (int64_t r = block.iy; r < end; ++r) occupancy_[block.ix][size_t(r)] = true;
        }
    }
}

bool Board::can_move(int32_t index, bool forward) const {
    if (index < 0 || size_t(index) >= data().blocks.size()) return false;
    const BlockData& block = data().blocks[size_t(index)];
    const int64_t columns = int64_t(occupancy_.size());
    const int64_t rows = columns > 0 ? int64_t(occupancy_[0].size()) : 0;
    int64_t column = block.ix, row = block.iy;
    if (block.horizontal())
        column = forward ? column + block.length : column - 1;
    else
        row = forward ? row + block.length : row - 1;
    // A block whose row or column lies outside the table cannot move at all.
    if (column < 0 || column >= columns || row < 0 || row >= rows) return false;
    if (block.horizontal() ? block.iy >= rows : block.ix >= columns) return false;
    return !occupied(column, row);
}

void Board::end_drag() {
    if (grabbed_ < 0 || slide_ || size_t(grabbed_) >= views_.size()) {
        if (!slide_) grabbed_ = -1;
        return;
    }
    BlockView& view = views_[size_t(grabbed_)];
    BlockData& block = data().blocks[size_t(grabbed_)];
    const uint32_t cell = block.horizontal() ? cell_width_ : cell_height_;
    if (std::abs(int64_t(view.offset)) >= int64_t(cell / 2)) {
        const int step = sign(view.offset);
        if (block.horizontal())
            block.ix += uint32_t(step);
        else
            block.iy += uint32_t(step);
    }
    view.offset = 0;
    grabbed_ = -1;
    occupancy_.clear();
}

void Board::on_block_moved(int32_t index) {
    if (index < 0 || size_t(index) >= data().blocks.size() || !data().is_solved()) return;
    check_pending_ = true;
    const BlockData& block = data().blocks[size_t(index)];
    const math::Point2<int> start{int(block.ix * cell_width_) + get_position().x,
                                  int(block.iy * cell_height_) + get_position().y};
    const math::Point2<int> end{start.x + exit_offset_.x, start.y + exit_offset_.y};
    end_drag();
    std::shared_ptr<Fw::Image> image = size_t(index) < views_.size() ? views_[size_t(index)].image : nullptr;
    slide_ = std::make_shared<MoveBlocksRenderable>(start, end, callback() ? callback()->config() : nullptr, image);
    if (size_t(index) < views_.size()) views_[size_t(index)].slide = slide_;
}

void Board::press(const math::Point2<int>& position) {
    if (callback()) callback()->play_sound("move_blocks_click");
    const math::Point2<int> absolute = get_absolute_position();
    grabbed_ = hit_test({position.x - absolute.x, position.y - absolute.y});
    drag_reference_ = position;
    if (grabbed_ >= 0) rebuild_occupancy();
}

HandlingResult Board::move(const math::Point2<int>& position) {
    const math::Point2<int> absolute = get_absolute_position();
    const bool hand = grabbed_ >= 0 || (!slide_ && hit_test({position.x - absolute.x, position.y - absolute.y}) >= 0);
    bool processed = false;
    if (hand && !slide_) {
        if (callback()) callback()->set_cursor("hand");
        hand_cursor_shown_ = true;
        processed = true;
    } else if (hand_cursor_shown_) {
        hand_cursor_shown_ = false;
        if (callback()) callback()->set_cursor("normal");
    }
    if (grabbed_ >= 0 && !slide_) drag(position);
    return processed;
}

void Board::drag(const math::Point2<int>& position) {
    BlockView& view = views_[size_t(grabbed_)];
    BlockData& block = data().blocks[size_t(grabbed_)];
    const bool horizontal = block.horizontal();
    view.offset = horizontal ? position.x - drag_reference_.x : position.y - drag_reference_.y;
    if (view.offset == 0) return;
    if (!can_move(grabbed_, view.offset > 0)) {
        view.offset = 0;
        return;
    }
    const int step = sign(view.offset);
    const int64_t cell = horizontal ? cell_width_ : cell_height_;
    if (cell <= 0) return;
    bool moved = false;
    while (std::abs(int64_t(view.offset)) >= cell) {
        if (horizontal) {
            block.ix += uint32_t(step);
            drag_reference_.x += int(step * cell);
        } else {
            block.iy += uint32_t(step);
            drag_reference_.y += int(step * cell);
        }
        view.offset -= int32_t(step * cell);
        moved = true;
        rebuild_occupancy();
        if (view.offset != 0 && !can_move(grabbed_, view.offset > 0)) view.offset = 0;
    }
    if (moved) on_block_moved(grabbed_);
}

HandlingResult Board::process_event(const events::Event& event) {
    if (dynamic_cast<const SelectReleaseEvent*>(&event)) {
        const int32_t index = grabbed_;
        end_drag();
        if (index != -1) on_block_moved(index);
        return false;
    }
    if (event.processed_by()) return false;
    if (const auto* press_event = dynamic_cast<const SelectPressEvent*>(&event)) {
        if (!slide_) press(press_event->get_position());
        return false;
    }
    if (const auto* position = dynamic_cast<const PositionEvent*>(&event)) return move(position->get_position());
    return false;
}

void Board::on_update(float seconds) {
    if (slide_ && !slide_finished_) {
        slide_->update(seconds);
        if (slide_->is_finished()) slide_finished_ = true;
    }
    if (check_pending_ && slide_finished_) {
        check_pending_ = false;
        if (data().is_solved() && callback()) callback()->set_complete(true);
    }
}

void Board::on_draw(Fw::Graphics* g) {
    if (!g) return;
    for (size_t i = 0; i < views_.size() && i < data().blocks.size(); ++i) {
        const BlockView& view = views_[i];
        if (!view.image || !view.slide.expired()) continue;
        const BlockData& block = data().blocks[i];
        const int x = int(block.ix * cell_width_), y = int(block.iy * cell_height_);
        if (block.horizontal()) {
            g->DrawImage(view.image, x + view.offset, y);
        } else {
            draw_image_rotated_alpha(view.image.get(), g, float(x), float(y) - float(cell_height_) + float(view.offset),
                                     1.0f, 1.5707964f, 0.0f, float(cell_height_), 0);
        }
    }
}

}  // namespace kolta::fw::mini_games

// The board of swap blocks: swap offers near a cell's edges, the two movers of a swap,
// blocks placed from the inventory, readiness and the solved check.
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/mini_games/swap_blocks_mini_game_control.h"
#include "properties/fw_property_holder.h"

namespace kolta::fw::mini_games {

using Board = SwapBlocksMiniGameControl::BoardControl;

Board::BoardControl(SwapBlocksMiniGameControl& owner) : owner_(owner) {}

Board::~BoardControl() = default;

BaseMiniGameCallback* Board::callback() const { return owner_.callback().get(); }

VotingResult Board::catch_event(const events::Event& event) {
    return dynamic_cast<const events::CursorEvent*>(&event) != nullptr;
}

void Board::build() {
    FwPropertyHolder* config = callback() ? callback()->config() : nullptr;
    holder_.reset();
    if (config) holder_ = std::make_shared<PropertyControlHolder>(*this, config->path() + "/board", config->manager_id());
    cell_width_ = cell_height_ = 0;
    views_.clear();
    const auto& table = owner_.saveable_data()->table;
    columns_ = uint32_t(table.size());
    rows_ = 0;
    views_.resize(columns_);
    std::shared_ptr<BaseMiniGameResources> resources = callback() ? callback()->resources() : nullptr;
    for (uint32_t c = 0; c < columns_; ++c) {
        rows_ = uint32_t(table[c].size());
        views_[c].resize(rows_);
        for (uint32_t r = 0; r < rows_; ++r) {
            auto image = resources ? resources->image(table[c][r].type) : nullptr;
            if (image && (cell_width_ == 0 || cell_height_ == 0)) {
                cell_width_ = uint32_t(image->GetWidth());
                cell_height_ = uint32_t(image->GetHeight());
            }
            views_[c][r].image = std::move(image);
        }
    }
    if (holder_ && callback() && callback()->is_design_mode())
        holder_->set_dimensions({int(columns_ * cell_width_), int(rows_ * cell_height_)});
    ready_ = owner_.saveable_data()->all_placed();
    if (ready_ && callback()) callback()->set_ready(true);
    check_pending_ = true;
}

bool Board::in_grid(const Cell& cell) const {
    // A saved table may hold columns of other lengths than the last one.
    return uint32_t(cell.column) < columns_ && uint32_t(cell.row) < rows_ && uint32_t(cell.row) < views_[size_t(cell.column)].size();
}

std::optional<Board::Cell> Board::cell_at(const math::Point2<int>& point) const {
    const math::Point2<int> absolute = get_absolute_position();
    const uint32_t dx = uint32_t(point.x - absolute.x), dy = uint32_t(point.y - absolute.y);
    if (cell_width_ == 0 || cell_height_ == 0) return std::nullopt;
    if (uint64_t(dx) >= uint64_t(columns_) * cell_width_ || uint64_t(dy) >= uint64_t(rows_) * cell_height_)
        return std::nullopt;
    const Cell cell{int(dx / cell_width_), int(dy / cell_height_)};
    if (!in_grid(cell)) return std::nullopt;
    return cell;
}

HandlingResult Board::offer(const math::Point2<int>& position) {
    swap_from_ = swap_to_ = Cell{};
    if (!ready_) return false;
    const char* cursor = nullptr;
    Cell from, to;
    const auto cell = is_swapping() ? std::nullopt : cell_at(position);
    if (cell) {
        const math::Point2<int> absolute = get_absolute_position();
        const int x = position.x - absolute.x - cell->column * int(cell_width_);
        const int y = position.y - absolute.y - cell->row * int(cell_height_);
        const int qw = int(cell_width_ / 4), qh = int(cell_height_ / 4);
        const int w = int(cell_width_), h = int(cell_height_);
        const int c = cell->column, r = cell->row;
        if (y > 10 && h - y > 10) {
            if (c > 0 && x < qw)
                to = {c - 1, r};
            else if (uint32_t(c) < columns_ - 1 && w - x < qw)
                to = {c + 1, r};
            if (to.column >= 0) cursor = "swap_blocks_hor";
        }
        if (!cursor && x > 10 && w - x > 10) {
            if (r > 0 && y < qh)
                to = {c, r - 1};
            else if (uint32_t(r) < rows_ - 1 && h - y < qh)
                to = {c, r + 1};
            if (to.column >= 0) cursor = "swap_blocks_ver";
        }
        from = *cell;
    }
    if (cursor) {
        swap_from_ = from;
        swap_to_ = to;
        if (callback()) callback()->set_cursor(cursor);
        cursor_changed_ = true;
        return true;
    }
    if (cursor_changed_) {
        cursor_changed_ = false;
        if (callback()) callback()->set_cursor("normal");
    }
    return false;
}

void Board::swap() {
    if (!ready_ || is_swapping() || !in_grid(swap_from_) || !in_grid(swap_to_)) return;
    auto& table = owner_.saveable_data()->table;
    if (size_t(swap_from_.column) >= table.size() || size_t(swap_to_.column) >= table.size() ||
        size_t(swap_from_.row) >= table[size_t(swap_from_.column)].size() ||
        size_t(swap_to_.row) >= table[size_t(swap_to_.column)].size())
        return;
    BlockView& a = views_[size_t(swap_from_.column)][size_t(swap_from_.row)];
    BlockView& b = views_[size_t(swap_to_.column)][size_t(swap_to_.row)];
    const math::Point2<int> pa{swap_from_.column * int(cell_width_), swap_from_.row * int(cell_height_)};
    const math::Point2<int> pb{swap_to_.column * int(cell_width_), swap_to_.row * int(cell_height_)};
    FwPropertyHolder* holder = holder_.get();
    first_mover_ = std::make_shared<SwapBlocksRenderable>(pa, pb, holder, a.image);
    second_mover_ = std::make_shared<SwapBlocksRenderable>(pb, pa, holder, b.image);
    a.mover = first_mover_;
    b.mover = second_mover_;
    std::swap(a, b);
    if (callback()) callback()->play_sound("swap_blocks");
    SaveableData::swap_blocks(table[size_t(swap_from_.column)][size_t(swap_from_.row)],
                              table[size_t(swap_to_.column)][size_t(swap_to_.row)]);
    check_pending_ = true;
}

HandlingResult Board::process_event(const events::Event& event) {
    if (event.processed_by()) return false;
    if (const auto* position = dynamic_cast<const PositionEvent*>(&event)) return offer(position->get_position());
    if (dynamic_cast<const SelectPressEvent*>(&event)) swap();
    return false;
}

void Board::on_update(float seconds) {
    for (auto* mover : {&first_mover_, &second_mover_}) {
        if (!*mover) continue;
        (*mover)->update(seconds);
        if ((*mover)->is_finished()) mover->reset();
    }
    if (check_pending_ && !is_swapping()) {
        check_pending_ = false;
        if (owner_.saveable_data()->is_solved() && callback()) callback()->set_complete(true);
    }
}

void Board::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const auto& table = owner_.saveable_data()->table;
    for (size_t c = 0; c < views_.size() && c < table.size(); ++c) {
        for (size_t r = 0; r < views_[c].size() && r < table[c].size(); ++r) {
            if (!table[c][r].placed) continue;
            const BlockView& view = views_[c][r];
            if (auto mover = view.mover.lock()) {
                if (mover->image()) g->DrawImage(mover->image(), mover->position().x, mover->position().y);
            } else if (view.image) {
                g->DrawImage(view.image, int(c * cell_width_), int(r * cell_height_));
            }
        }
    }
}

bool Board::place(const std::string& item_name, const math::Point2<int>& point) {
    if (!inside(point) || ready_) return false;
    const auto cell = cell_at(point);
    if (!cell) return false;
    auto& table = owner_.saveable_data()->table;
    if (size_t(cell->column) >= table.size() || size_t(cell->row) >= table[size_t(cell->column)].size()) return false;
    Block& block = table[size_t(cell->column)][size_t(cell->row)];
    if (block.placed || block.type != item_name) return false;
    block.placed = true;
    ready_ = owner_.saveable_data()->all_placed();
    if (ready_ && callback()) callback()->set_ready(true);
    return true;
}

}  // namespace kolta::fw::mini_games

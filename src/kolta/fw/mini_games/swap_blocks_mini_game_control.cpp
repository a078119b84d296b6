#include "kolta/fw/mini_games/swap_blocks_mini_game_control.h"

#include <algorithm>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw::mini_games {

SwapBlocksRenderable::SwapBlocksRenderable(math::Point2<int> start, math::Point2<int> end, FwPropertyHolder* holder,
                                           std::shared_ptr<Fw::Image> image)
    : image_(std::move(image)), position_(start) {
    const float time = holder ? holder->float_value("time", 1.0f) : 1.0f;
    arc_ = std::make_shared<fw_game::ArcController>(math::Point2<float>(float(start.x), float(start.y)),
                                                    math::Point2<float>(float(end.x), float(end.y)), time);
    arc_->on_position = [this](math::Point2<float> point) { set_position(point); };
}

void SwapBlocksRenderable::update(float time_step) {
    arc_->update(time_step);
    if (arc_->is_finished()) finish();
}

void SwapBlocksRenderable::set_position(math::Point2<float> point) {
    const auto round = [](float v) { return int(v >= 0 ? v + 0.5f : v - 0.5f); };
    position_ = {round(point.x), round(point.y)};
}

bool SwapBlocksMiniGameControl::SaveableData::all_placed() const {
    for (const auto& column : table)
        for (const Block& block : column)
            if (!block.placed) return false;
    return true;
}

bool SwapBlocksMiniGameControl::SaveableData::is_solved() const {
    for (const auto& column : table)
        for (const Block& block : column)
            if (block.type != block.need_type) return false;
    return true;
}

void SwapBlocksMiniGameControl::SaveableData::swap_blocks(Block& a, Block& b) {
    std::swap(a.type, b.type);
    std::swap(a.placed, b.placed);
}

void SwapBlocksMiniGameControl::SaveableData::save(io::OStream& s) const {
    s << uint32_t(0) << uint32_t(table.size());
    for (const auto& column : table) {
        s << uint32_t(column.size());
        for (const Block& block : column) {
            s << uint32_t(0);
            io::write_string(s, block.type);
            io::write_string(s, block.need_type);
            io::write_byte(s, block.placed);
        }
    }
}

void SwapBlocksMiniGameControl::SaveableData::load(io::IStream& s) {
    table.clear();
    uint32_t version = 0, columns = 0;
    s >> version;
    // A column takes at least its count; a block its version, two empty strings and a byte.
    if (!io::read_array_count(s, columns, 4)) return;
    for (uint32_t c = 0; c < columns && s.ok(); ++c) {
        uint32_t rows = 0;
        if (!io::read_array_count(s, rows, 13)) break;
        std::vector<Block> column;
        column.reserve(rows);
        for (uint32_t r = 0; r < rows && s.ok(); ++r) {
            Block block;
            s >> version;
            io::read_string(s, block.type);
            io::read_string(s, block.need_type);
            io::read_byte(s, block.placed);
            if (s.ok()) column.push_back(std::move(block));
        }
        if (s.ok()) table.push_back(std::move(column));
    }
    if (!s.ok()) table.clear();
}

SwapBlocksMiniGameControl::SwapBlocksMiniGameControl() : self_(std::make_shared<SwapBlocksMiniGameControl*>(this)) {}

SwapBlocksMiniGameControl::~SwapBlocksMiniGameControl() {
    *self_ = nullptr;
    cell_holders_.clear();
}

void SwapBlocksMiniGameControl::build() {
    if (!data_) data_ = std::make_shared<SaveableData>();
    set_dimensions(application_size());
    std::shared_ptr<BaseMiniGameResources> resources = callback() ? callback()->resources() : nullptr;
    background_ = resources ? resources->image("background") : nullptr;
    if (board_) board_->detach();
    if (foreground_) foreground_->detach();
    board_ = std::make_shared<BoardControl>(*this);
    add_child(*board_);
    foreground_.reset();
    if (auto image = resources ? resources->image("foreground") : nullptr) {
        foreground_ = std::make_shared<StaticImage>();
        foreground_->set_image(image);
        foreground_->set_dimensions({image->GetWidth(), image->GetHeight()});
        add_child(*foreground_);
    }
    FwPropertyHolder* config = callback() ? callback()->config() : nullptr;
    if (data_->table.empty() && config) {
        const std::weak_ptr<SwapBlocksMiniGameControl*> self = self_;
        config->dimensions_value("table_dim", {3, 3},
                                 properties::make_property_value_updater<const math::Dimensions2<int>&>(
                                     [self](const math::Dimensions2<int>& dimensions) {
                                         if (auto c = self.lock(); c && *c) (*c)->set_table_dim(dimensions);
                                     }));
    } else if (data_->table.empty()) {
        set_table_dim({3, 3});
    } else {
        board_->build();
    }
}

void SwapBlocksMiniGameControl::set_table_dim(const math::Dimensions2<int>& dimensions) {
    cell_holders_.clear();
    data_->table.clear();
    const auto clamp = [](int side) { return std::clamp(uint32_t(side), uint32_t(1), max_table_side); };
    const uint32_t columns = clamp(dimensions.width), rows = clamp(dimensions.height);
    data_->table.resize(columns);
    for (auto& column : data_->table) column.resize(rows);
    FwPropertyHolder* config = callback() ? callback()->config() : nullptr;
    const std::weak_ptr<SaveableData> data = data_;
    for (uint32_t c = 0; c < columns && config; ++c) {
        for (uint32_t r = 0; r < rows; ++r) {
            auto holder = std::make_shared<FwPropertyHolder>(
                config->path() + "/table/y_" + std::to_string(r + 1) + "/x_" + std::to_string(c + 1),
                config->manager_id());
            // Each cell finds its block in the table as it stands; a new shape drops these holders first.
            const auto block = [data, c, r]() -> Block* {
                auto d = data.lock();
                return d && c < d->table.size() && r < d->table[c].size() ? &d->table[c][r] : nullptr;
            };
            holder->value("type", "block_1", properties::make_property_value_updater<const std::string&>(
                                                 [block](const std::string& v) {
                                                     if (Block* b = block()) b->type = v;
                                                 }));
            holder->value("need_type", "", properties::make_property_value_updater<const std::string&>(
                                               [block](const std::string& v) {
                                                   if (Block* b = block()) b->need_type = v;
                                               }));
            holder->bool_value("placed", true, properties::make_property_value_updater<bool>([block](bool v) {
                                   if (Block* b = block()) b->placed = v;
                               }));
            cell_holders_.push_back(std::move(holder));
        }
    }
    if (!config)
        for (auto& column : data_->table)
            for (Block& b : column) b = Block{"block_1", "", true};
    if (board_) board_->build();
}

bool SwapBlocksMiniGameControl::place(const std::string& item_name, const math::Point2<int>& point) {
    return board_ && board_->place(item_name, point);
}

void SwapBlocksMiniGameControl::on_draw(Fw::Graphics* g) {
    if (g && background_) g->DrawImage(background_, 0, 0);
}

}  // namespace kolta::fw::mini_games

#include "kolta/fw/mini_games/move_blocks_mini_game_control.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_helpers.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw::mini_games {

namespace {

int32_t clamp_side(int32_t side) { return std::clamp(side, int32_t(0), MoveBlocksMiniGameControl::max_table_side); }

}  // namespace

MoveBlocksRenderable::MoveBlocksRenderable(math::Point2<int> start, math::Point2<int> end, FwPropertyHolder* config,
                                           std::shared_ptr<Fw::Image> image)
    : image_(std::move(image)), position_(start) {
    const float time = config ? config->float_value("time", 1.0f) : 1.0f;
    arc_ = std::make_shared<fw_game::ArcController>(math::Point2<float>(float(start.x), float(start.y)),
                                                    math::Point2<float>(float(end.x), float(end.y)), time);
    arc_->on_position = [this](math::Point2<float> point) { set_position(point); };
}

void MoveBlocksRenderable::update(float time_step) {
    arc_->update(time_step);
    if (arc_->is_finished()) finish();
}

void MoveBlocksRenderable::set_position(math::Point2<float> point) {
    const auto round = [](float v) { return int(v >= 0 ? v + 0.5f : v - 0.5f); };
    position_ = {round(point.x), round(point.y)};
}

bool MoveBlocksMiniGameControl::SaveableData::is_solved() const {
    return std::any_of(blocks.begin(), blocks.end(), [this](const BlockData& block) {
        return block.name == user_block && int64_t(block.ix) == target_column && int64_t(block.iy) == target_row;
    });
}

void MoveBlocksMiniGameControl::SaveableData::save(io::OStream& s) const {
    s << uint32_t(0) << uint32_t(blocks.size());
    for (const BlockData& block : blocks) {
        s << uint32_t(0);
        io::write_string(s, block.name);
        s << block.length;
        io::write_string(s, block.dir);
        s << block.ix << block.iy;
    }
    s << columns << rows;
    io::write_string(s, user_block);
    s << target_column << target_row;
}

void MoveBlocksMiniGameControl::SaveableData::load(io::IStream& s) {
    blocks.clear();
    uint32_t version = 0, count = 0;
    s >> version;
    // A block takes at least its version, two empty strings, length, ix and iy.
    if (!io::read_array_count(s, count, 24)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        BlockData block;
        s >> version;
        io::read_string(s, block.name);
        s >> block.length;
        io::read_string(s, block.dir);
        s >> block.ix >> block.iy;
        if (s.ok()) blocks.push_back(std::move(block));
    }
    s >> columns >> rows;
    io::read_string(s, user_block);
    s >> target_column >> target_row;
    columns = clamp_side(columns);
    rows = clamp_side(rows);
}

MoveBlocksMiniGameControl::MoveBlocksMiniGameControl() : self_(std::make_shared<MoveBlocksMiniGameControl*>(this)) {}

MoveBlocksMiniGameControl::~MoveBlocksMiniGameControl() {
    *self_ = nullptr;
    item_holders_.clear();
}

void MoveBlocksMiniGameControl::build() {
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
    if (data_->blocks.empty() && config) {
        const std::weak_ptr<MoveBlocksMiniGameControl*> self = self_;
        const std::weak_ptr<SaveableData> data = data_;
        config->value("user_block", "", properties::make_property_value_updater<const std::string&>(
                                            [data](const std::string& name) {
                                                if (auto d = data.lock()) d->user_block = name;
                                            }));
        config->point_value("target", {0, 0},
                            properties::make_property_value_updater<const math::Point2<int>&>(
                                [self](const math::Point2<int>& target) {
                                    if (auto c = self.lock(); c && *c) (*c)->set_target(target);
                                }));
        config->dimensions_value("table_dim", {3, 3},
                                 properties::make_property_value_updater<const math::Dimensions2<int>&>(
                                     [self](const math::Dimensions2<int>& dimensions) {
                                         if (auto c = self.lock(); c && *c) (*c)->set_table_dim(dimensions);
                                     }));
        config->value("items", "", properties::make_property_value_updater<const std::string&>(
                                       [self](const std::string& list) {
                                           if (auto c = self.lock(); c && *c) (*c)->set_items(list);
                                       }));
    }
    board_->layout();
    layout_dirty_ = false;
}

void MoveBlocksMiniGameControl::on_update(float) {
    if (layout_dirty_ && board_) {
        layout_dirty_ = false;
        board_->layout();
    }
}

void MoveBlocksMiniGameControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    if (background_) g->DrawImage(background_, 0, 0);
    if (board_ && board_->slide() && board_->slide()->image()) {
        const auto& slide = board_->slide();
        g->DrawImage(slide->image(), slide->position().x, slide->position().y);
    }
}

void MoveBlocksMiniGameControl::set_target(const math::Point2<int>& target) {
    data_->target_column = target.x;
    data_->target_row = target.y;
}

void MoveBlocksMiniGameControl::set_table_dim(const math::Dimensions2<int>& dimensions) {
    data_->columns = clamp_side(dimensions.width);
    data_->rows = clamp_side(dimensions.height);
    layout_dirty_ = true;
}

void MoveBlocksMiniGameControl::set_block_length(int32_t length, size_t index) {
    if (index >= data_->blocks.size()) return;
    data_->blocks[index].length = length;
    layout_dirty_ = true;
}

void MoveBlocksMiniGameControl::set_items(const std::string& list) {
    item_holders_.clear();
    data_->blocks.clear();
    FwPropertyHolder* config = callback() ? callback()->config() : nullptr;
    const std::vector<std::string> items = split_semicolon_list(list);
    data_->blocks.resize(items.size());
    const std::weak_ptr<MoveBlocksMiniGameControl*> self = self_;
    const std::weak_ptr<SaveableData> data = data_;
    for (size_t i = 0; i < items.size(); ++i) {
        std::string name = items[i];
        fw_game::remove_number_suffix(name);
        data_->blocks[i].name = name;
        if (!config) continue;
        auto holder = std::make_shared<FwPropertyHolder>(config->path() + "/items/" + items[i], config->manager_id());
        // Each updater finds its block by index in the data as it stands: a rebuilt list
        // drops these holders first.
        const auto block = [data, i]() -> BlockData* {
            auto d = data.lock();
            return d && i < d->blocks.size() ? &d->blocks[i] : nullptr;
        };
        holder->int_value("length", 2, properties::make_property_value_updater<int>([self, i](int length) {
                              if (auto c = self.lock(); c && *c) (*c)->set_block_length(length, i);
                          }));
        holder->value("dir", "hor", properties::make_property_value_updater<const std::string&>(
                                        [block](const std::string& dir) {
                                            if (BlockData* b = block()) b->dir = dir;
                                        }));
        holder->int_value("ix", 0, properties::make_property_value_updater<int>([block](int ix) {
                              if (BlockData* b = block()) b->ix = uint32_t(ix);
                          }));
        holder->int_value("iy", 0, properties::make_property_value_updater<int>([block](int iy) {
                              if (BlockData* b = block()) b->iy = uint32_t(iy);
                          }));
        properties::register_choice_list(holder->path(), "dir", "hor; ver");
        item_holders_.push_back(std::move(holder));
    }
    layout_dirty_ = true;
}

}  // namespace kolta::fw::mini_games

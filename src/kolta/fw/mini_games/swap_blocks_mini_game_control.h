#pragma once
// Swap blocks: a table of cells, each holding one block and naming the block type it
// needs. The player swaps neighbours left-right or up-down (offered when the cursor rests
// near a cell's edge) until every cell holds its type; missing blocks are first placed
// from the inventory. The table is shared with the host, which saves it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw_game/controllers.h"
#include "kolta/fw/mini_games/base_mini_game_control.h"
#include "kolta/math/point2.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::fw::mini_games {

// One moving block picture of a swap, carried along an arc over "time" seconds.
class SwapBlocksRenderable : public fw_game::BaseController {
public:
    SwapBlocksRenderable(math::Point2<int> start, math::Point2<int> end, FwPropertyHolder* holder,
                         std::shared_ptr<Fw::Image> image);
    void update(float time_step) override;
    // Rounded half away from zero.
    void set_position(math::Point2<float> point);

    const std::shared_ptr<Fw::Image>& image() const { return image_; }
    math::Point2<int> position() const { return position_; }

private:
    std::shared_ptr<fw_game::ArcController> arc_;
    std::shared_ptr<Fw::Image> image_;
    math::Point2<int> position_;
};

class SwapBlocksMiniGameControl : public BaseMiniGameControl {
public:
    static constexpr uint32_t max_table_side = 20;

    struct Block {
        std::string type;
        std::string need_type;
        bool placed = false;
    };

    // The table by [column][row]; every column as long as the others.
    struct SaveableData {
        std::vector<std::vector<Block>> table;

        bool all_placed() const;
        bool is_solved() const;
        // Type and placed change places; the need types stay.
        static void swap_blocks(Block& a, Block& b);
        void save(io::OStream& s) const;
        // Replaces the table; counts are bounded by the bytes left, since they come from a file.
        void load(io::IStream& s);
    };

    class BoardControl;

    SwapBlocksMiniGameControl();
    ~SwapBlocksMiniGameControl() override;

    void on_draw(Fw::Graphics* g) override;
    void build() override;

    void set_saveable_data(std::shared_ptr<SaveableData> data) { data_ = std::move(data); }
    const std::shared_ptr<SaveableData>& saveable_data() const { return data_; }
    // Columns and rows taken unsigned and clamped to 1..max_table_side.
    void set_table_dim(const math::Dimensions2<int>& dimensions);
    bool place(const std::string& item_name, const math::Point2<int>& point);

    const std::shared_ptr<BoardControl>& board() const { return board_; }
    const std::shared_ptr<StaticImage>& foreground() const { return foreground_; }

private:
    std::shared_ptr<Fw::Image> background_;
    std::shared_ptr<SaveableData> data_;
    std::shared_ptr<BoardControl> board_;
    std::shared_ptr<StaticImage> foreground_;
    std::vector<std::shared_ptr<FwPropertyHolder>> cell_holders_;
    // The configuration's updaters reach the control through this, cleared when it goes.
    std::shared_ptr<SwapBlocksMiniGameControl*> self_;
};

class SwapBlocksMiniGameControl::BoardControl : public Control {
public:
    struct Cell {
        int column = -1;
        int row = -1;
        bool operator==(const Cell&) const = default;
    };
    struct BlockView {
        std::shared_ptr<Fw::Image> image;
        std::weak_ptr<SwapBlocksRenderable> mover;
    };

    explicit BoardControl(SwapBlocksMiniGameControl& owner);
    ~BoardControl() override;

    VotingResult catch_event(const events::Event& event) override;
    HandlingResult process_event(const events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    void build();
    std::optional<Cell> cell_at(const math::Point2<int>& point) const;
    bool place(const std::string& item_name, const math::Point2<int>& point);

    bool is_ready() const { return ready_; }
    uint32_t cell_width() const { return cell_width_; }
    uint32_t cell_height() const { return cell_height_; }
    Cell swap_from() const { return swap_from_; }
    Cell swap_to() const { return swap_to_; }
    bool is_swapping() const { return first_mover_ || second_mover_; }
    const std::vector<std::vector<BlockView>>& views() const { return views_; }

private:
    BaseMiniGameCallback* callback() const;
    bool in_grid(const Cell& cell) const;
    HandlingResult offer(const math::Point2<int>& position);
    void swap();

    SwapBlocksMiniGameControl& owner_;
    bool ready_ = false;
    uint32_t columns_ = 0;
    uint32_t rows_ = 0;
    uint32_t cell_width_ = 0;
    uint32_t cell_height_ = 0;
    Cell swap_from_;
    Cell swap_to_;
    std::vector<std::vector<BlockView>> views_;
    std::shared_ptr<SwapBlocksRenderable> first_mover_;
    std::shared_ptr<SwapBlocksRenderable> second_mover_;
    std::shared_ptr<PropertyControlHolder> holder_;
    bool cursor_changed_ = false;
    bool check_pending_ = true;
};

}  // namespace kolta::fw::mini_games

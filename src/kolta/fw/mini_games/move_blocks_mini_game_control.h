#pragma once
// Move blocks: a sliding-block puzzle. Blocks one cell thick and several cells long lie
// on a table, horizontal or vertical, and slide only along their own axis into free
// cells; the user block brought to the target cell slides out of the board, and then the
// puzzle reports completion. The state is shared with the host, which saves it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/controllers.h"
#include "kolta/fw/mini_games/base_mini_game_control.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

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

// The exit slide: the user block's picture moving along an arc over "time" seconds.
class MoveBlocksRenderable : public fw_game::BaseController {
public:
    MoveBlocksRenderable(math::Point2<int> start, math::Point2<int> end, FwPropertyHolder* config,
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

class MoveBlocksMiniGameControl : public BaseMiniGameControl {
public:
    // The largest table side; configured and saved sizes are clamped to 0..max_table_side.
    static constexpr int32_t max_table_side = 20;

    struct BlockData {
        std::string name;
        int32_t length = 2;
        // "hor" is horizontal, anything else vertical.
        std::string dir = "hor";
        uint32_t ix = 0;
        uint32_t iy = 0;

        bool horizontal() const { return dir == "hor"; }
    };

    struct SaveableData {
        std::vector<BlockData> blocks;
        int32_t columns = 0;
        int32_t rows = 0;
        std::string user_block;
        int32_t target_column = 0;
        int32_t target_row = 0;

        // A block of the user block's name stands on the target; never for no blocks.
        bool is_solved() const;
        void save(io::OStream& s) const;
        // Replaces the blocks; the block count is bounded by the bytes left and the table
        // size clamped, since both come from a file.
        void load(io::IStream& s);
    };

    class BoardControl;

    MoveBlocksMiniGameControl();
    ~MoveBlocksMiniGameControl() override;

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    void build() override;

    void set_saveable_data(std::shared_ptr<SaveableData> data) { data_ = std::move(data); }
    const std::shared_ptr<SaveableData>& saveable_data() const { return data_; }
    void set_target(const math::Point2<int>& target);
    // Clamped to 0..max_table_side: the occupancy grid is made of these.
    void set_table_dim(const math::Dimensions2<int>& dimensions);
    void set_block_length(int32_t length, size_t index);
    void set_items(const std::string& list);

    const std::shared_ptr<BoardControl>& board() const { return board_; }
    const std::shared_ptr<StaticImage>& foreground() const { return foreground_; }
    bool is_layout_dirty() const { return layout_dirty_; }

private:
    std::shared_ptr<Fw::Image> background_;
    std::shared_ptr<SaveableData> data_;
    bool layout_dirty_ = false;
    std::shared_ptr<BoardControl> board_;
    std::shared_ptr<StaticImage> foreground_;
    std::vector<std::shared_ptr<FwPropertyHolder>> item_holders_;
    // The configuration's updaters reach the control through this, cleared when it goes.
    std::shared_ptr<MoveBlocksMiniGameControl*> self_;
};

class MoveBlocksMiniGameControl::BoardControl : public Control {
public:
    struct BlockView {
        std::shared_ptr<Fw::Image> image;
        std::weak_ptr<MoveBlocksRenderable> slide;
        int32_t offset = 0;
    };

    explicit BoardControl(MoveBlocksMiniGameControl& owner);
    ~BoardControl() override;

    VotingResult catch_event(const events::Event& event) override;
    HandlingResult process_event(const events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    void layout();
    // The first block whose rectangle holds the board point; -1 for none.
    int32_t hit_test(const math::Point2<int>& point) const;
    bool can_move(int32_t index, bool forward) const;
    void rebuild_occupancy();
    void end_drag();
    void on_block_moved(int32_t index);

    int32_t grabbed() const { return grabbed_; }
    uint32_t cell_size() const { return cell_width_; }
    const std::vector<BlockView>& views() const { return views_; }
    const std::shared_ptr<MoveBlocksRenderable>& slide() const { return slide_; }
    bool slide_finished() const { return slide_finished_; }
    math::Vector2<int> exit_offset() const { return exit_offset_; }

private:
    BaseMiniGameCallback* callback() const;
    SaveableData& data() const;
    void press(const math::Point2<int>& position);
    HandlingResult move(const math::Point2<int>& position);
    void drag(const math::Point2<int>& position);
    bool occupied(int64_t column, int64_t row) const;

    MoveBlocksMiniGameControl& owner_;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
    uint32_t cell_width_ = 0;
    uint32_t cell_height_ = 0;
    int32_t grabbed_ = -1;
    math::Point2<int> drag_reference_;
    math::Vector2<int> exit_offset_;
    std::vector<BlockView> views_;
    std::vector<std::vector<bool>> occupancy_;
    std::shared_ptr<PropertyControlHolder> board_holder_;
    bool hand_cursor_shown_ = false;
    bool check_pending_ = true;
    bool slide_finished_ = false;
    std::shared_ptr<MoveBlocksRenderable> slide_;
};

}  // namespace kolta::fw::mini_games

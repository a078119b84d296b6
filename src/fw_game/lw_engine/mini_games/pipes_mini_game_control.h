#pragma once
// The pipes puzzle's board on screen: the background, one picture per piece on a grid
// fixed by the first picture found, a quarter turn per click (clockwise for the left
// button, the other way for the right one) animated over 0.125 s with "pipe_rotate",
// the submit button and its "failed" twin (only the one that matches the board's state
// shows; both submit), and the hint picture faded in and out. The puzzle lives in the
// host's board; the control keeps pictures of it. The host cuts its link before it goes.
// Main thread only.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/controllers.h"
#include "fw_game/lw_engine/mini_games/pipes_board.h"
#include "fw_game/render_layers.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace kolta::fw {
class FwPropertyHolder;
class ImagePushButton;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::fw_game {
class ImageRenderable;
}

namespace kolta::fw_game::lw_engine {

class PipesMiniGameSceneObject;

class PipesMiniGameControl : public fw::Control {
public:
    static constexpr float turn_seconds = 0.125f;
    static constexpr float quarter_turn = 1.5707964f;

    explicit PipesMiniGameControl(PipesMiniGameSceneObject& host);
    ~PipesMiniGameControl() override;

    void update(float dt);
    void on_draw(Fw::Graphics* g) override;
    // Left and right presses.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;

    // The pieces and the background made again from the host's board.
    void refresh();
    void set_board_offset(const math::Vector2<int>& offset);
    void set_background(const std::string& id);
    // The cell under a point in screen coordinates; off the board (as unsigned) left of or
    // above it; (0, 0) while no piece picture fixed the grid.
    pipes::PipeNodePosition cell_at(const math::Point2<int>& point) const;
    // Ignored while that cell turns or off the board.
    void rotate_node(int steps, const pipes::PipeNodePosition& position);
    void on_node_rotated(const pipes::PipeNodePosition& position);
    void update_submit_buttons();
    void show_hint();
    // Stops turns and hints where they are.
    void finish_controllers() { controllers_.finish_all(); }
    void release_host() { host_ = nullptr; }

    int cell_width() const { return cell_width_; }
    int cell_height() const { return cell_height_; }
    const math::Vector2<int>& board_offset() const { return board_offset_; }
    bool is_rotating(const pipes::PipeNodePosition& position) const { return rotating_.count(position) != 0; }
    // The piece picture of a cell; null for a cell without one.
    std::shared_ptr<ImageRenderable> piece(uint32_t x, uint32_t y) const;
    std::shared_ptr<ImageRenderable> background() const { return background_.lock(); }
    const std::shared_ptr<fw::ImagePushButton>& submit_button() const { return submit_button_; }
    const std::shared_ptr<fw::ImagePushButton>& failed_submit_button() const { return failed_submit_button_; }
    const RenderLayers& layers() const { return layers_; }

private:
    std::shared_ptr<fw::ImagePushButton> make_button(const std::string& sound,
                                                      std::shared_ptr<fw::PropertyControlHolder>& holder);
    math::Point2<int> piece_position(uint32_t x, uint32_t y) const;

    PipesMiniGameSceneObject* host_;
    std::shared_ptr<fw::ImagePushButton> submit_button_;
    std::shared_ptr<fw::PropertyControlHolder> submit_holder_;
    std::shared_ptr<fw::ImagePushButton> failed_submit_button_;
    std::shared_ptr<fw::PropertyControlHolder> failed_submit_holder_;
    int cell_width_ = 0;
    int cell_height_ = 0;
    math::Vector2<int> board_offset_{0, 0};
    std::string background_id_;
    std::weak_ptr<ImageRenderable> background_;
    std::vector<std::vector<std::weak_ptr<ImageRenderable>>> pieces_;
    std::set<pipes::PipeNodePosition> rotating_;
    ControllersList controllers_;
    RenderLayers layers_;
    std::shared_ptr<fw::PropertyControlHolder> holder_;
    std::string path_;
    std::string manager_;
};

}  // namespace kolta::fw_game::lw_engine

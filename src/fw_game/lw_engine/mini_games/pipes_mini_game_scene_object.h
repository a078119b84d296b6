#pragma once
// The pipes puzzle on a scene: it owns the board, reads the puzzle from the scene's
// configuration (the board's size, each cell's connectors, up to five chains), makes the
// piece pictures and their quarter turns, and once the scene's pictures are loaded puts
// the board control on screen behind a 2 s fade. The submit button asks the board whether
// every chain is joined: a wrong submit runs "wrong_submit_actions", a right one fades the
// board out, runs the completion actions and takes the object off the scene. It is a
// plain scene object: no skip, no leave, not the scene's current mini game. Main thread
// only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/mini_games/pipes_board.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class AlphaFaderImageRenderable;
class BrevinorScene;
class PipesMiniGameControl;

class PipesMiniGameSceneObject : public logic::BaseSceneObject {
public:
    static constexpr uint32_t version = 0;
    // "count" of the chains above this is read as this.
    static constexpr int max_chains = 5;
    static constexpr float fade_seconds = 2.0f;
    using PieceImages = std::map<pipes::PipeNode, std::shared_ptr<Fw::MemoryImage>>;

    PipesMiniGameSceneObject();
    explicit PipesMiniGameSceneObject(std::string name);
    ~PipesMiniGameSceneObject() override;

    // u32 0, name, the board's record, the solved byte.
    void save(io::OStream& s) const override;
    // A newer version or a damaged board fails the stream and changes nothing.
    void load(io::IStream& s) override;
    void update(float dt) override;
    // Locks the scene's own clicks and offers this game's hint while it is on the scene.
    void activate() override;
    void deactivate() override;

    // The submit button: solved becomes the board's solved test; a wrong one runs its actions.
    void submit();
    // The hint handler: the control shows its hint picture; the price is charged anyway.
    float hint();

    // Configuration setters. Sizes are kept within 0 to 20, the chain count within 0 to 5.
    void on_dimensions_changed(int width, int height);
    void on_connectors_changed(const std::string& text, uint32_t x, uint32_t y);
    void on_chains_count_changed(int count);

    // The pieces' pictures from the scene's resources: "/lr", "/lrb", "/ltrb", "/rb" and
    // their quarter turns, eleven shapes, each under the node it shows.
    void build_piece_images();
    // A quarter turn clockwise; a picture that is not square turns into a blank one.
    static std::shared_ptr<Fw::MemoryImage> turn_image(const Fw::MemoryImage& image);

    const std::string& name() const { return name_; }
    // "root/scenes/<scene>/mini_games/<name>"; empty outside a scene.
    std::string config_path() const;
    std::string manager_id() const;
    pipes::PipesBoard& board() { return board_; }
    const pipes::PipesBoard& board() const { return board_; }
    const PieceImages& piece_images() const { return piece_images_; }
    const std::shared_ptr<PipesMiniGameControl>& control() const { return control_; }
    bool is_solved() const { return solved_; }
    bool is_finished() const { return finished_; }
    bool is_restored() const { return restored_; }
    float hint_price() const { return hint_price_; }
    const std::shared_ptr<AlphaFaderImageRenderable>& fade_in() const { return fade_in_; }
    const std::shared_ptr<AlphaFaderImageRenderable>& fade_out() const { return fade_out_; }
    BrevinorScene* owner() const;

private:
    void create_control();
    void drop_built();
    void run(const ActionList& actions);
    void add_renderable(const std::shared_ptr<AlphaFaderImageRenderable>& renderable);
    std::shared_ptr<AlphaFaderImageRenderable> fade(float from, float to);
    void bind_actions(std::shared_ptr<fw::FwPropertyHolder>& holder, const char* sub_path, ActionList& list);

    std::string name_;
    bool solved_ = false;
    float hint_price_ = 0;
    bool finished_ = false;
    bool restored_ = false;
    bool start_actions_pending_ = true;
    bool input_locked_ = false;
    pipes::PipesBoard board_;
    PieceImages piece_images_;
    std::shared_ptr<PipesMiniGameControl> control_;
    std::shared_ptr<fw::FwPropertyHolder> board_holder_;
    std::shared_ptr<fw::FwPropertyHolder> chains_holder_;
    std::shared_ptr<AlphaFaderImageRenderable> fade_in_;
    std::shared_ptr<AlphaFaderImageRenderable> fade_out_;
    std::vector<std::shared_ptr<fw::FwPropertyHolder>> node_holders_;
    ActionList start_actions_;
    ActionList complete_actions_;
    ActionList wrong_submit_actions_;
    std::shared_ptr<fw::FwPropertyHolder> start_actions_holder_;
    std::shared_ptr<fw::FwPropertyHolder> complete_actions_holder_;
    std::shared_ptr<fw::FwPropertyHolder> wrong_submit_actions_holder_;
};

}  // namespace kolta::fw_game::lw_engine

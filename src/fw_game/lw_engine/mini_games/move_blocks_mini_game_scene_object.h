#pragma once
// The host of move blocks: it owns and saves the puzzle state for its whole life, so that
// a left, resumed or reloaded game goes on where it stood.
#include <memory>
#include <string>

#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"
#include "kolta/fw/mini_games/move_blocks_mini_game_control.h"

namespace kolta::fw_game::lw_engine {

class MoveBlocksMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    using Data = fw::mini_games::MoveBlocksMiniGameControl::SaveableData;

    MoveBlocksMiniGameSceneObject();
    explicit MoveBlocksMiniGameSceneObject(std::string name);
    ~MoveBlocksMiniGameSceneObject() override;

    // u32 0, the host's record, then the puzzle state.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void deactivate() override;
    void create_control() override;

    const std::shared_ptr<fw::mini_games::MoveBlocksMiniGameControl>& game_control() const { return control_; }
    const std::shared_ptr<Data>& data() const { return data_; }

private:
    std::shared_ptr<fw::mini_games::MoveBlocksMiniGameControl> control_;
    std::shared_ptr<Data> data_;
};

}  // namespace kolta::fw_game::lw_engine

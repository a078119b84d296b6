#pragma once
// The host of every mini-game type the program does not know: it shows the placeholder
// kit game, whose buttons finish the game as solved or left, so that a scene can still
// be played through with all its actions.
#include <memory>
#include <string>

#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"

namespace kolta::fw::mini_games {
class DefaultMiniGameControl;
}

namespace kolta::fw_game::lw_engine {

class DefaultMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    DefaultMiniGameSceneObject();
    explicit DefaultMiniGameSceneObject(std::string name);
    ~DefaultMiniGameSceneObject() override;

    // u32 0, then the host's record.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Configuration, then a new placeholder shown at once.
    void activate() override;
    void deactivate() override;

    const std::shared_ptr<fw::mini_games::DefaultMiniGameControl>& game_control() const { return control_; }

private:
    std::shared_ptr<fw::mini_games::DefaultMiniGameControl> control_;
};

}  // namespace kolta::fw_game::lw_engine

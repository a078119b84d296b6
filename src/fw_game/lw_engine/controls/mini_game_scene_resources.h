#pragma once
// The resources a mini game asks for while a scene hosts it: fonts from the game's
// resources by plain name, pictures and animations from the scene's loaded resources in
// the mini game's own folder ("mini_games/" + name + "/"). Neither source is kept alive:
// once the scene or the game is gone every request answers empty. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/mini_games/base_mini_game_control.h"

namespace kolta::fw_game {
class GameResources;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class SceneResourcesObject;

class MiniGameSceneResources : public fw::mini_games::BaseMiniGameResources {
public:
    MiniGameSceneResources(std::string prefix, const std::shared_ptr<GameResources>& game_resources,
                           const std::shared_ptr<SceneResourcesObject>& scene_resources);

    std::shared_ptr<Fw::Font> font(const std::string& name) override;
    std::shared_ptr<Fw::Image> image(const std::string& name) override;
    // Also looks in a folder of the animation's own name, where an animation keeps its
    // textures beside it.
    std::shared_ptr<fw::a3d::Animation> animation(const std::string& name) override;
    const std::string& prefix() const { return prefix_; }

private:
    std::string prefix_;
    std::weak_ptr<GameResources> game_resources_;
    std::weak_ptr<SceneResourcesObject> scene_resources_;
};

// The resources of the mini game of that name hosted by the scene: the scene's resource
// set and its game's resources, either empty when the scene has none.
std::shared_ptr<MiniGameSceneResources> make_mini_game_scene_resources(const BrevinorScene& scene,
                                                                       const std::string& mini_game_name);

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/controls/mini_game_scene_resources.h"

#include "fw_game/game_resources.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"

namespace kolta::fw_game::lw_engine {

MiniGameSceneResources::MiniGameSceneResources(std::string prefix,
                                               const std::shared_ptr<GameResources>& game_resources,
                                               const std::shared_ptr<SceneResourcesObject>& scene_resources)
    : prefix_(std::move(prefix)), game_resources_(game_resources), scene_resources_(scene_resources) {}

std::shared_ptr<Fw::Font> MiniGameSceneResources::font(const std::string& name) {
    auto resources = game_resources_.lock();
    return resources ? resources->get_font(name) : nullptr;
}

std::shared_ptr<Fw::Image> MiniGameSceneResources::image(const std::string& name) {
    auto resources = scene_resources_.lock();
    return resources ? resources->image(prefix_ + name) : nullptr;
}

std::shared_ptr<fw::a3d::Animation> MiniGameSceneResources::animation(const std::string& name) {
    auto resources = scene_resources_.lock();
    if (!resources) return nullptr;
    if (auto animation = resources->animation(prefix_ + name)) return animation;
    return resources->animation(prefix_ + name + "/" + name);
}

std::shared_ptr<MiniGameSceneResources> make_mini_game_scene_resources(const BrevinorScene& scene,
                                                                       const std::string& mini_game_name) {
    std::shared_ptr<GameResources> game_resources;
    if (scene.game() && scene.game()->session()) game_resources = scene.game()->session()->game_resources;
    return std::make_shared<MiniGameSceneResources>("mini_games/" + mini_game_name + "/", game_resources,
                                                    scene.scene_resources());
}

}  // namespace kolta::fw_game::lw_engine

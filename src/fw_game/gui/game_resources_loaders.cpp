#include "fw_game/gui/game_resources_loaders.h"

#include "fw_game/game_resources.h"

namespace kolta::fw_game::gui {

std::shared_ptr<fw::ImageLoader> GameResourcesImageLoader::create(const std::shared_ptr<GameResources>& resources) {
    return std::make_shared<GameResourcesImageLoader>(resources);
}

std::shared_ptr<Fw::Image> GameResourcesImageLoader::load(const std::string& name) {
    const auto resources = resources_.lock();
    return resources ? resources->get_image(name) : nullptr;
}

std::shared_ptr<fw::FontLoader> GameResourcesFontLoader::create(const std::shared_ptr<GameResources>& resources) {
    return std::make_shared<GameResourcesFontLoader>(resources);
}

std::shared_ptr<Fw::Font> GameResourcesFontLoader::load(const std::string& name) {
    const auto resources = resources_.lock();
    return resources ? resources->get_font(name) : nullptr;
}

std::shared_ptr<fw::a3d::Animation> GameResourcesFwA3DLoader::load(const std::string& name) {
    const auto resources = resources_.lock();
    return resources ? resources->get_animation(name) : nullptr;
}

std::shared_ptr<fw::AnimationLoader> GameResourcesAnimationLoader::create(
    const std::shared_ptr<GameResources>& resources) {
    return std::make_shared<GameResourcesAnimationLoader>(resources);
}

std::shared_ptr<fw::a3d::Animation> GameResourcesAnimationLoader::load(const std::string& name) {
    const auto resources = resources_.lock();
    return resources ? resources->get_animation(name) : nullptr;
}

}  // namespace kolta::fw_game::gui

namespace kolta::fw_game {

std::shared_ptr<Fw::Font> TextMarkupGameResourcesFontLoader::load(const std::string& name) {
    const auto resources = resources_.lock();
    return resources ? resources->get_font(name) : nullptr;
}

}  // namespace kolta::fw_game

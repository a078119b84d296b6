#pragma once
// What the shop and its buildings reach outside themselves, each through one hook that
// the game's start-up leaves at its default and tests replace: the usage statistics, the
// animations of the buildings, the screen system the shop pushes its screens over, and
// the screens of the farm's later screen families (water purchase, vegetation sale).
// Skin texts go through here too, so that a run without a skin gets the path back.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/text_params.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class WebStatistics;
}
namespace kolta::fw::a3d {
class Animation;
}
namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class Game;
class Ridge;
class Vegetation;

// Null: the process's sender.
void set_shop_statistics(fw::WebStatistics* statistics);
void post_shop_statistics(const std::string& text);

using ShopAnimationSource = std::function<std::shared_ptr<fw::a3d::Animation>(const std::string& path)>;
// Empty: the farm's resource manager.
void set_shop_animation_source(ShopAnimationSource source);
// Null for a missing file.
std::shared_ptr<fw::a3d::Animation> shop_animation(const std::string& path);

using ShopImageSource = std::function<std::shared_ptr<Fw::Image>(const std::string& path)>;
// Empty: the farm's resource manager.
void set_shop_image_source(ShopImageSource source);
// Null for a missing file.
std::shared_ptr<Fw::Image> shop_image(const std::string& path);

using ShopScreenPusher = std::function<void(Game& game, const std::shared_ptr<screens::Screen>& screen)>;
// Empty: the game session's screen system, over the current screen.
void set_shop_screen_pusher(ShopScreenPusher pusher);
void push_shop_screen_over(Game& game, const std::shared_ptr<screens::Screen>& screen);

// The water purchase screen of the shop controls.
using BuyWaterScreenFactory = std::function<std::shared_ptr<screens::Screen>(Game& game)>;
void set_buy_water_screen_factory(BuyWaterScreenFactory factory);
// Null while no factory is set.
std::shared_ptr<screens::Screen> make_buy_water_screen(Game& game);

// The screen that sells or upgrades the plant on a ridge; it calls on_sell with the plant
// when the player sells.
using SellVegetationScreenFactory = std::function<std::shared_ptr<screens::Screen>(
    Game& game, const std::shared_ptr<Ridge>& ridge, int price, std::function<void(Vegetation& plant)> on_sell)>;
void set_sell_vegetation_screen_factory(SellVegetationScreenFactory factory);
std::shared_ptr<screens::Screen> make_sell_vegetation_screen(Game& game, const std::shared_ptr<Ridge>& ridge,
                                                             int price, std::function<void(Vegetation& plant)> on_sell);

// The skin's text of the path; the path itself without a skin.
std::wstring shop_text(const std::string& path);
std::wstring shop_text(const std::string& path, const TextParams& params);

}  // namespace kolta::verdane

#include "verdane/shop/shop_services.h"

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "kolta/upward_hooks.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

struct Hooks {
    fw::WebStatistics* statistics = nullptr;
    ShopAnimationSource animations;
    ShopImageSource images;
    ShopScreenPusher pusher;
    BuyWaterScreenFactory buy_water;
    SellVegetationScreenFactory sell_vegetation;
};

Hooks& hooks() {
    static Hooks all;
    return all;
}

[[maybe_unused]] const bool shop_services_noted =
    note_upward_hook("water purchase screen", [] { return bool(hooks().buy_water); }) &&
    note_upward_hook("vegetation sale screen", [] { return bool(hooks().sell_vegetation); });

}  // namespace

void set_shop_statistics(fw::WebStatistics* statistics) { hooks().statistics = statistics; }

void post_shop_statistics(const std::string& text) {
    (hooks().statistics ? *hooks().statistics : fw::WebStatistics::instance()).post(text);
}

void set_shop_animation_source(ShopAnimationSource source) { hooks().animations = std::move(source); }

std::shared_ptr<fw::a3d::Animation> shop_animation(const std::string& path) {
    if (hooks().animations) return hooks().animations(path);
    return VDResourceManager::instance()->animation(path);
}

void set_shop_image_source(ShopImageSource source) { hooks().images = std::move(source); }

std::shared_ptr<Fw::Image> shop_image(const std::string& path) {
    if (hooks().images) return hooks().images(path);
    return VDResourceManager::instance()->image(path);
}

void set_shop_screen_pusher(ShopScreenPusher pusher) { hooks().pusher = std::move(pusher); }

void push_shop_screen_over(Game& game, const std::shared_ptr<screens::Screen>& screen) {
    if (!screen) return;
    if (hooks().pusher) {
        hooks().pusher(game, screen);
        return;
    }
    auto* session = dynamic_cast<GameSession*>(game.session());
    if (screens::ScreenSystem* system = session ? session->screen_system() : nullptr) system->push_over(screen);
}

void set_buy_water_screen_factory(BuyWaterScreenFactory factory) { hooks().buy_water = std::move(factory); }

std::shared_ptr<screens::Screen> make_buy_water_screen(Game& game) {
    if (hooks().buy_water) return hooks().buy_water(game);
    channels::warning().stream() << "The water purchase screen is not available yet\n";
    return nullptr;
}

void set_sell_vegetation_screen_factory(SellVegetationScreenFactory factory) {
    hooks().sell_vegetation = std::move(factory);
}

std::shared_ptr<screens::Screen> make_sell_vegetation_screen(Game& game, const std::shared_ptr<Ridge>& ridge,
                                                             int price, std::function<void(Vegetation& plant)> on_sell) {
    if (hooks().sell_vegetation) return hooks().sell_vegetation(game, ridge, price, std::move(on_sell));
    channels::warning().stream() << "The vegetation sale screen is not available yet\n";
    return nullptr;
}

std::wstring shop_text(const std::string& path) { return fw::skin_text_or_path(path); }

std::wstring shop_text(const std::string& path, const TextParams& params) {
    fw::Skin* skin = fw::skin();
    return skin ? skin->get_text_replaced(path, params) : std::wstring(path.begin(), path.end());
}

}  // namespace kolta::verdane

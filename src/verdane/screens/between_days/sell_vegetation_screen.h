#pragma once
// The small pop-up over the farm shop for a ridge that carries a plant: the plant's
// picture and name, its sale at the price the shop agreed on, and, when the plant has an
// upgrade it may buy, the upgrade in place at the plant's upgrade price (trade skill and
// difficulty applied, rounded half up). It grows out of the mouse position and shrinks
// back into it; the screens below stay undimmed. The sale itself is the shop's: the sell
// button runs the operation the shop gave and closes. An upgrade the money cannot pay
// gives the no-money feedback and blinks the upgrade price red; the window stays. The
// accept key does nothing; the cancel key closes. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/math/point2.h"
#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class StaticImage;
}

namespace kolta::verdane {

class BlinkControl;
class Game;
class Ridge;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kSellVegetationScreenName = "sell_vegetation_screen";
inline constexpr const char* kSellVegetationLayout = "root/sell_vegetation_screen";

class SellVegetationScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.25f;

    // start: the window point the pop-up grows from and shrinks back into.
    SellVegetationScreen(std::shared_ptr<ScreenHost> host, Game& game, std::shared_ptr<Ridge> ridge, int sell_price,
                         math::Point2<int> start);
    ~SellVegetationScreen() override;

    // What the sell button runs before the window closes; empty: it only closes.
    void set_on_sell(std::function<void()> on_sell) { on_sell_ = std::move(on_sell); }

    void on_sell();
    // Money at or above the price pays for the upgrade and closes; below it, the
    // no-money feedback and the blinking price.
    void on_upgrade();
    void on_cancel();

    void on_calculate() override;
    void on_escape() override { on_cancel(); }
    fw::ScreenEffect* make_open_effect() override;
    fw::ScreenEffect* make_close_effect() override;

    int sell_price() const { return sell_price_; }
    // 0 when the plant offers no upgrade.
    int upgrade_price() const { return upgrade_price_; }
    bool closing() const { return closing_; }
    ScreenBackGroundControl& frame() { return *background_; }
    VDStringButton& sell_button() { return *sell_button_; }
    VDStringButton& cancel_button() { return *cancel_button_; }
    // Null when the plant offers no upgrade.
    VDStringButton* upgrade_button() { return upgrade_button_.get(); }
    // The layout node of the upgrade button's look ("upgrade" or "upgrade_no_money").
    const std::string& upgrade_look() const { return upgrade_look_; }
    StaticTextSpotPropFarm& price_text() { return *price_text_; }
    StaticTextSpotPropFarm& upgrade_price_text() { return *upgrade_price_text_; }
    StaticTextSpotPropFarm& name_text() { return *veg_name_text_; }
    const BlinkControl& blink() const { return *blink_; }

private:
    void close_once();

    std::shared_ptr<ScreenHost> host_;
    Game& game_;
    BorrowedFlyingTexts flying_texts_;
    std::shared_ptr<Ridge> ridge_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<fw::StaticImage> back_image_;
    std::unique_ptr<fw::StaticImage> veg_image_;
    std::unique_ptr<fw::StaticImage> foreground_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<StaticTextSpotPropFarm> veg_name_text_;
    std::unique_ptr<StaticTextSpotPropFarm> price_text_;
    std::unique_ptr<StaticTextSpotPropFarm> upgrade_price_text_;
    std::unique_ptr<VDStringButton> sell_button_;
    std::unique_ptr<VDStringButton> upgrade_button_;
    std::unique_ptr<VDStringButton> cancel_button_;
    std::string upgrade_look_;
    int sell_price_;
    int upgrade_price_ = 0;
    FromPointPushScreenEffect effect_;
    std::function<void()> on_sell_;
    std::unique_ptr<BlinkControl> blink_;
    Fw::Color upgrade_price_colour_;
    bool closing_ = false;
};

// The ridges shop item's sale pop-up, grown from the mouse position.
void register_sell_vegetation_screen();

}  // namespace kolta::verdane

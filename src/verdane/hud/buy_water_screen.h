#pragma once
// The small modal screen in which the player buys water for the farm's tank: one unit at
// a time, or as much as fits and as the money allows. It lies over the screen it was
// opened from, its root control the window of its layout, and closes when the tank is
// full (opened over a full tank, in its first frame), after a buy-all, or by its exit
// button.
// Every purchase rebuilds its buttons and texts in the next frame. Main thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class StaticImage;
}

namespace kolta::verdane {

class BlinkControl;
class Game;
class ScreenBackGroundControl;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kBuyWaterScreenName = "buy_water_screen";

class BuyWaterScreen : public VDBasicScreen {
public:
    explicit BuyWaterScreen(Game& game);
    ~BuyWaterScreen() override;

    // The buy button: one unit, or the no-money answer; nothing when the tank is full.
    void buy();
    // The buy-all button: as many units as fit and as the money pays, then the screen closes.
    void buy_all();
    void refresh_buttons();
    void refresh_texts();

    void on_calculate() override;
    // On top again: the town's quests are looked at once more.
    void on_focus() override;
    void on_escape() override { close_once(); }

    // One unit, at least 1.
    virtual int unit_price() const;
    bool closing() const { return closing_; }
    bool needs_refresh() const { return needs_refresh_; }
    VDStringButton& buy_button() { return *buy_button_; }
    VDStringButton& buy_all_button() { return *buy_all_button_; }
    const StaticTextSpotPropFarm& water_text() const { return *water_text_; }
    const StaticTextSpotPropFarm& price_text() const { return *price_text_; }
    const BlinkControl& blink() const { return *blink_; }

private:
    int water_held() const;
    bool tank_full() const;
    // Half the cost on a lucky roll of the cheap-buy perk; the money then pays the rest,
    // rounded half up.
    void pay(float cost);
    void close_once();

    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<StaticTextSpotPropFarm> header_;
    std::unique_ptr<fw::StaticImage> title_image_;
    bool needs_refresh_ = false;
    bool closing_ = false;
    // Asked to close before it was pushed: it closes in its first frame on the stack.
    bool close_when_pushed_ = false;
    Game& game_;
    BorrowedFlyingTexts flying_texts_;
    std::unique_ptr<VDStringButton> buy_button_;
    std::unique_ptr<VDStringButton> buy_all_button_;
    std::unique_ptr<VDStringButton> exit_button_;
    std::unique_ptr<StaticTextSpotPropFarm> desc_text_;
    std::unique_ptr<StaticTextSpotPropFarm> water_text_;
    std::unique_ptr<StaticTextSpotPropFarm> price_text_;
    std::unique_ptr<BlinkControl> blink_;
    Fw::Color price_color_;
};

// Makes the shop's water buttons open this screen.
void register_buy_water_screen();

}  // namespace kolta::verdane

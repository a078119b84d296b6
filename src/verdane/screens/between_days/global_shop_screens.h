#pragma once
// The global shop: a window with the grid of permanent items, bought with the money of
// the locations, and the dialog for one item with its picture, its description, its price
// in the money of each location it asks for (what the player cannot pay in red) and the
// buy, cancel and OK buttons. The global map pushes the window over itself; a click on an
// item pushes the dialog over the window. Items are bought only in the adventure game; a
// refused purchase makes the price flash red. Main thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class StaticImage;
}

namespace kolta::verdane {

class BlinkControl;
class Game;
class GlobalMoneyHolderControl;
class GlobalShopItem;
class GlobalShopItemsButtonsControl;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStaticTextMarkup;
class VDStringButton;

inline constexpr const char* kGlobalShopScreenName = "global_shop_screen";
inline constexpr const char* kGlobalShopBuyItemScreenName = "global_shop_buy_item_screen";

class GlobalShopBuyItemScreen : public VDBasicScreen {
public:
    GlobalShopBuyItemScreen(std::shared_ptr<ScreenHost> host, Game& game, std::shared_ptr<GlobalShopItem> item);
    ~GlobalShopBuyItemScreen() override;

    void on_focus() override;
    // The price flashes red while the refusal blinks.
    void on_calculate() override;
    void on_escape() override { close(true); }
    // Buys the item and closes, or flashes the price when the money does not pay it.
    void on_buy();

    // The price line: per price location, in name order, the skin's mask with the money
    // held and needed (red when short, the need alone in green when paid), the locations'
    // money words put in for "%location_1%" to "%location_5%".
    static std::wstring price_text(Game& game, const GlobalShopItem& item);

    VDStringButton& buy_button() { return *buy_button_; }
    VDStringButton& cancel_button() { return *cancel_button_; }
    VDStringButton& ok_button() { return *ok_button_; }
    VDStaticTextMarkup& price() { return *price_text_; }
    VDStaticTextMarkup* adventure_only_text() { return adventure_only_text_.get(); }
    const BlinkControl& blink() const { return *blink_; }
    const Fw::Color& price_color() const { return price_color_; }

private:
    std::shared_ptr<ScreenHost> host_;
    Game& game_;
    std::shared_ptr<GlobalShopItem> item_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<VDStringButton> buy_button_;
    std::unique_ptr<VDStringButton> cancel_button_;
    std::unique_ptr<VDStringButton> ok_button_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<fw::StaticImage> bg_image_;
    std::unique_ptr<fw::StaticImage> item_image_;
    std::unique_ptr<fw::StaticImage> fg_image_;
    std::unique_ptr<BlinkControl> blink_;
    std::unique_ptr<VDStaticTextMarkup> price_text_;
    std::unique_ptr<StaticTextSpotPropFarm> description_;
    std::unique_ptr<VDStaticTextMarkup> adventure_only_text_;
    std::unique_ptr<GlobalMoneyHolderControl> money_;
    Fw::Color price_color_;
};

class GlobalShopScreen : public VDBasicScreen {
public:
    GlobalShopScreen(std::shared_ptr<ScreenHost> host, Game& game);
    ~GlobalShopScreen() override;

    // Releases the last dialog and rebuilds the grid, so a bought item shows as owned.
    void on_focus() override;
    void on_escape() override { close(true); }
    void open_buy_item_screen(const std::shared_ptr<GlobalShopItem>& item);

    VDStringButton& ok_button() { return *ok_button_; }
    GlobalShopItemsButtonsControl& items_control() { return *items_control_; }
    const std::shared_ptr<GlobalShopBuyItemScreen>& buy_item_screen() const { return buy_item_screen_; }

private:
    std::shared_ptr<ScreenHost> host_;
    Game& game_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<VDStringButton> ok_button_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<GlobalShopItemsButtonsControl> items_control_;
    std::unique_ptr<GlobalMoneyHolderControl> money_;
    std::shared_ptr<GlobalShopBuyItemScreen> buy_item_screen_;
};

}  // namespace kolta::verdane

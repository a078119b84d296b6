#pragma once
// The grid of the global shop screen: one button per global-shop item, "count_columns" to
// a row, with the name and the price of the item under the cursor in two texts (a price
// the player cannot pay in red, a paid one in green; a bought item shows its name only).
// The screen rebuilds it when it needs fresh button states and is told of clicks. Keys at
// the screen's path + "/global_shop_items_buttons_control" of the common properties.
// What the grid offers comes from an offer source: by default the current user's items,
// whose prices the items carry once the shop's configuration gives them. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/vector2.h"

namespace kolta::verdane {

class Game;
class GlobalShopItem;
class StaticTextSpotPropFarm;
class VDResourceManager;
class VDStaticTextMarkup;
class VDUniversalSpotButton;

// One item as the grid shows it.
struct GlobalShopOffer {
    std::shared_ptr<GlobalShopItem> item;
    std::string id;
    bool bought = false;
    // Location to amount, in location-name order.
    std::map<std::string, int> prices;
};

class GlobalShopItemsButtonsControl : public fw::Control {
public:
    // The offers in the order to show them.
    using OfferSource = std::function<std::vector<GlobalShopOffer>(Game& game)>;

    GlobalShopItemsButtonsControl(const std::string& path, Game* game, OfferSource source = {},
                                  std::shared_ptr<VDResourceManager> resources = nullptr);
    ~GlobalShopItemsButtonsControl() override;

    void rebuild_buttons();
    void set_on_item_click(std::function<void(const std::shared_ptr<GlobalShopItem>&)> on_click) {
        on_item_click_ = std::move(on_click);
    }
    // The cursor entered (active) or left an item's button. Leaving a button other than the
    // one shown changes nothing; leaving without an offer clears the texts.
    void show_item_info(bool active, const GlobalShopOffer* offer);
    // The price line of an offer, in markup.
    std::wstring price_markup(const GlobalShopOffer& offer) const;

    const std::vector<std::shared_ptr<VDUniversalSpotButton>>& buttons() const { return buttons_; }
    // The layout path of each button's style, in button order.
    const std::vector<std::string>& button_styles() const { return button_styles_; }
    VDStaticTextMarkup& price_text() { return *price_text_; }
    StaticTextSpotPropFarm& name_text() { return *name_text_; }

    bool is_editable() const override { return true; }

private:
    int count_columns_ = 1;
    math::Vector2<int> buttons_offsets_{0, 0};
    math::Vector2<int> padding_offset_{0, 0};
    std::vector<std::shared_ptr<VDUniversalSpotButton>> buttons_;
    std::vector<std::string> button_styles_;
    std::vector<GlobalShopOffer> offers_;
    // The offer whose name and price the texts show; null when they show none.
    const GlobalShopOffer* shown_ = nullptr;
    std::unique_ptr<StaticTextSpotPropFarm> name_text_;
    std::unique_ptr<VDStaticTextMarkup> price_text_;
    Game* game_;
    OfferSource source_;
    std::string path_;
    std::shared_ptr<VDResourceManager> resources_;
    std::function<void(const std::shared_ptr<GlobalShopItem>&)> on_item_click_;
    bool ready_ = false;
};

}  // namespace kolta::verdane

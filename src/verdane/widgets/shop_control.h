#pragma once
// The farm shop between two days: the whole screen is one ShopControl. It shows the
// location's farm picture, draws the ridges, their plants and the shop's items in depth
// order, follows the pointer over the items and opens a buy bubble that grows out of the
// click point. The bubble holds a BuyShopItemControl: the item's picture, title, price
// line, description, and buy and cancel buttons (Enter buys while the buy button is
// there, Escape cancels). The control also keeps the start-day rules of the shop screen.
// Main thread only.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "verdane/quests/read_actions.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/point2.h"
#include "verdane/hud/controllers.h"
#include "verdane/scripting/script_faces.h"
#include "verdane/shop/shop_item.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
class TextSpot;
class Tooltip;
namespace a3d {
class AnimationRender;
}
}  // namespace kolta::fw

namespace kolta::verdane {

class Farm;
class FarmStrButton;
class InterfaceShopItemsControl;
class RidgesShopItem;
class VDResourceManager;
class VDStringButton;
class VisualObject;
class WhetherTimeControl;

struct ShopRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class BuyShopItemControl : public fw::Control {
public:
    BuyShopItemControl(ShopItem* item, const std::wstring& title, const std::wstring& price_line,
                       const std::wstring& description, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~BuyShopItemControl() override;

    // Shows and enables the buy button; the callback is its click and the Enter key.
    void set_on_buy(std::function<void()> on_buy);
    // The cancel button's click and the Escape key.
    void set_on_cancel(std::function<void()> on_cancel);

    FarmStrButton& buy_button() { return *buy_button_; }
    FarmStrButton& cancel_button() { return *cancel_button_; }
    // The rectangle the picture is fitted into, and the picture's drawn size there.
    const ShopRect& image_rect() const { return image_rect_; }
    SizeI picture_size() const;
    const ShopRect& description_rect() const { return desc_rect_; }

    // Every pointer, press and key event is taken.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;

private:
    ShopItem* item_;
    std::shared_ptr<Fw::Image> picture_;
    ShopRect image_rect_;
    std::shared_ptr<Fw::Font> font_;
    std::wstring name_text_;
    PointI name_point_;
    std::wstring price_text_;
    PointI price_point_;
    ShopRect desc_rect_;
    std::unique_ptr<fw::TextSpot> desc_spot_;
    std::unique_ptr<FarmStrButton> buy_button_;
    std::unique_ptr<FarmStrButton> cancel_button_;
    std::function<void()> on_cancel_;
    std::function<void()> on_buy_;
};

// The picture's size in the dialog's rectangle: a picture taller than wide and wider than
// the rectangle is fitted to its width first; any picture still taller than the rectangle
// is fitted to its height.
SizeI fit_shop_picture(const SizeI& picture, const SizeI& rect);

// A bare control with an on-close callback, which a shop item may show in place of the
// buy dialog.
class ShopItemOnClickControl : public fw::Control {
public:
    ShopItemOnClickControl() = default;
    void set_on_close(std::function<void()> on_close) { on_close_ = std::move(on_close); }
    void close() {
        if (on_close_) on_close_();
    }

private:
    std::function<void()> on_close_;
};

class ShopControl : public fw::Control, public ShopItemHost, public ShopControlScript {
public:
    ShopControl(fw::Control& parent, Farm* farm, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~ShopControl() override;

    // Rebuilds the item list from the location's "items" and what hangs on it.
    void fill_items();

    bool can_start_day();
    void run_start_day_actions();
    bool menu_requested() const;
    void clear_menu_request();

    ShopItem* item_at(const PointI& p) { return list_.item_at(p); }
    ShopItem* hovered() const { return list_.hovered(); }
    // The first item of kind "ridge"; null for none.
    RidgesShopItem* ridges_item() const;
    ShopItem* listed_ridges_item() const { return list_.ridges_item(); }
    const std::vector<std::shared_ptr<ShopItem>>& items() const { return list_.items(); }
    Farm* farm() const { return farm_; }
    InterfaceShopItemsControl* items_panel() const { return items_panel_.get(); }
    VDStringButton& up_button() { return *up_button_; }
    WhetherTimeControl& weather_time() { return *weather_time_; }
    const std::shared_ptr<Fw::Image>& weather_picture() const { return weather_picture_; }
    void set_info_shown(bool shown) { info_shown_ = shown; }
    bool info_shown() const { return info_shown_; }
    // Destroys the pop-up a shop item parked here.
    void close_item_popup();
    void set_item_popup(std::unique_ptr<fw::Control> popup);

    // The item's own click, its lock, then the buy bubble growing out of p.
    void on_item_clicked(ShopItem& item, const PointI& p);
    // The purchase, when the money still reaches the price; the bubble shrinks away.
    void buy_item(ShopItem& item);
    void close_bubble();
    fw::Tooltip* bubble() const { return bubble_.get(); }
    BuyShopItemControl* buy_dialog() const { return dialog_.get(); }
    ControllerManager& controllers() { return controllers_; }
    const PointI& click_point() const { return click_point_; }
    // The ridges, plants and items in the order they are drawn, as of the last update.
    struct DrawEntry {
        int depth = 0;
        VisualObject* object = nullptr;
        ShopItem* item = nullptr;
    };
    const std::vector<DrawEntry>& draw_list() const { return draw_list_; }

    // ShopItemHost
    fw::Control* panel_parent() override { return this; }
    void set_cursor(int kind) override;
    void redraw() override { mark_dirty(); }
    void open_buy_popup(ShopItem& item, const BuyPopup& popup) override;
    void open_click_control(ShopItem& item, fw::Control& control, const PointI& from) override;
    void drop_popup() override;
    void item_click(ShopItem& item, const PointI& p) override { list_.click(item, p); }

    // ShopControlScript
    const RidgesShopItemScript* ridges_shop_item() const override;

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float dt) override;
    void on_draw(Fw::Graphics* g) override;

private:
    std::shared_ptr<Fw::Image> snapshot_of_bubble();
    void read_start_day_actions(fw::ActionList& list, const std::string& path);

    Farm* farm_;
    Game* game_;
    std::shared_ptr<VDResourceManager> resources_;
    std::unique_ptr<WhetherTimeControl> weather_time_;
    ControllerManager controllers_;
    ShopItemList list_;
    std::shared_ptr<fw::a3d::AnimationRender> farm_animation_;
    std::shared_ptr<Fw::Image> farm_picture_;
    std::shared_ptr<Fw::Image> weather_picture_;
    std::shared_ptr<fw::Tooltip> bubble_;
    std::shared_ptr<BuyShopItemControl> dialog_;
    std::unique_ptr<fw::Control> item_popup_;
    PointI click_point_;
    bool info_shown_ = false;
    std::shared_ptr<InterfaceShopItemsControl> items_panel_;
    std::vector<DrawEntry> draw_list_;
    fw::ActionList can_start_day_actions_;
    fw::ActionList cant_start_day_actions_;
    std::shared_ptr<fw::FwPropertyHolder> can_start_day_holder_;
    std::shared_ptr<fw::FwPropertyHolder> cant_start_day_holder_;
    std::unique_ptr<VDStringButton> up_button_;
};

}  // namespace kolta::verdane

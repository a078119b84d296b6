#pragma once
// The one shop item that stands for every ridge of the current farm, "ridges" of kind
// "ridge". Its buy opens the ridge purchase screen; a click on an empty owned ridge
// chooses it for planting; a click on a planted ridge opens the sell-vegetation screen,
// and a confirmed sale is paid here. It highlights the ridge under the cursor, shows the
// plant's name in a delayed tooltip and moves a buy panel and a sell panel to the ridges
// they serve. Main thread only.
#include <list>
#include <memory>
#include <string>

#include "verdane/scripting/script_faces.h"
#include "verdane/shop/shop_item.h"

namespace kolta::fw {
class Control;
class FwPropertyHolder;
}
namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class BuyRidgesScreen;
class Ridge;
class ShopButtonCtrl;
class Vegetation;
class VDStringButton;

// One ridge of the farm as the shop sees it.
struct RidgeShopEntry {
    virtual ~RidgeShopEntry() = default;

    std::shared_ptr<Ridge> ridge;
    // Installed on the farm; false for a ridge still for sale.
    bool owned = false;
    bool highlighted = false;
    // The plant's sale price on an owned planted ridge, else the ridge price.
    int price = 0;
    // The ridge's plant position when the entry was made.
    PointI position;

    bool update(float dt);
    void highlight() { highlighted = true; }
    void unhighlight() { highlighted = false; }
    // The ridge's own hit test.
    virtual bool contains(const PointI& p) const;
    // Ridges for sale only: a highlighted one as it is, the others whitened.
    void draw(Fw::Graphics& g) const;
};

class RidgesShopItem : public ShopItem, public RidgesShopItemScript {
public:
    using Entries = std::list<std::shared_ptr<RidgeShopEntry>>;

    explicit RidgesShopItem(Game* game);
    ~RidgesShopItem() override;

    int depth_key() const override { return -1000; }
    void draw(Fw::Graphics& g) override {}
    bool update(float dt) override;
    bool on_click(ShopItemHost* control) override;
    void buy() override;
    void refresh() override;
    void attach(ShopItemHost* control) override;
    const std::wstring& title() override { return title_; }
    int price() override { return ridge_price_; }
    bool has_offer() override;
    std::shared_ptr<Fw::Image> icon() override;
    const std::wstring& description() override { return description_; }
    bool is_locked() override { return false; }
    std::string kind() override { return "ridge"; }
    bool hit_test(const PointI& p) override;
    std::shared_ptr<ShopItem> clone() const override;
    int cursor() override;
    void on_mouse_enter() override;
    void on_mouse_leave() override;

    Game* game() const { return game_; }
    Entries& entries() { return entries_; }
    RidgeShopEntry* hovered_entry() const { return hovered_; }
    int ridge_price() const { return ridge_price_; }
    // The base price of the location's ridges in "/locations/items.xml"; 0 when missing.
    int base_price() const;

    ShopButtonCtrl* buy_panel() const { return buy_.panel.get(); }
    ShopButtonCtrl* sell_panel() const { return sell_.panel.get(); }
    VDStringButton* buy_button() const { return buy_.button.get(); }
    VDStringButton* sell_button() const { return sell_.button.get(); }
    const std::shared_ptr<Ridge>& buy_target() const { return buy_.target; }
    const std::shared_ptr<Ridge>& sell_target() const { return sell_.target; }
    BuyRidgesScreen* purchase_screen() const { return purchase_screen_.get(); }
    const std::shared_ptr<screens::Screen>& sell_screen() const { return sell_screen_; }
    bool tooltip_show_pending() const { return show_pending_; }
    bool tooltip_hide_pending() const { return hide_pending_; }
    bool tooltip_shown() const { return tooltip_shown_; }
    const std::string& tooltip_plant() const { return tooltip_plant_; }
    float tooltip_timer() const { return tooltip_timer_; }

    // Script faces.
    bool have_sell_button() const override { return sell_.panel != nullptr; }
    bool sell_button_visible() const override;
    PointI sell_button_center_position() const override;

    // The plant of the entry for sale or upgrade: the sell-vegetation screen opens for it.
    void sell_action(RidgeShopEntry& entry);
    // The entry's ridge becomes the game's planting ridge.
    void buy_vegetation_action(RidgeShopEntry& entry);
    // Pays the sale agreed on when the sell screen opened, while that plant is still on
    // that ridge; false when it is not.
    bool confirm_sale(Vegetation& plant);

private:
    // One of the two panels: its button, the ridge it stands at, and what a click on the
    // button does for that ridge's entry.
    struct Side {
        void (RidgesShopItem::*action)(RidgeShopEntry& entry);
        std::shared_ptr<ShopButtonCtrl> panel;
        std::shared_ptr<VDStringButton> button;
        std::shared_ptr<Ridge> target;
    };

    void update_buy_panel();
    void update_sell_panel();
    // The side's panel, made on first use on the shop control when it has a place for
    // panels, with the picture the panel holder names at image_key and, once the layouts
    // are loaded, its button laid out at button_name under the panels' path.
    ShopButtonCtrl& panel_made(Side& side, const std::string& image_key, const std::string& button_name,
                               const std::string& label_key);
    ShopButtonCtrl& buy_panel_made();
    ShopButtonCtrl& sell_panel_made();
    // "buy_veg_img" while some kind for sale costs no more than the money, else
    // "cant_buy_veg_img".
    std::string buy_image_key() const;
    std::shared_ptr<Fw::Image> panel_image(const std::string& image_key) const;
    void refresh_buy_panel_image();
    std::string panels_path() const;
    // The entry of the ridge now, since a refresh replaces the entries.
    RidgeShopEntry* entry_of(const std::shared_ptr<Ridge>& ridge) const;
    void move_panel(ShopButtonCtrl& panel, const RidgeShopEntry& entry);
    void label_sell_button(const Vegetation& plant);
    bool farm_has_vegetations_for_sale() const;
    bool trading_open() const;
    float tooltip_delay() const;

    Game* game_;
    RidgeShopEntry* hovered_ = nullptr;
    ShopItemHost* shop_control_ = nullptr;
    std::wstring title_;
    std::wstring description_;
    int ridge_price_ = 0;
    Entries entries_;
    std::shared_ptr<Fw::Image> icon_;
    Side buy_{&RidgesShopItem::buy_vegetation_action, nullptr, nullptr, nullptr};
    Side sell_{&RidgesShopItem::sell_action, nullptr, nullptr, nullptr};
    std::unique_ptr<fw::FwPropertyHolder> panel_holder_;
    std::shared_ptr<screens::Screen> sell_screen_;
    std::shared_ptr<BuyRidgesScreen> purchase_screen_;
    // The sale as agreed when the sell screen opened.
    std::shared_ptr<Ridge> sale_ridge_;
    std::weak_ptr<Vegetation> sale_plant_;
    int sale_price_ = 0;
    int seen_money_ = 0;
    bool show_pending_ = false;
    bool hide_pending_ = false;
    bool tooltip_shown_ = false;
    std::string tooltip_plant_;
    float tooltip_timer_ = 0.0f;
};

// difficulty buy factor × (skill "buy_goods" × base) + 0.5 in double precision, truncated.
int ridge_price(const Game* game, int base);
// What the seedling shop asks for a plant of the kind: the kind's buy price with the trade
// skill and the difficulty (shop_buy_price).
int vegetation_buy_price(const Game* game, const std::string& kind);

// Plant predicates of the shop.
bool plant_sellable(const Vegetation& plant);
bool plant_upgradable(const Vegetation& plant);

}  // namespace kolta::verdane

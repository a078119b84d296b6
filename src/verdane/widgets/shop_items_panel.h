#pragma once
// The farm shop's items panel: a strip at the bottom of the screen that slides up while
// the pointer is over it and back down a while after the pointer left. It holds one
// circular button per item on offer; the button turns red when the player cannot pay and
// carries a "new" mark until the item has been seen. Hovering a button shows the item's
// card (title, price, description, buy button); the card's Buy buys, and the card stays
// while the pointer goes up from the button to it. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"
#include "verdane/farm/farm_types.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
class MacOSLikePanel;
class StaticImage;
namespace a3d {
class AnimationRender;
}
}  // namespace kolta::fw

namespace kolta::verdane {

class BlinkControl;
class Game;
class ScreenBackGroundControl;
class ShopControl;
class ShopItem;
class ShopItemButtonControl;
class StaticTextSpotPropFarm;
class VDResourceManager;
class VDStringButton;

class ShopItemInfoControl : public fw::Control {
public:
    ShopItemInfoControl(Game* game, ShopControl* shop, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~ShopItemInfoControl() override;

    void set_item(std::weak_ptr<ShopItem> item) { item_ = std::move(item); }
    std::shared_ptr<ShopItem> item() const { return item_.lock(); }
    void set_on_bought(std::function<void()> on_bought) { on_bought_ = std::move(on_bought); }
    // The purchase, when the money reaches the price; else the no-money feedback and the
    // price blinks red.
    void buy();
    void clear_shown_item() { shown_item_ = nullptr; }
    // The Buy (Upgrade) in the look of the money at hand: red when it does not pay.
    void make_buy_button(bool upgrade, bool not_enjoy);

    VDStringButton* buy_button() const { return buy_button_.get(); }
    const std::wstring& title_text() const { return title_; }
    const std::wstring& price_text() const { return price_; }
    const std::wstring& description_text() const { return description_; }
    bool buy_button_not_enjoy() const { return not_enjoy_; }
    BlinkControl& blink() { return *blink_; }
    ScreenBackGroundControl& frame() { return *frame_; }
    ScreenBackGroundControl& image_frame() { return *image_frame_; }
    fw::StaticImage& title_image() { return *title_image_; }
    fw::StaticImage& picture() { return *picture_; }
    StaticTextSpotPropFarm& title_spot() { return *title_text_; }
    StaticTextSpotPropFarm& price_spot() { return *price_text_; }
    StaticTextSpotPropFarm& desc_spot() { return *desc_text_; }

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float dt) override;
    void on_attached() override;
    void on_detached() override;

private:
    void set_texts(const std::wstring& title, const std::wstring& price, const std::wstring& description);

    ShopControl* shop_;
    Game* game_;
    std::shared_ptr<VDResourceManager> resources_;
    std::unique_ptr<ScreenBackGroundControl> frame_;
    std::unique_ptr<ScreenBackGroundControl> image_frame_;
    std::weak_ptr<ShopItem> item_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<StaticTextSpotPropFarm> price_text_;
    std::unique_ptr<StaticTextSpotPropFarm> desc_text_;
    std::unique_ptr<fw::StaticImage> picture_;
    Fw::Color price_color_;
    std::wstring title_, price_, description_;
    int min_y_ = 0;
    int height_ = 450;
    std::function<void()> on_bought_;
    std::unique_ptr<VDStringButton> buy_button_;
    std::unique_ptr<BlinkControl> blink_;
    ShopItem* shown_item_ = nullptr;
    int shown_money_ = -1;
    bool shown_upgrade_ = false;
    bool not_enjoy_ = false;
};

class InterfaceShopItemsControl : public fw::Control {
public:
    InterfaceShopItemsControl(ShopControl& shop, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~InterfaceShopItemsControl() override;

    void refill();
    void request_refill() { needs_refill_ = true; }

    fw::MacOSLikePanel& panel() { return *panel_; }
    const std::vector<std::shared_ptr<ShopItemButtonControl>>& buttons() const { return buttons_; }
    bool shown() const { return shown_; }
    bool showing() const { return showing_; }
    bool hiding() const { return hiding_; }
    float hide_timer() const { return hide_timer_; }
    float y() const { return y_; }
    int shown_y() const { return shown_y_; }
    int hidden_y() const;

    bool is_editable() const override { return true; }
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float dt) override;
    void on_draw(Fw::Graphics* g) override;

private:
    bool any_new_mark() const;
    bool on_handle(const PointI& p) const;
    void rest_down();
    void rest_up();
    void take_snapshot();

    ShopControl& shop_;
    std::shared_ptr<VDResourceManager> resources_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    bool needs_refill_ = false;
    std::shared_ptr<Fw::Image> background_;
    std::unique_ptr<fw::MacOSLikePanel> panel_;
    float speed_panel_ = 150.0f;
    float y_ = 0.0f;
    std::shared_ptr<Fw::Image> snapshot_;
    bool hiding_ = false;
    bool showing_ = false;
    bool shown_ = false;
    int y_hidding_position_ = 20;
    int shown_y_ = 0;
    float delay_befor_hidding_ = 500.0f;
    float hide_timer_ = 500.0f;
    bool pointer_inside_ = false;
    std::vector<std::shared_ptr<ShopItemButtonControl>> buttons_;
    math::Vector2<int> back_offset_;
};

class ShopItemButtonControl : public fw::Control {
public:
    ShopItemButtonControl(ShopItem* item, std::weak_ptr<ShopItem> weak, ShopControl* shop,
                          std::shared_ptr<VDResourceManager> resources = nullptr);
    ~ShopItemButtonControl() override;

    ShopItemInfoControl& info() { return *info_; }
    bool hovered() const { return hovered_; }
    bool shows_new_mark() const;
    // The "new" mark, which pulses on with every update; null once the item was seen.
    const fw::a3d::AnimationRender* new_mark() const { return new_icon_.get(); }
    bool affordable() const;
    // The card is shown and p lies on it or on the way to it: in the band of the card's
    // width between its foot and the button's top.
    bool card_holds(const PointI& p) const;
    // Which of the six pictures is drawn: 0 normal, 1 active, 3 red normal, 4 red active.
    int current_picture() const { return current_index_; }

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float dt) override;
    void on_draw(Fw::Graphics* g) override;

private:
    // The scale of the button's picture to the button (its pictures are drawn stretched).
    float picture_scale() const;
    // The button marked for drawing where its "new" mark was and is.
    void mark_new_mark();

    std::shared_ptr<ShopItemInfoControl> info_;
    std::weak_ptr<ShopItem> item_;
    std::shared_ptr<fw::a3d::AnimationRender> new_icon_;
    std::shared_ptr<Fw::Image> icon_;
    std::shared_ptr<Fw::Image> pictures_[6];
    int current_index_ = 0;
    ShopControl* shop_;
    bool hovered_ = false;
    std::shared_ptr<Fw::Font> name_font_;
    std::shared_ptr<VDResourceManager> resources_;
    PointI new_icon_position_;
    // Where the mark was last marked for drawing, in the button's coordinates (none yet
    // when empty).
    struct MarkArea {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    MarkArea mark_area_;
};

}  // namespace kolta::verdane

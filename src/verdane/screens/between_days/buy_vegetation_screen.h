#pragma once
// The seedling shop: a window over the farm shop that lists the kinds of plant the current
// farm offers, shows the price, name, description, picture and products of the selected
// kind, and plants the bought kind on the ridge the player chose in the shop. It grows out
// of the point where the plant will stand and shrinks back into it when it closes, and
// leaves the game's planting ridge cleared whether the player buys or cancels. While it is
// up the town's quests are looked at every frame. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/point2.h"
#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class PropertyControlHolder;
class ScrollablePanel;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class BlinkControl;
class Game;
class ImageSpotProp;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;
class Vegetation;

inline constexpr const char* kBuyVegetationScreenName = "vegetaion_buy_screen";
inline constexpr const char* kBuyVegetationLayout = "root/vegetaion_buy_screen";

class BuyVegetationScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.25f;

    // start: the window point the window grows from and shrinks back into.
    BuyVegetationScreen(std::shared_ptr<ScreenHost> host, Game& game, math::Point2<int> start);
    ~BuyVegetationScreen() override;

    // A second click on the selected entry buys it (unless a tutorial runs on this screen);
    // any other entry becomes the selected one.
    void on_select(int index);
    // The purchase: refused (feedback, blinking price, the window stays) when the money is
    // below the price; refused and closed, before any charge, when no ridge waits.
    void on_buy();
    // Closes without buying, unless the tutorial's dialog is on show here.
    void on_cancel();
    // The buy button's look follows the money: its not-enough-money look below the price.
    void update_buy_button();
    // The details of the selected entry, and the entries' looks, after a change of selection.
    void update_selection();

    void on_focus() override;
    void on_calculate() override;
    void on_escape() override { on_cancel(); }
    fw::ScreenEffect* make_open_effect() override;
    fw::ScreenEffect* make_close_effect() override;

    // The price of the entry's kind (trade skill and difficulty applied); 0 for no entry.
    int price(int index) const;
    int selected() const { return selected_; }
    int shown() const { return shown_; }
    int entry_count() const { return static_cast<int>(plants_.size()); }
    const std::string& kind(int index) const;
    bool no_money_look() const { return no_money_look_; }
    bool closing() const { return closing_; }
    ScreenBackGroundControl& frame() { return *background_; }
    VDStringButton& buy_button() { return *buy_button_; }
    VDStringButton& cancel_button() { return *cancel_button_; }
    VDStringButton* entry_button(int index) const;
    // The entries scroll in this panel.
    fw::ScrollablePanel& entries_panel() const { return *panel_; }
    // The layout node the entry's current look came from.
    std::string entry_look(int index) const;
    StaticTextSpotPropFarm& price_text() { return *price_text_; }
    StaticTextSpotPropFarm& name_text() { return *name_text_; }
    StaticTextSpotPropFarm& description_text() { return *description_text_; }
    const BlinkControl& blink() const { return *blink_; }
    std::size_t product_slots() const { return product_images_.size(); }

private:
    struct Entry {
        std::string kind;
        std::shared_ptr<Vegetation> plant;
        std::unique_ptr<VDStringButton> button;
        std::string look;
    };

    void make_entry_button(int index, const std::string& look, const std::string& text_look, int y);
    void make_buy_button(bool no_money);
    bool tutorial_dialog_here() const;
    void close_once();

    std::shared_ptr<ScreenHost> host_;
    Game& game_;
    BorrowedFlyingTexts flying_texts_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<fw::StaticImage> back_image_;
    std::unique_ptr<fw::StaticImage> plant_image_;
    std::unique_ptr<fw::StaticImage> foreground_image_;
    std::unique_ptr<StaticTextSpotPropFarm> header_text_;
    std::unique_ptr<StaticTextSpotPropFarm> price_text_;
    std::unique_ptr<StaticTextSpotPropFarm> description_text_;
    std::unique_ptr<StaticTextSpotPropFarm> name_text_;
    std::unique_ptr<VDStringButton> buy_button_;
    std::unique_ptr<VDStringButton> cancel_button_;
    std::unique_ptr<fw::ScrollablePanel> panel_;
    std::unique_ptr<fw::PropertyControlHolder> panel_holder_;
    std::unique_ptr<fw::Control> entries_;
    std::map<int, Entry> plants_;
    std::vector<std::unique_ptr<ImageSpotProp>> product_images_;
    int selected_ = -1;
    int shown_ = -1;
    FromPointPushScreenEffect effect_;
    std::unique_ptr<BlinkControl> blink_;
    Fw::Color price_color_;
    bool no_money_look_ = false;
    bool closing_ = false;
};

}  // namespace kolta::verdane

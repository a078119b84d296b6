#pragma once
// The bouquet shop of a location: the farm's bouquet orders, the product storage laid out
// as numbered cells holding every stored product and bug item, the controls that drag
// items from the cells into the orders and sell them, and now and then a timed bouquet
// with a countdown (at most one a day, offered on the first visit of that day). A served
// order sells at once with a swell-and-fade effect and a new order takes its place. The
// town pushes the screen; its exit button or Escape pops it. Scripts reach it as
// "g_bouquets_screen" while it lives. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "verdane/hud/flying_text_control.h"
#include "verdane/scripting/script_faces.h"
#include "verdane/screens/base/vd_basic_screen.h"
#include "verdane/widgets/bouquet_controls.h"

namespace kolta::fw {
class Control;
class ControlPropertyHolder;
class FwPropertyHolder;
class StaticImage;
}  // namespace kolta::fw
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class AnimationRenderControl;
class AutoBouquetLevelControl;
class BouquetItemInfoControl;
class BouquetItems;
class ChangeCapacityCountControl;
class ControllerManager;
class Farm;
class Game;
class GameQuestPanelControl;
class InfoFreeBouquetsControl;
class MoneyHolderControl;
class QuestScreen;
class ScreenHost;
class TimedBouquet;
class VDStringButton;
class VDUniversalSpotButton;

inline constexpr const char* kBouquetsScreenName = "bouquets_screen";
// Under the storage cells.
inline constexpr const char* kBouquetsBackground = "data/game/bouquets/a3d/shop_bg.a3d";
// The tent over the shop until the game has the mark; the perk for more bouquets shows
// the wider tent once and gives the mark.
inline constexpr const char* kTent = "data/bouquets_shop/tent_a3d/tent_1_1.a3d";
inline constexpr const char* kTentWider = "data/bouquets_shop/tent_a3d/tent_1_2.a3d";
inline constexpr const char* kTentShownMark = "was_tent_animation";

// The settings of the timed bouquet, at "root/bouquets_screen/<location>/timed_bouquet".
struct TimedBouquetSettings {
    int min_size = 5;
    int max_size = 7;
    int min_products_in_busket = 5;
    float min_time_for_one = 1.0f;
    float max_time_for_one = 3.0f;
    float probability = 1.0f;
};

// A control over the window that updates and draws the sell effects.
class ControllerManagerControl : public fw::Control {
public:
    ControllerManagerControl();
    ~ControllerManagerControl() override;
    void on_update(float dt) override;
    void on_draw(Fw::Graphics* g) override;
    ControllerManager& controllers() { return *manager_; }

private:
    std::unique_ptr<ControllerManager> manager_;
};

class BouquetsScreen : public VDBasicScreen, public BouquetsBoard, public BouquetsScreenScript {
public:
    using Cells = std::map<int, std::shared_ptr<BouquetItems>>;

    BouquetsScreen(std::shared_ptr<ScreenHost> host, Farm& farm);
    ~BouquetsScreen() override;

    void on_focus() override;
    void on_unfocus() override;
    void on_calculate() override;
    void on_escape() override { close(true); }
    void draw(Fw::Graphics* g) override;

    Farm& farm() { return farm_; }
    const Cells& item_cells() const { return item_cells_; }
    // Lays the storage cells out again from the farm's inventory.
    void fill_item_cells();
    // Makes the timed bouquet now (when the draw allows it and products are stored).
    void try_timed_bouquet();
    const std::shared_ptr<TimedBouquet>& current_timed_bouquet() const { return timed_bouquet_; }
    const TimedBouquetSettings& timed_settings() const { return timed_; }
    // Snapshots the bouquet for the effect, then sells it.
    void sell_with_effect(Bouquet& bouquet, bool refill);
    // Puts the controls back into their drawing order.
    void restack();
    void open_quest_screen();

    // The board as the drag, sell and information controls see it.
    std::vector<Bouquet*> bouquets() const override;
    std::map<int, BouquetItems*> cells() const override;
    bool has_sellable() const override;
    void refresh_items() override { fill_item_cells(); }

    // What scripts see.
    int items_count() const override;
    DragBouquetItemControlScript& drag_bouquet_item_control() override { return *drag_control_; }
    const BouquetItem* bi_by_index(int index) const override;
    SellBouquetItemControlScript& sell_one_bouquet_item_control() override { return *sell_one_control_; }
    // Null for a cell number that does not exist; never adds one.
    BouquetItemsScript* bouquets_items_by_index(int index) override;
    int bouquets_items_count() const override { return static_cast<int>(item_cells_.size()); }
    Bouquet* timed_bouquet() override;
    SellBouquetItemControlScript& sell_all_bouquet_item_control() override { return *sell_all_control_; }
    void set_normal_drag_state() override;

    VDStringButton& exit_button() { return *exit_button_; }
    DragBouquetItemControl& drag_control() { return *drag_control_; }
    ChangeCapacityCountControl& product_count() { return *product_count_; }
    ControllerManagerControl& effects() { return *effects_; }
    InfoFreeBouquetsControl* free_bouquets_info() { return free_bouquets_info_.get(); }
    const std::shared_ptr<QuestScreen>& quest_screen() const { return quest_screen_; }
    const std::wstring& count_text() const { return count_text_; }
    fw::a3d::AnimationRender* background_render() const { return background_render_.get(); }
    AnimationRenderControl* tent() const { return tent_.get(); }
    GameQuestPanelControl* quest_panel() const { return quest_panel_.get(); }
    fw::Control* quest_panel_holder() const { return quest_panel_holder_.get(); }
    BouquetItemInfoControl& info_control() { return *info_control_; }

private:
    void update_count();
    void add_bouquet_controls();
    void make_tent();
    // The quest notice in its holder's middle; the item information hides under it.
    void update_quest_panel();

    std::shared_ptr<ScreenHost> host_;
    Farm& farm_;
    Game* game_;
    std::unique_ptr<ControllerManagerControl> effects_;
    std::unique_ptr<fw::StaticImage> corner_image_;
    Cells item_cells_;
    std::unique_ptr<VDStringButton> exit_button_;
    std::unique_ptr<BouquetItemInfoControl> info_control_;
    std::unique_ptr<AutoBouquetLevelControl> auto_bouquet_level_;
    std::unique_ptr<DragBouquetItemControl> drag_control_;
    std::unique_ptr<SellOneBouquetItemControl> sell_one_control_;
    std::unique_ptr<SellAllBouquetItemControl> sell_all_control_;
    TimedBouquetSettings timed_;
    std::shared_ptr<TimedBouquet> timed_bouquet_;
    std::unique_ptr<MoneyHolderControl> money_holder_;
    std::unique_ptr<VDUniversalSpotButton> quest_button_;
    std::shared_ptr<QuestScreen> quest_screen_;
    std::unique_ptr<ChangeCapacityCountControl> product_count_;
    std::unique_ptr<InfoFreeBouquetsControl> free_bouquets_info_;
    std::wstring count_text_;
    bool published_ = false;
    std::shared_ptr<fw::a3d::AnimationRender> background_render_;
    // The game's flying texts while the shop shows them; the game may go first.
    BorrowedFlyingTexts flying_texts_;
    std::unique_ptr<AnimationRenderControl> tent_;
    std::unique_ptr<fw::ControlPropertyHolder> tent_holder_;
    std::unique_ptr<fw::Control> quest_panel_holder_;
    std::unique_ptr<GameQuestPanelControl> quest_panel_;
};

// The town sends the player here after a day with something to sell; the game's start-up
// registers it.
void register_bouquets_screen();

}  // namespace kolta::verdane

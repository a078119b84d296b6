#pragma once
// The farm shop between two farm days: the shop control over the current farm, a button
// back to the town and one that starts the next day. The farm's ridges, decorations and
// plants keep their shop-time update while the screen is up; a ridge chosen for planting
// opens the seedling shop over it; an idle player who bought a first plant is reminded by
// a tutorial to start the day. Starting the day may first ask about low water or a short
// storage; it closes the shop and calls the opener's callback. Scripts reach the screen
// through the Lua global "g_shop_screen_farm". Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/base/vd_basic_screen.h"
#include "verdane/scripting/script_faces.h"

namespace kolta::verdane {

class AmbientAudioPlayer;
class BuyVegetationScreen;
class FlyingTextControl;
class Game;
class GameMenuScreen;
class ScreenHost;
class ShopControl;
class SimpleTown;
class VDStringButton;

inline constexpr const char* kShopScreenFarmName = "shop_screen_farm";
inline constexpr const char* kShopScreenFarmLayout = "root/shop_screen_farm";
inline constexpr const char* kShopMusicList = "data/music/global_map_town_shop_list.txt";

class ShopScreenFarm : public VDBasicScreen, public ShopScreenFarmScript {
public:
    using StartDayCallback = std::function<void()>;
    static constexpr float kStartDayHintPeriod = 10.0f;
    static constexpr float kButtonFadeTime = 0.2f;
    // The item-statistics panel's look in the shop.
    static constexpr int kStatPanelMode = 1;
    // What the last start-day warning was about.
    enum WarningKind { no_warning = 0, water_warning = 1, storage_warning = 2 };

    // Takes every pointer event; a left click anywhere restarts the idle hint. It never
    // reports an event as handled, so the click still reaches the control under it.
    class InputHandler : public fw::Control {
    public:
        InputHandler(fw::Control& parent, ShopScreenFarm& screen);
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;

    private:
        ShopScreenFarm& screen_;
    };

    // An empty callback makes the day start only complete its tutorial: the shop stays.
    ShopScreenFarm(std::shared_ptr<ScreenHost> host, StartDayCallback start_day_callback);
    ~ShopScreenFarm() override;

    // The player leaves for the town (the to-town button, Escape).
    void go_to_town();
    // The start-day button: the start-day actions, then a warning or the day start.
    void on_start_day_clicked();
    // The warning's answer, kept for on_focus; true for yes.
    bool on_warning_answer(MessageScreen::ButtonType answer);
    void start_day();
    // A left click: the idle hint counts its period again (unless it was switched off).
    void restart_hint();

    bool left_to_town() const { return left_to_town_; }
    int warning_kind() const { return warning_kind_; }
    bool warning_answer_yes() const { return warning_answer_yes_; }
    float start_day_hint_timer() const { return start_day_hint_timer_; }
    // Null until the shop's resources are ready, and after deactivation.
    ShopControl* shop() const { return shop_control_.get(); }
    VDStringButton* to_town_button() const { return to_town_button_.get(); }
    VDStringButton* start_day_button() const { return start_day_button_.get(); }
    const std::shared_ptr<MessageScreen>& message_screen() const { return message_screen_; }
    const std::shared_ptr<BuyVegetationScreen>& buy_vegetation_screen() const { return buy_vegetation_screen_; }
    const std::shared_ptr<GameMenuScreen>& game_menu_screen() const { return game_menu_screen_; }
    AmbientAudioPlayer* ambient() const { return ambient_player_.get(); }

    // ShopScreenFarmScript: the shop control, or an empty stand-in before it exists.
    const ShopControlScript& shop_control() const override;

    // Hooks of the screen stack.
    void on_resources_ready() override;
    void on_activate() override;
    void on_deactivate() override;
    void on_focus() override;
    void on_unfocus() override;
    void on_calculate() override;
    void on_escape() override;

protected:
    // The shop control's start-day rules; without a shop control the day may start and
    // no action runs.
    virtual bool can_start_day();
    virtual void run_start_day_actions();

private:
    // The game's town of the current location; null without a game.
    SimpleTown* town() const;
    bool bouquets_requested() const;
    bool idle_gate_open() const;
    void update_farm_objects(float dt);
    void show_buttons(bool shown);
    // The shop control and the two buttons, built anew.
    void build_controls();

    std::shared_ptr<ScreenHost> host_;
    Game* game_ = nullptr;
    // The game's flying texts while the shop shows them; the game may be gone before the
    // shop at shut-down, so the shop never asks it for them again.
    BorrowedFlyingTexts flying_texts_;
    std::unique_ptr<ShopControl> shop_control_;
    bool resources_ready_ = false;
    std::unique_ptr<VDStringButton> to_town_button_;
    std::unique_ptr<VDStringButton> start_day_button_;
    float dt_ = 0.0f;
    bool left_to_town_ = false;
    bool refresh_items_pending_ = false;
    StartDayCallback start_day_callback_;
    float start_day_hint_period_ = kStartDayHintPeriod;
    float start_day_hint_timer_ = kStartDayHintPeriod;
    std::unique_ptr<InputHandler> input_handler_;
    std::shared_ptr<GameMenuScreen> game_menu_screen_;
    std::shared_ptr<MessageScreen> message_screen_;
    std::shared_ptr<BuyVegetationScreen> buy_vegetation_screen_;
    std::shared_ptr<VDBasicScreen> buy_water_screen_;
    bool warning_answer_yes_ = false;
    int warning_kind_ = no_warning;
    std::unique_ptr<AmbientAudioPlayer> ambient_player_;
};

// The town opens this shop between the farm days and asks it whether the player left for
// the town; the game's start-up registers it.
void register_shop_screen_farm();

}  // namespace kolta::verdane

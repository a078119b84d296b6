#pragma once
// The stat panel of the farm game: made once per running game and shared by the screens
// that show it (the screen adds it as a child of one of its controls and sets the mode).
// It carries the experience bars, the money panel, the day counter, the day timer, the
// trophy row and the two corner button panels, keeps the game's flying texts above them,
// fades out while an unrelated screen covers it, and with the cheat flag answers a few
// cheat keys. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/hud/levels_exp_control.h"
#include "verdane/hud/stat_panels.h"
#include "verdane/hud/trophy_panel_control.h"

namespace kolta::fw {
class TextSpotProp;
}
namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class FlyingTextControl;
class Game;
class LeftButtonsControl;
class RightButtonsControl;

class ItemStatControl : public fw::Control {
public:
    // The screens that open over the farm (and a person's talk) and leave the panel visible.
    static bool keeps_panel_visible(const std::string& screen_name);

    explicit ItemStatControl(Game* game);
    ~ItemStatControl() override;

    // 0 town, 1 farm shop, 2 farm day. Also moves the flying texts back on top.
    void set_mode(int mode);
    int mode() const { return mode_; }
    Game* game() const { return game_; }

    // Set by the menu button; the screen showing the panel clears it and opens the menu.
    void request_menu() { menu_requested_ = true; }
    bool menu_requested() const { return menu_requested_; }
    void clear_menu_request() { menu_requested_ = false; }

    // Opens a new quest screen over the current one and keeps it (the last one only).
    void show_quest_screen();
    const std::shared_ptr<screens::Screen>& quest_screen() const { return quest_screen_; }

    void blink_money() { money_holder_.blink(); }
    void set_day_length(float seconds) { time_control_.set_day_length(seconds); }
    void set_day_time_left(float seconds) { time_control_.set_time_left(seconds); }
    math::Point2<int> prize_target() const { return {0, 0}; }
    // The last update's decision; the fade may still be running toward it.
    bool shown() const { return shown_; }

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    LevelsExpControl& levels_exp() { return levels_exp_; }
    TimeControl& time_control() { return time_control_; }
    MoneyHolderControl& money_holder() { return money_holder_; }
    DaysHolderControl& days_holder() { return days_holder_; }
    TrophyPanelControl& trophy_panel() { return trophy_panel_; }
    LeftButtonsControl& left_buttons() { return *left_buttons_; }
    RightButtonsControl& right_buttons() { return *right_buttons_; }

protected:
    // The name of the top screen of the application's screens; empty without one.
    virtual std::string top_screen_name() const;
    // The screen that holds the panel is the top screen.
    virtual bool on_top_screen() const { return is_screen_on_top(); }
    virtual bool cheats_enabled() const;
    // Drops the textures of every picture; they are made again when next drawn.
    virtual void release_all_textures();
    // Hands the text to an attached debugger.
    virtual void debugger_output(const std::string& text);

private:
    void cheat_key(int key);

    Game* game_;
    std::shared_ptr<FlyingTextControl> flying_texts_;
    int mode_ = 0;
    bool shown_ = true;
    std::unique_ptr<fw::TextSpotProp> farm_quality_text_;
    bool menu_requested_ = false;
    std::shared_ptr<screens::Screen> quest_screen_;
    std::unique_ptr<LeftButtonsControl> left_buttons_;
    std::unique_ptr<RightButtonsControl> right_buttons_;
    LevelsExpControl levels_exp_;
    TimeControl time_control_;
    MoneyHolderControl money_holder_;
    DaysHolderControl days_holder_;
    TrophyPanelControl trophy_panel_;
};

}  // namespace kolta::verdane

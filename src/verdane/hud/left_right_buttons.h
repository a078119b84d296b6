#pragma once
// The buttons in the two lower corners of the stat panel. The left corner carries the
// menu button and the quest button, which glows while the quest list has news. The right
// corner offers, in the farm shop (mode 1), the water purchase and the selling of
// products, and during the farm day (mode 2) the companion's fire, which burns every bug
// on the field, and the gather magic, which collects what lies ready on the farm; both
// day buttons charge over time (the charges live in the game, so they survive the
// panel). The panel that carries the corners decides their visibility and answers their
// requests through a CornerHost. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class StaticImage;
}
namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class Game;
class VDA3DButtonSpot;
class VDProgressA3DButtonSpot;
class VDUniversalSpotButton;

// What a corner asks of the panel that carries it. An empty mode reads as 0; an empty
// request opens the screen itself.
struct CornerHost {
    std::function<int()> mode;
    std::function<void()> request_menu;
    std::function<void()> show_quest_screen;
};

class LeftButtonsControl : public fw::Control {
public:
    static constexpr int select_cursor = 3;

    // At the panel's path + "/left_buttons_control", attached to the panel.
    LeftButtonsControl(fw::Control& panel, const std::string& panel_path, Game* game, CornerHost host = {});
    ~LeftButtonsControl() override;

    bool is_editable() const override { return true; }
    // Cursor moves only.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    // Over a button the cursor becomes "select" and the move is processed.
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;

    void on_menu_click();
    void on_quest_click();

    VDUniversalSpotButton& menu_button() { return *menu_button_; }
    VDUniversalSpotButton& quest_button() { return *quest_button_; }
    const VDA3DButtonSpot& quest_highlight() const { return *quest_highlight_; }

protected:
    virtual void set_cursor(int kind);

private:
    Game* game_;
    CornerHost host_;
    std::unique_ptr<fw::StaticImage> corner_;
    std::unique_ptr<VDUniversalSpotButton> menu_button_;
    std::unique_ptr<VDUniversalSpotButton> quest_button_;
    std::shared_ptr<VDA3DButtonSpot> quest_highlight_;
    std::shared_ptr<Fw::Image> corner_picture_;
};

class RightButtonsControl : public fw::Control {
public:
    // At the panel's path + "/right_buttons_control", attached to the panel.
    RightButtonsControl(fw::Control& panel, const std::string& panel_path, Game* game, CornerHost host = {});
    ~RightButtonsControl() override;

    bool is_editable() const override { return true; }
    void on_update(float seconds) override;

    // Read by the panel: the corner has something to offer in the current mode.
    bool wants_visible() const { return wants_visible_; }

    void on_buy_water_click();
    void on_sell_click();
    // Only with a full charge and a companion that is not hungry.
    void on_fire_click();
    // Only with a full charge; a press that gathers nothing keeps the charge.
    void on_gather_click();

    VDUniversalSpotButton& buy_water_button() { return *buy_water_button_; }
    VDUniversalSpotButton& sell_button() { return *sell_button_; }
    VDUniversalSpotButton& fire_button() { return *fire_button_; }
    VDUniversalSpotButton& gather_button() { return *gather_button_; }
    const VDProgressA3DButtonSpot& fire_progress() const { return *fire_progress_; }
    const VDProgressA3DButtonSpot& gather_progress() const { return *gather_progress_; }
    const VDA3DButtonSpot& buy_water_highlight() const { return *buy_water_highlight_; }
    const VDA3DButtonSpot& sell_highlight() const { return *sell_highlight_; }
    const std::shared_ptr<screens::Screen>& buy_water_screen() const { return buy_water_screen_; }

protected:
    // The user's switches of the two day buttons.
    virtual bool fire_enabled() const;
    virtual bool gather_magic_enabled() const;

private:
    void update_highlights();
    void update_buttons();
    void charge(VDUniversalSpotButton& button, VDProgressA3DButtonSpot& progress, float dt, bool fire);
    bool gather_plants();
    bool gather_prizes();
    bool gather_field_items();

    Game* game_;
    CornerHost host_;
    std::unique_ptr<fw::StaticImage> corner_;
    std::unique_ptr<VDUniversalSpotButton> buy_water_button_;
    std::unique_ptr<VDUniversalSpotButton> sell_button_;
    std::unique_ptr<VDUniversalSpotButton> fire_button_;
    std::unique_ptr<VDUniversalSpotButton> gather_button_;
    std::shared_ptr<screens::Screen> buy_water_screen_;
    std::shared_ptr<VDProgressA3DButtonSpot> fire_progress_;
    std::shared_ptr<VDProgressA3DButtonSpot> gather_progress_;
    std::shared_ptr<VDA3DButtonSpot> buy_water_highlight_;
    std::shared_ptr<VDA3DButtonSpot> sell_highlight_;
    bool wants_visible_ = true;
    std::shared_ptr<Fw::Image> corner_picture_;
};

}  // namespace kolta::verdane

#pragma once
// The farm's hint-and-skip corner of the hidden-object mini game: over the engine's panel,
// a hint button whose charge spot shows the hint object's energy, and a skip button whose
// charge spot fills with the current scene's skip timer ("skip_time"; none never fills).
// The skip button shows only on scenes that offer it. A hint asked for before the charge
// is full shows "root/hints/@cant_hint_low_battery" instead and costs nothing; a full
// skip runs the scene's "on_skip" actions, empties the timer, marks the game skipped and
// posts "hog_engine_<name>&action=skip". With the application configuration's
// "debug/@mini_game_fast_skip", or for a mini game the profile records as completed, the
// skip is full at once.
// Layout at "root/gui/interface/hint/button/vd_hint_button" and ".../vd_skip_button"
// (common properties). Main thread only.
#include <memory>
#include <string>

#include "fw_game/lw_engine/game_objects/interface_control.h"
#include "fw_game/lw_engine/game_objects/tasks_control.h"
#include "fw_game/lw_engine/variants/quillmere3_hint_control.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class HiddenMiniGameGame;
class HiddenMiniGameHintGameObject;
class HiddenMiniGameScene;
class HiddenMiniGameTaskGameObject;
class BlinkControl;
class VDProgressA3DButtonSpot;
class VDUniversalSpotButton;

class HiddenMiniGameHintGameObjectControl : public fw_game::lw_engine::Quillmere3HintGameObjectControl {
public:
    static constexpr const char* hint_button_path = "root/gui/interface/hint/button/vd_hint_button";
    static constexpr const char* skip_button_path = "root/gui/interface/hint/button/vd_skip_button";

    explicit HiddenMiniGameHintGameObjectControl(HiddenMiniGameHintGameObject& owner);
    ~HiddenMiniGameHintGameObjectControl() override;

    void on_update(float seconds) override;
    void on_hint_click();
    void on_skip_click();

    VDUniversalSpotButton& vd_hint_button() { return *hint_; }
    VDUniversalSpotButton& vd_skip_button() { return *skip_; }
    VDProgressA3DButtonSpot& hint_charge() { return *hint_charge_; }
    VDProgressA3DButtonSpot& skip_charge() { return *skip_charge_; }

private:
    HiddenMiniGameGame* game() const;
    HiddenMiniGameScene* scene() const;
    bool skip_full_at_once() const;

    std::unique_ptr<VDUniversalSpotButton> hint_;
    std::unique_ptr<VDUniversalSpotButton> skip_;
    std::shared_ptr<VDProgressA3DButtonSpot> hint_charge_;
    std::shared_ptr<VDProgressA3DButtonSpot> skip_charge_;
};

// The farm's interface panel of the hidden-object mini game: the engine's panel with the
// menu button at "root/gui/interface/menu" and, once it has a game, an inventory button at
// "root/gui/interface/inventory_button" (common properties) that fades in and out in 0.2 s.
// The inventory button has no click of its own; it shows while the game's inventory panel
// is closed or closing and hides while it opens or is open, and hides when the game has no
// inventory or its panel is not on screen.
class HiddenMiniGameInterfaceControl : public fw_game::lw_engine::InterfaceControl {
public:
    static constexpr const char* menu_button_path = "root/gui/interface/menu";
    static constexpr const char* inventory_button_path = "root/gui/interface/inventory_button";

    HiddenMiniGameInterfaceControl();
    ~HiddenMiniGameInterfaceControl() override;

    void on_update(float seconds) override;
    void build() override;
    std::shared_ptr<fw::BasicButton> create_menu_button() override;

    const std::shared_ptr<VDUniversalSpotButton>& inventory_button() const { return inventory_button_; }

private:
    std::shared_ptr<VDUniversalSpotButton> inventory_button_;
};

// The current-task panel: the last task of the list that is not completed yet, its text
// "root/tasks/@<task>" centred over the panel's background; a new task blinks between
// "color" (black) and "color_blink" (red) as "root/common/blinking_task_panel" says. An
// empty list shows no text; a list whose tasks are all completed keeps the last text.
class HiddenMiniGameTasksControl : public fw_game::lw_engine::TasksControl {
public:
    explicit HiddenMiniGameTasksControl(HiddenMiniGameTaskGameObject& owner);
    ~HiddenMiniGameTasksControl() override;

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    const std::string& current_task() const { return current_task_; }
    const std::wstring& text() const { return text_; }
    BlinkControl& blink() { return *blink_; }
    // The colour the text is drawn in now.
    Fw::Color text_color() const;

    Fw::Color color_blink{255, 0, 0, 255};

private:
    std::unique_ptr<BlinkControl> blink_;
    std::unique_ptr<fw::FwPropertyHolder> settings_;
    std::string current_task_;
    std::wstring text_;
};

}  // namespace kolta::verdane

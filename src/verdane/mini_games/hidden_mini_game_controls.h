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
#include <vector>

#include "fw_game/lw_engine/actions/necessary_objects_by_contour_control.h"
#include "fw_game/lw_engine/game_objects/interface_control.h"
#include "fw_game/lw_engine/game_objects/tasks_control.h"
#include "fw_game/lw_engine/variants/quillmere3_hint_control.h"

namespace kolta::fw {
class FwPropertyHolder;
class MacOSLikePanel;
}  // namespace kolta::fw

namespace kolta::fw_game {
class GameResources;
}

namespace kolta::verdane {

class HiddenMiniGameGame;
class HiddenMiniGameHintGameObject;
class HiddenMiniGameNecessaryObjectsByContourSceneObject;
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

// The farm's panel of things to find by their contour: the engine's contour pictures in a
// dock-like panel ("root/gui/necessary_objects_by_contour/mac_os_like_panel", common
// properties, with "back_image_offset_y" for the background's height), one slot per
// thing, each over the slot backing "interface/by_contour_slot_back" and scaled to the
// slot by its longer side. A click on a slot asks the hint to point at that thing. The
// background is "interface/inventory" (the first update looks for it), else
// "interface/contours_back". Main thread only.
class HiddenMiniGameNecessaryObjectsByContourControl : public fw_game::lw_engine::NecessaryObjectsByContourControl {
public:
    static constexpr const char* panel_path = "root/gui/necessary_objects_by_contour/mac_os_like_panel";

    explicit HiddenMiniGameNecessaryObjectsByContourControl(HiddenMiniGameNecessaryObjectsByContourSceneObject& owner);
    ~HiddenMiniGameNecessaryObjectsByContourControl() override;

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

    fw::MacOSLikePanel& panel() { return *panel_; }
    size_t slots_count() const { return slots_.size(); }
    // Slot i's rectangle in this control's coordinates as the panel lays it out; false
    // for a slot not made yet.
    bool slot_rect(size_t index, float& x, float& y, float& width, float& height) const;
    int back_image_offset_y() const { return back_image_offset_y_; }
    const std::shared_ptr<Fw::Image>& background_image() const { return background_; }
    // Contour pictures drawn by the last on_draw.
    int drawn_contours() const { return drawn_; }

private:
    fw_game::GameResources* resources() const;

    fw_game::lw_engine::OwnerLink<fw_game::lw_engine::NecessaryObjectsByContourSceneObject> task_;
    std::shared_ptr<fw::MacOSLikePanel> panel_;
    std::unique_ptr<fw::FwPropertyHolder> panel_settings_;
    int back_image_offset_y_ = 0;
    std::shared_ptr<Fw::Image> slot_back_;
    std::shared_ptr<Fw::Image> background_;
    std::vector<std::shared_ptr<fw::Control>> slots_;
    size_t slots_built_for_ = 0;
    int drawn_ = 0;
};

}  // namespace kolta::verdane

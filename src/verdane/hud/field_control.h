#pragma once
// The controls of the game screen that the farm builds and feeds: the field and the
// weather and clock display (the stat panel is in item_stat_control.h). Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/timer.h"
#include "verdane/farm/farm_types.h"
#include "verdane/widgets/whether_time_control.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class Farm;
class GameFeedback;
class GameQuestPanelControl;
class HintLayer;
class NightControl;
class Vegetation;
class VisualObject;

// The farm field on the game screen: draws the farm's background and every drawable farm
// object in depth order, hands cursor moves and presses to the farm (which alone decides
// what a press does), keeps the cursor in step with what lies under it and carries the
// hint layer. It accepts every cursor and key event but reports none as processed, so the
// controls behind it still see them.
class FieldControl : public fw::Control {
public:
    // The field's debug overlays, switched by the cheat keys.
    enum Overlay { obstacles_overlay, walk_grid_overlay, paths_overlay, bug_info_overlay, overlay_count };

    FieldControl(fw::Control* parent, Farm* farm, Timer::Counter counter = nullptr);
    ~FieldControl() override;

    // The farm's per-frame call.
    virtual void update(float dt);
    // Fills the list with the farm's drawable objects in collection order; `by_the_day`, where
    // given, flags (1) each that the running day's own update moves: the bugs, the boss bug,
    // the storages and the well.
    void collect_visual_objects(std::vector<VisualObject*>& objects, std::vector<char>* by_the_day = nullptr);
    // Sorts by cached depth key, ascending; equal keys keep their order.
    static void sort_visual_objects(std::vector<VisualObject*>& objects);
    // Brings the plant's water progress back (after a load).
    virtual void show_water_progress(Vegetation& plant);
    // The overlay follows the field: it becomes the field's child, drawn over it.
    virtual void add_child(NightControl* child);
    using fw::Control::add_child;

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;

    HintLayer& hint_layer() { return *hint_layer_; }
    GameQuestPanelControl* quest_panel() const { return quest_panel_.get(); }
    int cursor() const { return cursor_kind_; }
    const PointI& cursor_position() const { return cursor_position_; }
    bool overlay(Overlay which) const { return overlays_[which]; }
    const std::vector<VisualObject*>& visual_objects() const { return objects_; }
    NightControl* night_control() const { return night_; }

protected:
    Farm* farm() const { return farm_; }
    // The field's screen is on top and no tutorial balloon holds the game.
    virtual bool active() const;
    virtual bool cheats_enabled() const;
    // The application's cursor manager: its kind, and a new kind for it.
    virtual int current_cursor() const;
    virtual void set_cursor(int kind);

private:
    void key_pressed(int key);
    void draw_overlays(Fw::Graphics& g);

    Farm* farm_;
    std::shared_ptr<fw::a3d::AnimationRender> background_animation_;
    std::shared_ptr<Fw::Image> background_image_;
    int cursor_kind_ = 0;
    std::vector<VisualObject*> objects_;
    std::vector<char> moved_by_the_day_;
    std::unique_ptr<HintLayer> hint_layer_;
    bool overlays_[overlay_count] = {false, false, false, false};
    PointI cursor_position_;
    std::unique_ptr<GameQuestPanelControl> quest_panel_;
    std::shared_ptr<Fw::Font> debug_font_;
    NightControl* night_ = nullptr;
    GameFeedback* registered_with_ = nullptr;
};

}  // namespace kolta::verdane

#pragma once
// The Quillmere 3 hint object and its corner of the interface: the hint button, or the
// skip button while the player is inside a skippable block, each replaced while it
// charges by an indicator whose animation shows the charge and whose tooltip counts the
// time left down. A press asks for a hint or skips the current block; after a press the
// indicator drains from full in half a second. The panel holds its hint object through a
// link that the object cuts when detached. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "fw_game/lw_engine/game/owner_link.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "kolta/fw/gui/controls/animated_buttons.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class Animation3dLoader;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::fw_game {
class AlphaImageRenderableController;
class GameResources;
class ImageRenderable;
namespace logic {
class ActionDispatcher;
}
}  // namespace kolta::fw_game

namespace kolta::fw_game::lw_engine {

class Quillmere3HintRenderable;

class Quillmere3HintGameObject : public HintGameObject {
public:
    Quillmere3HintGameObject();
    ~Quillmere3HintGameObject() override;

    // u32 0, then the hint object's block.
    void save(io::OStream& s) const override;
    // Any version value.
    void load(io::IStream& s) override;
    // Cuts the panel's link first.
    void deactivate() override;

    std::shared_ptr<fw::Control> create_control() override;
    // Stars that fly from "hint_start_pos" of the indicator's layout ((980, 713) unless
    // configured) to the object's hint point.
    std::shared_ptr<BaseHintRenderable> create_scene_object_hint_renderable(
        const std::shared_ptr<RenderableSceneObject>& object) override;
    // A star to the centre of the item's inventory slot, following the slot while the
    // panel moves, with its mark at half size; (0, 0) when the inventory lacks the item.
    std::shared_ptr<BaseHintRenderable> create_inventory_item_hint_renderable(
        const std::shared_ptr<InventoryItemSceneObject>& item) override;
    math::Point2<float> hint_start_position() const;
    // A star from the start position with the game's star, trail and mark animations.
    std::shared_ptr<Quillmere3HintRenderable> make_star() const;
    OwnerLink<HintGameObject> link() { return links_.link(); }

private:
    OwnerLinks<HintGameObject> links_{this};
};

class Quillmere3HintGameObjectControl : public fw::Control {
public:
    static constexpr float hint_drain_time = 0.5f;
    static constexpr float skip_drain_time = 0.5f;

    // A charging button that shows the time left in a tooltip above the cursor.
    class TimeLeftTipButton : public fw::Animation3dButton {
    public:
        TimeLeftTipButton(std::string tooltip_layout_path, std::string tooltip_text_path,
                          std::weak_ptr<GameResources> resources, logic::ActionDispatcher* dispatcher);
        ~TimeLeftTipButton() override;

        // Cursor moves too, for the tooltip.
        fw::VotingResult catch_event(const fw::events::Event& event) override;
        fw::HandlingResult process_event(const fw::events::Event& event) override;
        void on_update(float seconds) override;
        void on_visibility_changed() override;

        void set_time_left(float seconds) { time_left_ = seconds; }
        float time_left() const { return time_left_; }
        bool is_hovering() const { return hovering_; }
        const std::shared_ptr<ImageRenderable>& tooltip() const { return tooltip_; }
        // Minutes (whole hours dropped) and seconds of time left + 1 second.
        static std::pair<int, int> minutes_and_seconds(float time_left);
        // The tooltip's top-left corner: centred above the cursor, kept inside the area.
        static math::Point2<int> tooltip_place(math::Point2<int> cursor, int width, int height,
                                               math::Point2<int> area_origin, int area_width, int area_height);

    private:
        void show_tooltip();
        void hide_tooltip();
        void refresh_text();
        void place_tooltip();

        std::string tooltip_layout_path_;
        std::string tooltip_text_path_;
        std::weak_ptr<GameResources> resources_;
        logic::ActionDispatcher* dispatcher_;
        float time_left_ = 0;
        std::shared_ptr<ImageRenderable> tooltip_;
        std::shared_ptr<AlphaImageRenderableController> fade_in_;
        std::shared_ptr<AlphaImageRenderableController> fade_out_;
        int shown_seconds_ = -1;
        math::Point2<int> cursor_{0, 0};
        bool hovering_ = false;
    };

    explicit Quillmere3HintGameObjectControl(Quillmere3HintGameObject& owner);
    ~Quillmere3HintGameObjectControl() override;

    void on_update(float seconds) override;

    // Tools and tests: what a press of each does.
    void press_hint();
    void press_skip();

    HintGameObject* owner() const { return owner_.get(); }
    bool hide_hint_in_skip_mode() const { return hide_hint_in_skip_mode_; }
    void set_hide_hint_in_skip_mode(bool hide) { hide_hint_in_skip_mode_ = hide; }
    fw::Animation3dButton& hint_button() { return *hint_button_; }
    fw::Animation3dButton& skip_button() { return *skip_button_; }
    fw::Animation3dButton& inactive_hint_button() { return *inactive_hint_button_; }
    TimeLeftTipButton& hint_indicator() { return *hint_indicator_; }
    TimeLeftTipButton& skip_indicator() { return *skip_indicator_; }
    float hint_drain_timer() const { return hint_drain_timer_; }
    float skip_drain_timer() const { return skip_drain_timer_; }
    // The indicator's animation length; 1 without an animation, so that tests see the
    // charge as the position.
    static float length(const fw::Animation3dButton& button);

private:
    std::shared_ptr<fw::Animation3dButton> make_button(const std::string& path, std::function<void()> on_click);
    std::shared_ptr<TimeLeftTipButton> make_indicator(const fw::Animation3dButton& button, const std::string& text,
                                                      std::function<void()> on_click);

    OwnerLink<HintGameObject> owner_;
    float hint_drain_timer_ = 0;
    float skip_drain_timer_ = 0;
    bool hide_hint_in_skip_mode_ = true;
    std::unique_ptr<fw::PropertyControlHolder> layout_;
    std::shared_ptr<fw::Animation3dLoader> loader_;
    std::shared_ptr<fw::Animation3dButton> hint_button_;
    std::shared_ptr<fw::Animation3dButton> skip_button_;
    std::shared_ptr<TimeLeftTipButton> hint_indicator_;
    std::shared_ptr<TimeLeftTipButton> skip_indicator_;
    std::shared_ptr<fw::Animation3dButton> inactive_hint_button_;
};

}  // namespace kolta::fw_game::lw_engine

#pragma once
// The clickable scene object: a renderable object with a cursor, a click mask placed at
// an offset and hit-tested with the object's rotation undone, per-state click, over and
// leave action lists read from configuration, a contour that fades in around its picture
// while the mouse is over it, and blink data for the sparkles and the hints. A click only
// announces itself ("click_material_object"); the scene runs the state's click actions.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/vector2.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class AlphaFaderImageRenderable;
class InputMaskImage;

class MaterialSceneObject : public RenderableSceneObject {
public:
    static constexpr uint32_t version = 4;

    struct ActionsPair {
        ActionList actions;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    struct StateData {
        ActionsPair click;
        ActionsPair over;
        ActionsPair leave;
    };
    struct BlinkData {
        std::string blink_type = "small";
        math::Vector2<int> offset{0, 0};
        math::Dimensions2<int> area{0, 0};
    };
    struct BlinkDataProp {
        std::shared_ptr<BlinkData> data;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    MaterialSceneObject();
    explicit MaterialSceneObject(std::string name, int32_t deep_level = 0);
    ~MaterialSceneObject() override;

    void save(io::OStream& s) const override;
    // Versions 0 to 4.
    void load(io::IStream& s) override;
    void on_attached() override;
    void on_detached() override;
    void init_properties() override;
    std::shared_ptr<RenderableSceneObjectPropHolder> create_property_holder() override;

    virtual void on_mouse_over();
    virtual void on_mouse_leave();
    virtual void on_click(math::Point2<int> where);
    virtual void on_mouse_up(math::Point2<int> where) {}
    virtual const std::string& cursor() const { return cursor_; }
    // The click mask under the reversed rotation, or the renderable's own test.
    virtual bool inside(math::Point2<int> point) const;
    virtual std::string default_cursor() const { return "normal"; }

    void set_cursor(const std::string& name);
    bool cursor_set() const { return cursor_set_; }
    bool hovered() const { return hovered_; }
    const ActionList& current_state_actions() const;
    std::shared_ptr<StateData> current_state_data();
    const std::map<std::string, ActionList>& click_actions_by_state() const { return click_actions_; }

    const std::shared_ptr<InputMaskImage>& input_mask() const { return input_mask_; }
    math::Vector2<int> input_offset() const { return input_offset_; }
    // Tools and tests: the mask and its offset without the scene's resources.
    void set_input_mask(std::shared_ptr<InputMaskImage> mask, math::Vector2<int> offset);

    const std::string& contour() const { return contour_; }
    const std::shared_ptr<AlphaFaderImageRenderable>& contour_renderable() const { return contour_renderable_; }

    const BlinkData* blink_data() const { return blink_data_ ? blink_data_->data.get() : nullptr; }
    void load_blink_data();
    void clear_blink_data();
    bool blink_finished() const { return blink_finished_; }
    bool blink_active() const { return blink_active_; }

private:
    void load_state_data(const std::string& state, const std::shared_ptr<StateData>& data);
    void run_actions(const ActionList& actions);
    void run_leave_actions();
    void add_contour(std::shared_ptr<AlphaFaderImageRenderable> renderable);

    std::string cursor_ = "normal";
    std::map<std::string, ActionList> click_actions_;
    std::map<std::string, std::shared_ptr<StateData>> state_data_;
    bool cursor_set_ = false;
    bool hovered_ = false;
    std::shared_ptr<InputMaskImage> input_mask_;
    math::Vector2<int> input_offset_{0, 0};
    std::shared_ptr<BlinkDataProp> blink_data_;
    bool blink_finished_ = false;
    bool blink_active_ = false;
    std::string contour_;
    std::shared_ptr<AlphaFaderImageRenderable> contour_renderable_;
};

}  // namespace kolta::fw_game::lw_engine

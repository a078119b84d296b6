#pragma once
// The scene's input handler turns the pointer into scene behaviour: it chooses the cursor,
// tracks the object under the pointer, leaves the scene through exits, clicks objects,
// picks up and drags objects in hand, decides whether a press was a miss and carries the
// inventory item in the hand (scene_input_item.cpp). The game screen's input control
// stores the pointer and calls the three pointer operations. Only the saved input locks
// survive a save. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/task_item_lists.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
}
namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game {
class BaseRenderable;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class HandInventory;
class HandItem;
class InventoryItemInHandRenderable;
class InventorySlotGameObject;
class ItemInHandTargetHintRenderable;
class MaterialSceneObject;
class ObjectInHandFlyBackRenderable;
class ObjectInHandSceneObject;
class RenderableSceneObject;

class BrevinorSceneInputHandler : public logic::BaseInputHandler, public ScriptInputFace {
public:
    static constexpr uint32_t version = 1;

    BrevinorSceneInputHandler();
    ~BrevinorSceneInputHandler() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void update(float dt) override;
    void activate() override;
    void deactivate() override;

    void on_cursor_move(bool processed) override { on_mouse_move(processed); }
    void on_select_press(bool processed) override { on_lb_down(processed); }
    void on_select_release(bool processed) override { on_lb_up(processed); }
    virtual void on_mouse_move(bool processed);
    virtual void on_lb_down(bool processed);
    virtual void on_lb_up(bool processed);
    virtual std::shared_ptr<BaseRenderable> create_fly_back_renderable(std::shared_ptr<Fw::Image> picture,
                                                                       math::Point2<int> start,
                                                                       std::weak_ptr<HandInventory> inventory,
                                                                       const std::string& item_name);
    virtual void update_target_hint(bool hide);
    // The renderable of an item taken into the hand.
    virtual std::shared_ptr<InventoryItemInHandRenderable> create_item_renderable(const std::shared_ptr<HandItem>& item);
    virtual void on_miss_click();

    // Enabling takes one lock away, disabling adds one; saved locks survive a save.
    void enable_input(bool enable, bool saved);
    bool input_locked() const { return input_lock_ > 0 || saved_input_lock_ > 0; }
    int32_t input_lock() const { return input_lock_; }
    int32_t saved_input_lock() const { return saved_input_lock_; }
    // Dispatches "set_cursor" when the name differs from the last one.
    void set_cursor(const std::string& name);
    const std::string& current_cursor() const { return current_cursor_; }
    // A script offered the event asks that nothing more of it happens.
    void cancel_event();

    // The item in the hand (scene_input_item.cpp).
    void take_item(std::shared_ptr<HandItem> item);
    void reset_item_in_hand(bool fly_back);
    std::shared_ptr<MaterialSceneObject> find_object_for_use_item_in_hand();
    void use_item_in_hand(const std::shared_ptr<HandItem>& item, const std::shared_ptr<MaterialSceneObject>& target);
    void use_item_on_target();
    bool item_overlaps_object(const Fw::Image& picture, math::Point2<int> top_left, const RenderableSceneObject& object) const;
    const std::shared_ptr<HandItem>& hand_item() const { return item_in_hand_; }
    // The inventory's view of the hand: its item in the hand and the one flying back.
    std::shared_ptr<InventorySlotGameObject> item_in_hand() const;
    std::shared_ptr<InventorySlotGameObject> item_flying_back() const;
    void take_item_in_hand(std::shared_ptr<InventorySlotGameObject> item);
    void use_item_in_hand(const std::shared_ptr<RenderableSceneObject>& target);
    void release_item_in_hand(bool fly_back) { reset_item_in_hand(fly_back); }
    std::shared_ptr<MaterialSceneObject> item_target() const { return item_target_.lock(); }
    std::shared_ptr<HandItem> returning_item() const;
    const std::shared_ptr<InventoryItemInHandRenderable>& item_renderable() const { return item_renderable_; }
    const std::shared_ptr<ItemInHandTargetHintRenderable>& target_hint_renderable() const { return target_hint_renderable_; }
    bool reset_item_pending() const { return reset_item_pending_; }
    bool reset_with_fly_back() const { return reset_with_fly_back_; }

    std::shared_ptr<ObjectInHandSceneObject> object_in_hand() const { return object_in_hand_.lock(); }
    std::shared_ptr<MaterialSceneObject> hovered_object() const { return hovered_object_.lock(); }
    std::shared_ptr<MaterialSceneObject> pressed_object() const { return pressed_object_.lock(); }
    math::Point2<int> grab_offset() const { return grab_offset_; }
    const std::string& exit_under_pointer() const { return exit_under_pointer_; }
    const std::shared_ptr<ObjectInHandFlyBackRenderable>& object_fly_back_renderable() const {
        return object_fly_back_renderable_;
    }
    math::Point2<int> pointer() const { return {cursor_x(), cursor_y()}; }

    // What scripts ask of the handler.
    math::Point2<int> script_cursor_position() const override { return pointer(); }
    std::shared_ptr<RenderableSceneObject> script_overed_object() const override;
    std::string script_item_in_hand() const override;
    std::string script_item_in_hand_target() const override;
    void script_reset_item_in_hand(bool flag) override { reset_item_in_hand(flag); }
    void script_cancel_input_event() override { cancel_event(); }
    // The cursors the handler itself sets, the scene's object and exit cursors and text
    // cursors are known; "set_cursor" goes out even when the name is the current one.
    bool script_set_cursor(const std::string& name) override;

protected:
    BrevinorScene* brevinor_scene() const;
    // Some find task of the scene (by name, type or contour) is still alive.
    bool has_live_task() const;
    // The object moves, turns or fades under the scene's helpers.
    bool is_busy(const MaterialSceneObject* object) const;
    bool drop_object_in_hand();
    // The pointer-move step with an item in hand.
    void track_item_target();
    void add_renderable(std::shared_ptr<BaseRenderable> renderable, int control_layer, int second);

private:
    struct Hold;
    void on_custom_action(const NamedProperties& block);
    bool offer_to_scripts(int call);
    void press_without_item(bool& miss, bool& busy, std::shared_ptr<MaterialSceneObject>& clicked);
    void take_object(const std::shared_ptr<ObjectInHandSceneObject>& object);
    bool wanted_by_task(const MaterialSceneObject& object) const;
    void run_for_scene(const ActionList& actions);

    std::shared_ptr<HandItem> item_in_hand_;
    std::shared_ptr<HandItem> returning_item_;
    std::shared_ptr<InventoryItemInHandRenderable> item_renderable_;
    std::shared_ptr<BaseRenderable> item_fly_back_renderable_;
    std::shared_ptr<ItemInHandTargetHintRenderable> target_hint_renderable_;
    std::weak_ptr<ObjectInHandSceneObject> object_in_hand_;
    std::shared_ptr<ObjectInHandFlyBackRenderable> object_fly_back_renderable_;
    math::Point2<int> grab_offset_{0, 0};
    math::Point2<int> press_position_{0, 0};
    std::string object_in_hand_state_ = "normal";
    bool drop_tried_ = false;
    std::weak_ptr<MaterialSceneObject> hovered_object_;
    std::weak_ptr<MaterialSceneObject> pressed_object_;
    std::weak_ptr<MaterialSceneObject> item_target_;
    std::string exit_under_pointer_;
    // The scene's find tasks (by name, by type, by contour), looked up after attach.
    std::vector<std::weak_ptr<logic::BaseSceneObject>> tasks_;
    bool tasks_pending_ = true;
    bool dispatching_to_scripts_ = false;
    bool event_cancelled_ = false;
    bool release_cancelled_ = false;
    int32_t input_lock_ = 0;
    int32_t saved_input_lock_ = 0;
    bool reset_item_pending_ = false;
    bool reset_with_fly_back_ = true;
    bool item_used_on_press_ = false;
    std::string permanent_cursor_;
    std::string current_cursor_;
    std::map<std::string, std::weak_ptr<MaterialSceneObject>> target_cache_;
    bool contour_for_item_in_hand_ = false;
    std::shared_ptr<fw::FwPropertyHolder> settings_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

// point + sign * offset.
inline math::Point2<int> offset_point(math::Point2<int> point, math::Point2<int> offset, int sign) {
    return {point.x + sign * offset.x, point.y + sign * offset.y};
}

// "lb_down": a press in the scene, with the clicked object or none.
const logic::ActionType& lb_down_action();

// The topmost visible material object under the point, walking the deep-level order from
// its end; excluded is passed over, and with above_interface_only so is every object whose
// render layer is not above the interface.
std::shared_ptr<MaterialSceneObject> find_object_at(const BrevinorScene& scene, math::Point2<int> point,
                                                    const MaterialSceneObject* excluded = nullptr,
                                                    bool above_interface_only = false);

}  // namespace kolta::fw_game::lw_engine

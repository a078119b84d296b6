#pragma once
// The scene engine's built-in tutorial for a player's first hidden-object scenes, kept in
// the user's profile under "tutorial" so that its progress outlives games and sessions.
// On the scenario's first scene it shows the dialogs "tutorial_task_panel",
// "tutorial_inventory", "tutorial_battery" and "tutorial_container_hint" (the last over a
// dark overlay with a spotlight on the container); on the first two scenes it runs the
// item-in-task hint a limited number of times. Once every step is done it clears its own
// profile entry, which ends the tutorial for that user for good. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/user.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
class MemoryImage;
}  // namespace Fw
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class BrevinorSceneInputHandler;
class ContainerSceneObject;
class TutorialItemInTaskHint;

class TutorialProfileObject : public logic::BaseProfileObject {
public:
    static constexpr uint32_t version = 0;
    static constexpr int32_t item_in_task_hints = 3;

    // Where the spotlight and the container dialog's balloon aim, kept until that dialog
    // is on screen.
    struct WaitForContainerHintDialog {
        math::Point2<int> position{0, 0};
    };

    TutorialProfileObject();
    ~TutorialProfileObject() override;

    // u32 0, the five step bytes, the hints left (i32).
    void save(io::OStream& s) const override;
    // A newer version fails the stream and keeps the steps as they were.
    void load(io::IStream& s) override;
    void update(float dt) override;
    // Subscribes the session's "take_camera", "container_hint", "click_material_object",
    // "want_hint" and "detach_scene", and makes the item-in-task hint while hints are left.
    void on_session_attached() override;
    // Drops the hint and the subscriptions, and lifts the input locks it holds.
    void on_session_detached() override;

    bool is_complete() const;
    // Runs "show_dialog" of the name on the scene with the delay written with two decimals.
    static void show_dialog(BrevinorScene& scene, const std::string& name, float delay);
    // The container's position plus half its dimensions plus its hint offset.
    static math::Point2<int> spotlight_point(const ContainerSceneObject& container);
    // A copy of black with the dodger's alpha punched out, centred on point.
    static std::shared_ptr<Fw::MemoryImage> make_spotlight(const Fw::Image& black, const Fw::Image& dodger,
                                                           math::Point2<int> point);

    bool dialog_seen() const { return dialog_seen_; }
    bool task_panel_done() const { return task_panel_done_; }
    bool inventory_done() const { return inventory_done_; }
    bool container_hint_done() const { return container_hint_done_; }
    bool battery_done() const { return battery_done_; }
    int32_t item_in_task_hints_left() const { return item_in_task_hints_left_; }
    int32_t held_inventory_shows() const { return held_inventory_shows_; }
    // Scene input locks this object raised for "take_camera" on the first scene and has
    // not lifted yet.
    int32_t held_input_locks() const { return held_input_locks_; }
    const std::shared_ptr<TutorialItemInTaskHint>& item_in_task_hint() const { return item_in_task_hint_; }
    const std::shared_ptr<WaitForContainerHintDialog>& wait_for_container_hint_dialog() const {
        return wait_for_container_hint_dialog_;
    }

private:
    void handle_action(const logic::BaseAction& action);
    void update_first_scene(BrevinorScene& scene);
    void release_input_locks();
    void build_spotlight(BrevinorScene& scene, math::Point2<int> point);

    bool dialog_seen_ = false;
    bool task_panel_done_ = false;
    bool inventory_done_ = true;
    bool container_hint_done_ = false;
    bool battery_done_ = false;
    int32_t item_in_task_hints_left_ = item_in_task_hints;
    int32_t held_inventory_shows_ = 0;
    std::shared_ptr<TutorialItemInTaskHint> item_in_task_hint_;
    std::shared_ptr<WaitForContainerHintDialog> wait_for_container_hint_dialog_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
    // Each "take_camera" locks the scene's input once; the handlers locked are kept so that
    // every lock is lifted, whichever scene it was raised on.
    std::vector<std::weak_ptr<BrevinorSceneInputHandler>> locked_handlers_;
    int32_t held_input_locks_ = 0;
};

}  // namespace kolta::fw_game::lw_engine

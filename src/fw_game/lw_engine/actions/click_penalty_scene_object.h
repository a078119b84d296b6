#pragma once
// The miss-click penalty of hidden-object scenes. Left clicks that hit nothing useful raise
// a miss counter; useful clicks and every stretch of "dec_miss_click_time" seconds without
// a click lower it. When it reaches "max_miss_clicks" a fog covers the scene, the cursor
// vanishes and the scene ignores the mouse until the fog has played once. Nothing of the
// counter or the penalty is saved. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fw_game/base_renderable.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorSceneInputHandler;
class MaterialSceneObject;
class NecessaryObjectsByNameSceneObject;

// The fog over the scene, and the cursor vanishing where it was; it finishes once the fog
// has played (at once without the fog animation).
class ClickPenaltyRenderable : public BaseRenderable {
public:
    static constexpr const char* fog_animation = "game/click_penalty_overed_fog";
    static constexpr const char* cursor_animation = "game/click_penalty_cursor_dissapear";

    using AnimationSource = std::function<std::shared_ptr<fw::a3d::Animation>(const std::string& name)>;

    // The animations from the game resources of the handler's scene; the cursor vanishes
    // at the handler's pointer.
    explicit ClickPenaltyRenderable(const BrevinorSceneInputHandler& handler);
    ClickPenaltyRenderable(const AnimationSource& source, math::Point2<int> cursor);
    ~ClickPenaltyRenderable() override;

    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    // The fog's name on this screen: "_wide" appended when it is not 4:3.
    static std::string fog_name();
    const std::shared_ptr<fw::a3d::AnimationRender>& fog() const { return fog_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& cursor_vanish() const { return cursor_vanish_; }

private:
    std::shared_ptr<fw::a3d::AnimationRender> fog_;
    std::shared_ptr<fw::a3d::AnimationRender> cursor_vanish_;
};

class ClickPenaltySceneObject : public LWSceneObject {
public:
    static constexpr uint32_t version = 0;
    static constexpr const char* settings_base = "root/common/click_penalty";

    ClickPenaltySceneObject();
    ~ClickPenaltySceneObject() override;

    // Version 0, then the scene object's block.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Decay, then the end of a penalty whose fog has played.
    void update(float dt) override;
    // The game attached: the settings, the scene's input handler and tasks, the handlers.
    void activate() override;
    // A running penalty ends here, lowering only the lock it raised.
    void deactivate() override;

    // A new penalty renderable while the input handler exists; none otherwise.
    virtual std::shared_ptr<BaseRenderable> create_penalty_renderable();
    virtual bool changes_cursor() const { return true; }
    virtual void on_penalty_started() {}
    virtual void on_penalty_ended() {}

    uint32_t miss_count() const { return miss_count_; }
    uint32_t max_miss_clicks() const { return max_miss_clicks_; }
    float dec_miss_click_time() const { return dec_miss_click_time_; }
    const std::shared_ptr<BaseRenderable>& penalty() const { return penalty_; }
    // The settings' path, "_expert" appended on expert difficulty; empty before attach.
    const std::string& settings_path() const { return settings_path_; }

private:
    // "lb_down" and "custom_action".
    void handle_action(const logic::BaseAction& action);
    // Whether a click on the object (none: on nothing) is a miss.
    bool is_miss(const std::shared_ptr<logic::BaseSceneObject>& clicked) const;
    bool useful_object(const MaterialSceneObject& object) const;
    void lower_count() {
        if (miss_count_ > 0) --miss_count_;
    }
    void start_penalty();
    void end_penalty();

    std::weak_ptr<BrevinorSceneInputHandler> input_handler_;
    std::weak_ptr<NecessaryObjectsByNameSceneObject> name_task_;
    std::weak_ptr<logic::BaseSceneObject> contour_task_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
    std::shared_ptr<BaseRenderable> penalty_;
    // The handler whose lock the running penalty raised.
    std::weak_ptr<BrevinorSceneInputHandler> locked_handler_;
    uint32_t miss_count_ = 0;
    float decay_timer_ = 0;
    uint32_t max_miss_clicks_ = 5;
    float dec_miss_click_time_ = 5.0f;
    std::string settings_path_;
    std::shared_ptr<fw::FwPropertyHolder> settings_holder_;
};

}  // namespace kolta::fw_game::lw_engine

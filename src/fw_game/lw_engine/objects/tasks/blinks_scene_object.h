#pragma once
// The scene's sparkles on the clickable objects that carry blink data ("/blink"): small
// blinks (type "small") sparkle once on one object at a time, the objects taken in turn
// with a random pause between two sparkles, and only at the casual difficulty; every other
// type is a permanent sparkle that runs while its object is visible and keeps its blink.
// Level scripts switch objects' blinks ("enable_blink") and the container keeps small
// blinks off the objects below an open close-up ("set_objects_min_deep_level",
// "reset_objects_min_deep_level"). One per hidden-object scene. Main thread only.
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class MaterialSceneObject;
class RenderablesHolder;

class BlinksSceneObject : public LWSceneObject {
public:
    static constexpr uint32_t version = 1;

    BlinksSceneObject();
    ~BlinksSceneObject() override;

    // u32 1, then the engine object's own block; the sparkles are rebuilt from the objects.
    void save(io::OStream& s) const override;
    // Versions 0 and 1; a newer version fails the stream.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void on_attached() override;
    void on_detached() override;
    void activate() override;
    void deactivate() override;

    // Makes and announces one sparkle over the object; empty when the difficulty forbids
    // a small one or the animation "blinks/<type>" is missing.
    std::shared_ptr<BaseRenderable> start_blink(MaterialSceneObject& object);
    // The first material object of the name is visible and has a blink.
    static bool is_blinking(const BrevinorScene& scene, const std::string& name);
    // The next pause: 1 s with "debug/@always_blink", else min + (max - min) x
    // (Rand % 101) / 100, or min when max is not above it.
    float next_pause() const;

    void set_delays(float min, float max) {
        blink_delay_min_ = min;
        blink_delay_max_ = max;
    }
    float blink_timer() const { return blink_timer_; }
    int32_t objects_min_deep_level() const { return objects_min_deep_level_; }
    size_t permanent_blinks_count() const { return permanent_blinks_.size(); }
    // The sparkle running on the object as a permanent blink; empty when none.
    std::shared_ptr<BaseRenderable> permanent_blink(const MaterialSceneObject& object) const;

private:
    struct WeakOrder {
        bool operator()(const std::weak_ptr<MaterialSceneObject>& a, const std::weak_ptr<MaterialSceneObject>& b) const {
            return a.owner_before(b);
        }
    };

    void handle_action(const logic::BaseAction& action);
    void play_small_blink();
    void fill_permanent_blinks();
    void update_permanent_blinks();

    float blink_delay_min_ = 5.0f;
    float blink_delay_max_ = 10.0f;
    float blink_timer_ = 0.0f;
    bool blink_timer_started_ = false;
    int32_t objects_min_deep_level_ = INT32_MIN;
    std::shared_ptr<fw::FwPropertyHolder> blink_property_holder_;
    size_t next_small_blink_ = 0;
    std::vector<std::weak_ptr<MaterialSceneObject>> small_blink_objects_;
    std::map<std::weak_ptr<MaterialSceneObject>, std::shared_ptr<BaseRenderable>, WeakOrder> permanent_blinks_;
    bool small_blink_objects_dirty_ = true;
    int permanent_blinks_countdown_ = 2;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
    std::unique_ptr<RenderablesHolder> renderables_;
};

}  // namespace kolta::fw_game::lw_engine

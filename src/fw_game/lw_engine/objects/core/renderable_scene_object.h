#pragma once
// The engine's scene objects: LWSceneObject defers its one-time initialisation until the
// group resource manager has nothing left to load, so that every object finds its
// pictures in memory; RenderableSceneObject is every visible object: its configuration
// bound through a property holder, its renderable built for its current state and
// announced to the game screen, its run-time changes (saved only when marked saveable),
// its particle effects and its controllers (waves, fades). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/controllers.h"
#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw_game::logic {
class ActionDispatcher;
}

namespace kolta::fw_game::lw_engine {

class Animation3dSceneObjectRenderable;
class BrevinorScene;
class RenderableSceneObject;
class RenderableSceneObjectPropHolder;
class RenderableSceneObjectWaveController;
class SceneResourcesObject;

// The dispatcher of the object's scene's game while it has one, else none.
logic::ActionDispatcher* scene_dispatcher(const logic::BaseSceneObject& object);
// The application's group resource manager has nothing queued or loading (true without one).
bool resources_idle();
// Tests and tools replace the idle query; an empty function restores it.
void set_resources_idle_query(std::function<bool()> query);

class LWSceneObject : public logic::BaseSceneObject {
public:
    LWSceneObject() = default;
    explicit LWSceneObject(std::string name) : name_(std::move(name)) {}

    // Version 0 and the name (the helper objects of the scene keep this form).
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Runs init_properties once, on the first update on which the resources are idle.
    void update(float dt) override;
    void on_attached() override { pending_init_ = true; }
    void on_detached() override { pending_init_ = false; }
    virtual void init_properties() {}
    // The deferred initialisation, now, when it is pending and the resources are idle.
    void run_pending_init();

    const std::string& name() const { return name_; }
    bool pending_init() const { return pending_init_; }
    BrevinorScene* brevinor_scene() const;
    // The object's own shared pointer in its scene's list; empty when it is not there.
    std::shared_ptr<logic::BaseSceneObject> shared_self() const;

protected:
    void set_name(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
    bool pending_init_ = false;
};

// Base of the controllers an object runs in its list; the owner is set before start.
class RenderableSceneObjectController : public BaseController {
public:
    virtual void start() {}
    RenderableSceneObject* owner() const { return owner_; }
    RenderableSceneObject* object() const { return owner_; }

private:
    friend class RenderableSceneObject;
    RenderableSceneObject* owner_ = nullptr;
};

// A particle effect attached to an object: "data/psi/<psi>.psi" with the image at offset.
struct ParticleDescription {
    std::string image_id;
    std::string psi;
    math::Point2<int> offset{0, 0};

    void save(io::OStream& s) const;
    void load(io::IStream& s);
};

class RenderableSceneObject : public LWSceneObject {
public:
    static constexpr uint32_t version = 11;

    RenderableSceneObject() = default;
    explicit RenderableSceneObject(std::string name, int32_t deep_level = 0);
    ~RenderableSceneObject() override;

    void save(io::OStream& s) const override;
    // Versions 0 to 11.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void on_attached() override;
    void on_detached() override;
    void init_properties() override;
    // The picture for the current state; may switch the state to its "next_state".
    virtual std::shared_ptr<SceneObjectRenderableInterface> create_renderable(SceneResourcesObject* resources);
    virtual std::shared_ptr<RenderableSceneObjectPropHolder> create_property_holder();

    const std::shared_ptr<SceneObjectRenderableInterface>& renderable() const { return renderable_; }
    // Tools and tests: shows this renderable with the object's stored attributes, also
    // after the deferred initialisation, in place of the state's picture.
    void set_renderable(std::shared_ptr<SceneObjectRenderableInterface> renderable);
    const std::shared_ptr<RenderableSceneObjectPropHolder>& property_holder() const { return property_holder_; }
    // "root/scenes/<scene>[/sub_scenes/<sub>]/objects/<name>"; empty without a scene.
    std::string property_path() const;
    std::string property_path_in(const std::string& scene_name) const;
    // The scene's name, the id of its property manager; empty without a scene.
    std::string manager_id() const;

    void set_position(math::Point2<float> position);
    void set_position(math::Point2<int> position) { set_position(math::Point2<float>{float(position.x), float(position.y)}); }
    void set_position_saveable(bool saveable = true) { position_saveable_ = saveable; }
    bool position_saveable() const { return position_saveable_; }
    // Whole pixels, half away from zero.
    math::Point2<int> position() const { return round_point(position_); }
    math::Point2<float> float_position() const { return position_; }

    void set_angle(float angle);
    void set_angle(float angle, math::Vector2<float> centre);
    void set_rotation_center(math::Point2<int> centre);
    void set_angle_saveable(bool saveable = true) { angle_saveable_ = saveable; }
    bool angle_saveable() const { return angle_saveable_; }
    float angle() const { return angle_; }
    math::Vector2<float> rotation_center() const { return rotation_center_; }

    // Clamped to 0..1.
    void set_alpha(float alpha);
    void set_alpha_saveable(bool saveable = true) { alpha_saveable_ = saveable; }
    bool alpha_saveable() const { return alpha_saveable_; }
    float alpha() const { return alpha_; }
    // Negative values become 0.
    void set_scale(float scale);
    void set_scale_saveable(bool saveable = true) { scale_saveable_ = saveable; }
    bool scale_saveable() const { return scale_saveable_; }
    float scale() const { return scale_; }

    // Re-sorts the scene's depth-ordered objects.
    void set_deep_level(int32_t level);
    void set_deep_level_saveable(bool saveable = true) { deep_level_saveable_ = saveable; }
    bool deep_level_saveable() const { return deep_level_saveable_; }
    int32_t deep_level() const { return deep_level_; }
    // 0 below the interface, 2 above it.
    int32_t render_layer() const { return render_layer_; }

    void set_visible(bool visible);
    void hide() { set_visible(false); }
    // A renderable exists and is visible.
    bool is_visible() const { return renderable_ && renderable_->is_visible(); }
    // The stored flag, whether or not a renderable exists.
    bool visible_flag() const { return visible_; }
    bool visibility_initialised() const { return visibility_initialised_; }

    void set_dimensions(math::Dimensions2<int> dimensions) { dimensions_ = dimensions; }
    math::Dimensions2<int> dimensions() const { return dimensions_; }
    math::Vector2<int> hint_offset() const { return hint_offset_; }

    const std::string& sub_scene() const { return sub_scene_; }
    void set_sub_scene(std::string sub_scene) { sub_scene_ = std::move(sub_scene); }
    const std::string& resource_name() const { return resource_name_; }
    void set_resource_name(std::string name) { resource_name_ = std::move(name); }
    // resource_name, or "sub_scenes/<sub>/<resource_name>".
    std::string resource_id() const;

    void add_controller(std::shared_ptr<RenderableSceneObjectController> controller);
    size_t wave_controllers_count() const { return wave_controllers_.size(); }

    void add_particles(const std::string& name, const ParticleDescription& description);
    void remove_particles(const std::string& name);
    const std::map<std::string, ParticleDescription>& particles() const { return particles_; }
    size_t particle_renderables_count() const { return particle_renderables_.size(); }

    // States, animation options and animation endings.
    const std::string& state() const { return state_; }
    void set_state(const std::string& state);
    void set_animation_time(float seconds);
    void pause_animation(bool paused);
    bool animation_paused() const { return animation_paused_; }
    float current_animation_time() const;
    bool save_animation_time() const { return save_animation_time_; }
    bool remove_after_play_over() const { return remove_after_play_over_; }
    bool hide_after_play_over() const { return hide_after_play_over_; }
    float play_k() const { return play_k_; }
    // Applies the animation options to an animation, then dispatches "add_renderable".
    void announce_renderable(const std::shared_ptr<BaseRenderable>& renderable);

protected:
    // The frame's steps after init (state animation end, controllers, particles); false
    // when the object left its scene.
    bool update_running(float dt);

private:
    void apply_to_renderable();
    void bind_properties();
    void build_particles(const std::string& name, const ParticleDescription& description);
    void set_waves(const std::string& waves);
    void set_draw_mode_text(const std::string& mode);
    void check_state_animation_end();
    // False when the object removed itself from its scene.
    bool check_after_play_over();
    std::shared_ptr<SceneObjectRenderableInterface> fallback_renderable() const;

    std::string resource_name_;
    std::string sub_scene_;
    std::string state_ = "normal";
    int32_t deep_level_ = 0;
    int32_t render_layer_ = 0;
    float alpha_ = 1.0f;
    float scale_ = 1.0f;
    float angle_ = 0.0f;
    math::Vector2<float> rotation_center_{0, 0};
    std::shared_ptr<SceneObjectRenderableInterface> renderable_;
    bool renderable_supplied_ = false;
    std::weak_ptr<Animation3dSceneObjectRenderable> ending_animation_;
    math::Point2<float> position_{0, 0};
    math::Dimensions2<int> dimensions_{0, 0};
    math::Vector2<int> hint_offset_{0, 0};
    bool visible_ = true;
    bool position_saveable_ = false;
    bool angle_saveable_ = false;
    bool alpha_saveable_ = false;
    bool scale_saveable_ = false;
    bool deep_level_saveable_ = false;
    bool animation_paused_ = false;
    float play_k_ = 1.0f;
    bool save_animation_time_ = false;
    bool remove_after_play_over_ = false;
    bool hide_after_play_over_ = false;
    ActionList actions_after_play_over_;
    float animation_time_ = 0.0f;
    bool visibility_initialised_ = false;
    // The draw mode last configured; -1 while none was.
    int32_t draw_mode_ = -1;
    ControllersList controllers_;
    std::map<std::string, ParticleDescription> particles_;
    std::map<std::string, std::shared_ptr<ParticlesRenderable>> particle_renderables_;
    std::vector<std::weak_ptr<RenderableSceneObjectWaveController>> wave_controllers_;
    std::shared_ptr<RenderableSceneObjectPropHolder> property_holder_;
};

// Orders shared scene objects by their scenes' renderable-group numbers, then by depth.
class SceneObjectDepthOrder {
public:
    explicit SceneObjectDepthOrder(bool ascending) : ascending_(ascending) {}
    bool operator()(const std::shared_ptr<RenderableSceneObject>& p, const std::shared_ptr<RenderableSceneObject>& q) const;

private:
    bool ascending_;
};

}  // namespace kolta::fw_game::lw_engine

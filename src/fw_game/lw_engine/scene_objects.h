#pragma once
// The least of the engine's scene objects that the scene and its helpers need: named
// objects, visible objects with a renderable, deep level, position, angle and their own
// controllers, clickable material objects with a click mask, and the scene's one-of-a-
// kind helper objects. The full objects (states, configuration, particles) build on these
// under the same names.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "fw_game/base_renderable.h"
#include "fw_game/controllers.h"
#include "fw_game/logic/game_objects.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class RenderableSceneObject;

// What a renderable scene object draws, placed in whole pixels.
class SceneObjectRenderableInterface : public BaseRenderable {
public:
    virtual math::Point2<int> position() const { return position_; }
    virtual void set_position(math::Point2<int> position) { position_ = position; }
    virtual math::Dimensions2<int> dimensions() const { return dimensions_; }
    void set_dimensions(math::Dimensions2<int> dimensions) { dimensions_ = dimensions; }
    float alpha() const { return alpha_; }
    void set_alpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }

private:
    math::Point2<int> position_{0, 0};
    math::Dimensions2<int> dimensions_{0, 0};
    float alpha_ = 1.0f;
};

// A picture object's renderable.
class SceneObjectRenderable : public SceneObjectRenderableInterface {
public:
    explicit SceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image = nullptr);
    void draw(Fw::Graphics& graphics) override;
    const std::shared_ptr<Fw::MemoryImage>& image() const { return image_; }

private:
    std::shared_ptr<Fw::MemoryImage> image_;
};

class LWSceneObject : public logic::BaseSceneObject {
public:
    LWSceneObject() = default;
    explicit LWSceneObject(std::string name) : name_(std::move(name)) {}

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    const std::string& name() const { return name_; }
    BrevinorScene* brevinor_scene() const;

private:
    std::string name_;
};

// Base of controllers acting on one renderable object.
class RenderableSceneObjectController : public BaseController {
public:
    virtual void start() {}
    RenderableSceneObject* object() const { return object_; }

private:
    friend class RenderableSceneObject;
    RenderableSceneObject* object_ = nullptr;
};

class RenderableSceneObject : public LWSceneObject {
public:
    RenderableSceneObject() = default;
    explicit RenderableSceneObject(std::string name) : LWSceneObject(std::move(name)) {}

    // Version 0: the name, deep level, visible flag, position, the overridden flags,
    // angle and centre, configured alpha, render layer and sub-scene.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Steps the object's own controllers.
    void update(float dt) override;

    const std::shared_ptr<SceneObjectRenderableInterface>& renderable() const { return renderable_; }
    void set_renderable(std::shared_ptr<SceneObjectRenderableInterface> renderable);

    // It has a renderable and that renderable is visible.
    bool is_visible() const { return renderable_ && renderable_->is_visible(); }
    void set_visible(bool visible);

    math::Point2<int> position() const;
    // Moves the renderable too.
    void set_position(math::Point2<int> position);
    void set_position_overridden(bool overridden) { position_overridden_ = overridden; }
    bool position_overridden() const { return position_overridden_; }

    int32_t deep_level() const { return deep_level_; }
    // Tells the scene, which keeps its material objects ordered by deep level.
    void set_deep_level(int32_t level);

    // 0 below the interface, 2 above it.
    int32_t render_layer() const { return render_layer_; }
    void set_render_layer(int32_t layer) { render_layer_ = layer; }
    // The configured alpha, 0..1.
    float alpha() const { return alpha_; }
    void set_configured_alpha(float alpha) { alpha_ = alpha; }

    float angle() const { return angle_; }
    math::Vector2<float> angle_centre() const { return centre_; }
    void set_angle(float angle, math::Vector2<float> centre);
    void set_angle_overridden(bool overridden) { angle_overridden_ = overridden; }
    bool angle_overridden() const { return angle_overridden_; }

    const std::string& sub_scene() const { return sub_scene_; }
    void set_sub_scene(std::string sub_scene) { sub_scene_ = std::move(sub_scene); }
    // The picture's resource name in the scene's objects folder.
    std::string picture_name() const;

    // Points the controller at this object, starts it, and steps it from the next update.
    void add_controller(std::shared_ptr<RenderableSceneObjectController> controller);

private:
    std::shared_ptr<SceneObjectRenderableInterface> renderable_;
    ControllersList controllers_;
    math::Point2<float> position_{0, 0};
    bool position_overridden_ = false;
    bool visible_ = true;
    int32_t deep_level_ = 0;
    int32_t render_layer_ = 0;
    float alpha_ = 1.0f;
    float angle_ = 0.0f;
    math::Vector2<float> centre_{0, 0};
    bool angle_overridden_ = false;
    std::string sub_scene_;
};

// A clickable object; its click mask, when it has one, lies at input_offset from the
// renderable's position.
class MaterialSceneObject : public RenderableSceneObject {
public:
    using RenderableSceneObject::RenderableSceneObject;
    const std::shared_ptr<Fw::MemoryImage>& input_mask() const { return input_mask_; }
    void set_input_mask(std::shared_ptr<Fw::MemoryImage> mask, math::Point2<int> offset);
    math::Point2<int> input_offset() const { return input_offset_; }

private:
    std::shared_ptr<Fw::MemoryImage> input_mask_;
    math::Point2<int> input_offset_{0, 0};
};

// Alpha of the object's renderable from start to target at 1/time units a second; the
// callback runs when it reaches the target by itself (not when finished from outside).
class RenderableSceneObjectFadeController : public RenderableSceneObjectController {
public:
    RenderableSceneObjectFadeController(float start_alpha, float target_alpha, float time);
    void start() override;
    void update(float dt) override;

    std::function<void()> on_finished;

private:
    void complete();

    float start_;
    float target_;
    float time_;
    float current_ = 0.0f;
};

// An object the player can take.
class TakeableSceneObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;
    bool is_takeable() const { return takeable_; }
    void set_takeable(bool takeable) { takeable_ = takeable; }

private:
    bool takeable_ = true;
};

// A hidden object found by its type.
class ItemByTypeSceneObject : public TakeableSceneObject {
public:
    using TakeableSceneObject::TakeableSceneObject;
    const std::string& type_name() const { return type_name_; }
    void set_type_name(std::string type) { type_name_ = std::move(type); }

private:
    std::string type_name_;
};

// A container that opens and holds items by name.
class ContainerSceneObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;
    bool has_item(const std::string& name) const { return items_.count(name) != 0; }
    const std::set<std::string>& items() const { return items_; }
    void set_items(std::set<std::string> items) { items_ = std::move(items); }
    bool is_open() const { return open_; }
    void set_open(bool open) { open_ = open; }

private:
    std::set<std::string> items_;
    bool open_ = false;
};

// Dims the scene while a container is open; names the open container ("" when none).
class ContainerFaderSceneObject : public RenderableSceneObject {
public:
    using RenderableSceneObject::RenderableSceneObject;
    const std::string& open_container() const { return open_container_; }
    void set_open_container(std::string name) { open_container_ = std::move(name); }

private:
    std::string open_container_;
};

// The find-by-name task; while found objects wait to be taken off, exits are closed.
class NecessaryObjectsByNameSceneObject : public LWSceneObject {
public:
    bool has_pending_work() const { return pending_work_; }
    void set_pending_work(bool pending) { pending_work_ = pending; }

private:
    bool pending_work_ = false;
};

// The scene's mark keeper.
class KeyHolderSceneObject : public LWSceneObject {
public:
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    bool has_mark(const std::string& name) const { return marks_.count(name) != 0; }
    void add_mark(const std::string& name) { marks_.insert(name); }
    void remove_mark(const std::string& name) { marks_.erase(name); }

private:
    std::set<std::string> marks_;
};

class ItemsByNameGroupManagerSceneObject : public LWSceneObject {};
class BlinksSceneObject : public LWSceneObject {};
class ScriptSceneObject : public LWSceneObject {
public:
    using LWSceneObject::LWSceneObject;
};

// The host of a mini game.
class BaseMiniGameSceneObject : public LWSceneObject {
public:
    using LWSceneObject::LWSceneObject;
};

// The scene's input handler; pointer handling joins it later.
class BrevinorSceneInputHandler : public logic::BaseInputHandler {
public:
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void on_cursor_move(bool processed) override {}
    void on_select_press(bool processed) override {}
    void on_select_release(bool processed) override {}
};

}  // namespace kolta::fw_game::lw_engine

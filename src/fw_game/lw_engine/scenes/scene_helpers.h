#pragma once
// Small helper lists of the scene: objects turning towards a target angle, the objects
// of one sub-scene shown at a time, and named groups of renderables handed to the game
// screen. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/math/vector2.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game {
class BaseRenderable;
namespace logic {
class ActionDispatcher;
}
}  // namespace kolta::fw_game

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class RenderableSceneObject;

class RotationsHolder {
public:
    using ObjectRef = std::weak_ptr<RenderableSceneObject>;

    // Time 0 or less turns the object at once and forgets its rotation.
    void rotate(const ObjectRef& object, float target, math::Vector2<float> centre, float time);
    void update(float dt);
    // Objects keep their present angle.
    void clear() { rotations_.clear(); }
    bool is_rotating(const RenderableSceneObject* object) const { return rotations_.count(object) != 0; }

    void save(io::OStream& s) const;
    // Every object read is turned to its target at once.
    void load(io::IStream& s);

private:
    struct Rotation {
        ObjectRef object;
        float start = 0, target = 0;
        math::Vector2<float> centre;
        float time = 0, remaining = 0;
    };
    std::map<const RenderableSceneObject*, Rotation> rotations_;
};

class SubScenesHolder {
public:
    explicit SubScenesHolder(BrevinorScene* scene) : scene_(scene) {}

    // Groups the scene's objects by sub-scene the first time, hiding the other sub-scenes.
    void update();
    void show_sub_scene(const std::string& name);
    const std::string& current() const { return current_; }

    void save(io::OStream& s) const;
    void load(io::IStream& s);

private:
    struct Entry {
        std::weak_ptr<RenderableSceneObject> object;
        bool visible = false;
    };
    BrevinorScene* scene_;
    std::string current_;
    std::map<std::string, std::vector<Entry>> groups_;
};

class RenderablesHolder {
public:
    explicit RenderablesHolder(logic::ActionDispatcher* dispatcher) : dispatcher_(dispatcher) {}
    ~RenderablesHolder() { finish_all(); }
    RenderablesHolder(const RenderablesHolder&) = delete;
    RenderablesHolder& operator=(const RenderablesHolder&) = delete;

    // Announces the renderable with "add_renderable", then keeps it in the group.
    void add(std::shared_ptr<BaseRenderable> renderable, int control_layer, int second, const std::string& group);
    void remove_finished();
    void finish_all();
    void collect(std::vector<std::shared_ptr<BaseRenderable>>& out) const;
    bool is_empty() const { return groups_.empty(); }

private:
    logic::ActionDispatcher* dispatcher_;
    std::map<std::string, std::vector<std::shared_ptr<BaseRenderable>>> groups_;
};

}  // namespace kolta::fw_game::lw_engine

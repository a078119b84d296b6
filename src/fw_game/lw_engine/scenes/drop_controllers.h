#pragma once
// Drops scene objects along arcs: one arc controller per flight moves its object every
// update, and a flight that ends by itself puts the object exactly on its target. A load
// places every object on its target at once. Main thread only.
#include <map>
#include <memory>
#include <optional>

#include "fw_game/controllers.h"
#include "kolta/math/point2.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game::lw_engine {

class RenderableSceneObject;

class DropControllersHolder {
public:
    using ObjectRef = std::weak_ptr<RenderableSceneObject>;
    struct Tangents {
        std::optional<float> x_ra, x_rb, y_ra, y_rb;
    };

    void drop(const ObjectRef& object, math::Point2<int> target, float time, const Tangents& tangents,
              bool click_enabled);
    void update(float dt);
    // The object stays where its flight left it.
    void break_drop(const RenderableSceneObject* object);
    bool is_dropping(const RenderableSceneObject* object, bool* click_enabled = nullptr) const;
    // The scene is detached: every flight ends where it is.
    void stop_all();

    void save(io::OStream& s) const;
    void load(io::IStream& s);

private:
    struct Flight {
        ObjectRef object;
        math::Point2<int> target;
        bool click_enabled = false;
    };
    using Key = std::weak_ptr<ArcController>;

    ControllersList controllers_;
    std::map<Key, Flight, std::owner_less<Key>> flights_;
};

}  // namespace kolta::fw_game::lw_engine

#pragma once
// Hints on screen: a ring of sparkles circling an object or an inventory slot, a 3-D
// animation at a scene exit, and a star that flies to its target, leaves a trail and
// stays as a mark for a while; plus the controllers that move a hint to an object or keep
// it on an inventory slot. The hint game object holds them and drops them once finished.
// Main thread only.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/base_renderable.h"
#include "fw_game/controllers.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
}
namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d
namespace kolta::fw_game {
class GameResources;
namespace logic {
class BaseGame;
}
}  // namespace kolta::fw_game

namespace kolta::fw_game::lw_engine {

class InventoryGameObject;
class InventoryItemSceneObject;
class RenderableSceneObject;

class BaseHintRenderable : public BaseRenderable {
public:
    void update(float dt) override;
    virtual void on_position_changed() {}

    void set_position(math::Point2<int> position);
    math::Point2<int> position() const { return position_; }
    void add_controller(std::shared_ptr<BaseController> controller) { controllers_.add(std::move(controller)); }
    void disappear() { disappearing_ = true; }
    bool is_disappearing() const { return disappearing_; }
    // Asked to go away: fades out as after disappear.
    void request_remove() { disappear(); }

protected:
    ControllersList controllers_;
    bool disappearing_ = false;
    math::Point2<int> position_{0, 0};
};

// A ring of count images that fades in, turns, and fades out after duration seconds.
class HintRenderable : public BaseHintRenderable {
public:
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    void set_image(std::shared_ptr<Fw::Image> image) { image_ = std::move(image); }
    void set_infinite(bool infinite) { infinite_ = infinite; }
    void set_radius(unsigned radius) { radius_ = radius; }
    float alpha() const { return alpha_; }
    float remaining() const { return remaining_; }
    bool is_infinite() const { return infinite_; }
    unsigned radius() const { return radius_; }

private:
    float duration_ = 20.0f;
    float remaining_ = 20.0f;
    bool infinite_ = false;
    float angle_ = 0.0f;
    float alpha_ = 0.0f;
    std::shared_ptr<Fw::Image> image_;
    unsigned radius_ = 125;
    unsigned count_ = 20;
    float scale_ = 0.25f;
};

// A ring on a scene object: it goes when the object is gone, hidden or under a mini game.
class RenderableSceneObjectHintRenderable : public HintRenderable {
public:
    // At the object's hint point, with the image "game/hint" of its game's resources.
    explicit RenderableSceneObjectHintRenderable(const std::shared_ptr<RenderableSceneObject>& object);
    void update(float dt) override;
    // The ring follows another object from now on.
    void retarget(const std::shared_ptr<RenderableSceneObject>& object) { object_ = object; }

private:
    std::weak_ptr<RenderableSceneObject> object_;
};

// A ring on the inventory slot of an item; it follows the slot when the panel scrolls.
class InventoryItemSceneObjectHintRenderable : public HintRenderable {
public:
    // game: the game whose resources and inventory are used (may be null).
    InventoryItemSceneObjectHintRenderable(const std::shared_ptr<InventoryItemSceneObject>& item, logic::BaseGame* game);
    void update(float dt) override;

private:
    void place();

    std::weak_ptr<InventoryItemSceneObject> item_;
    logic::BaseGame* game_;
};

// A 3-D animation played once at a point; it fades out in a second after disappear.
class Animation3DHintRenderable : public BaseHintRenderable {
public:
    explicit Animation3DHintRenderable(std::shared_ptr<fw::a3d::Animation> animation);
    ~Animation3DHintRenderable() override;
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    void on_position_changed() override;

private:
    std::unique_ptr<fw::a3d::AnimationRender> render_;
};

// A star that flies from start to the position in flight_time, leaving a trail; then
// a mark stays for linger_time and fades out.
class Quillmere3HintRenderable : public BaseHintRenderable {
public:
    Quillmere3HintRenderable();
    ~Quillmere3HintRenderable() override;
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    // Called at the end of load_animations.
    virtual void load_extra_animations(GameResources* resources) {}

    void set_start(math::Point2<float> start) { start_ = start; }
    // The second point of the hint: where the star starts.
    void set_anchor(math::Point2<float> anchor) { start_ = anchor; }
    math::Point2<float> start() const { return start_; }
    // Any of the three animations may be missing.
    void load_animations(GameResources* resources);
    void set_animations(std::shared_ptr<fw::a3d::Animation> mark, std::shared_ptr<fw::a3d::Animation> star,
                        std::shared_ptr<fw::a3d::Animation> trail);
    void set_mark_scale(float scale);

    bool has_star() const { return star_ != nullptr; }
    float flight_remaining() const { return flight_remaining_; }
    float linger_remaining() const { return linger_remaining_; }
    size_t trail_size() const { return trail_.size(); }
    // The current opacity 0..1 of the mark.
    float alpha() const;

protected:
    math::Point2<float> start_{0, 0};
    float flight_time_ = 1.0f;
    float flight_remaining_ = 1.0f;
    float linger_time_ = 5.0f;
    float linger_remaining_ = 5.0f;
    float trail_period_ = 0.05f;
    float trail_timer_ = 0.05f;
    float fade_remaining_ = 1.0f;
    std::unique_ptr<fw::a3d::AnimationRender> mark_;
    std::unique_ptr<fw::a3d::AnimationRender> star_;
    std::shared_ptr<fw::a3d::Animation> trail_animation_;
    std::list<std::unique_ptr<fw::a3d::AnimationRender>> trail_;
};

// The star hint with a second, half-size mark kept on the hint's target.
class Quillmere3DoubleHintRenderable : public Quillmere3HintRenderable {
public:
    Quillmere3DoubleHintRenderable();
    ~Quillmere3DoubleHintRenderable() override;
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    void load_extra_animations(GameResources* resources) override;
    // The attach step of load_extra_animations with the animation itself.
    void attach_second_pointer(std::shared_ptr<fw::a3d::Animation> animation);
    const fw::a3d::AnimationRender* second_pointer() const { return second_.get(); }

private:
    std::unique_ptr<fw::a3d::AnimationRender> second_;
};

// Moves a hint from where it is to the centre of an object in 0.5 s.
class MoveHintRenderableToObject : public BaseController {
public:
    MoveHintRenderableToObject(const std::shared_ptr<BaseHintRenderable>& hint,
                               const std::shared_ptr<RenderableSceneObject>& target);
    void update(float dt) override;
    float progress() const { return progress_; }

private:
    math::Point2<float> start_;
    std::weak_ptr<BaseHintRenderable> hint_;
    std::weak_ptr<RenderableSceneObject> target_;
    float progress_ = 0.0f;
};

// Keeps a hint on the inventory slot of a named item; asks the hint to go once the item
// leaves the inventory. A star hint starts at the slot (its anchor follows it), unless
// the slot is what the star aims at (its position follows it).
class InventorySlotUpdatePositionController : public BaseController {
public:
    enum class Follow { star_start, hint_position };

    InventorySlotUpdatePositionController(std::weak_ptr<BaseHintRenderable> hint, std::weak_ptr<InventoryGameObject> inventory,
                                          std::string item_name, Follow follow = Follow::star_start);
    void update(float dt) override;

private:
    std::weak_ptr<BaseHintRenderable> hint_;
    std::weak_ptr<InventoryGameObject> inventory_;
    std::string item_name_;
    Follow follow_;
};

// The point every hint aims at: the click mask's centre for a material object with a
// mask, else the centre of the object, plus its hint offset.
math::Point2<int> hint_point(const RenderableSceneObject& object);
// The screen centre of the inventory slot showing the entry; false without a panel.
bool inventory_slot_centre(const InventoryGameObject& inventory, size_t entry_index, math::Point2<int>& out);
// The game's resources of a game; null without a session.
GameResources* game_resources_of_game(const logic::BaseGame* game);

}  // namespace kolta::fw_game::lw_engine

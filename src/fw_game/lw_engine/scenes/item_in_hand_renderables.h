#pragma once
// What the player carries and what flies back when it is let go: the inventory item under
// the pointer (its in-hand picture or 3-D animation, a short squeeze over a target and a
// contour while over one), its global-inventory variant, the fly-backs of an item into its
// inventory slot and of an object in hand to its place, and the hint that shrinks away
// where the item can be used. The scene input handler makes them and hands them to the
// game screen. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/base_renderable.h"
#include "fw_game/controllers.h"
#include "fw_game/image_renderable.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
class MemoryImage;
}  // namespace Fw
namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d
namespace kolta::fw_game {
class GameResources;
}

namespace kolta::fw_game::lw_engine {

class BrevinorSceneInputHandler;
class HandInventory;
class HandItem;
class SceneObjectRenderableInterface;

class InventoryItemInHandRenderable : public BaseRenderable {
public:
    InventoryItemInHandRenderable(std::weak_ptr<HandItem> item, const BrevinorSceneInputHandler* handler,
                                  bool contour_enabled);
    ~InventoryItemInHandRenderable() override;

    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    void set_over_target(bool over) { over_target_ = over; }
    // A squeeze to half size and back within 0.2 s.
    void start_pulse();
    // The in-hand picture, loaded on first need; empty without one.
    std::shared_ptr<Fw::Image> picture();

    float scale() const { return scale_; }
    float contour_alpha() const { return contour_alpha_; }
    bool over_target() const { return over_target_; }
    const std::shared_ptr<Fw::MemoryImage>& contour_image() const { return contour_image_; }

protected:
    virtual std::shared_ptr<Fw::Image> load_image(const std::string& name);
    virtual std::shared_ptr<fw::a3d::Animation> load_animation(const std::string& name);
    virtual std::string resource_name(const std::string& name) const { return name; }
    const BrevinorSceneInputHandler* handler() const { return handler_; }

private:
    void load_pictures();
    void build_contour();
    math::Point2<int> pointer() const;

    std::weak_ptr<HandItem> item_;
    const BrevinorSceneInputHandler* handler_;
    bool contour_enabled_;
    bool over_target_ = false;
    bool loaded_ = false;
    std::shared_ptr<Fw::Image> picture_;
    std::shared_ptr<fw::a3d::AnimationRender> animation_;
    std::shared_ptr<Fw::MemoryImage> contour_image_;
    math::Point2<int> contour_offset_{0, 0};
    bool contour_built_ = false;
    float contour_alpha_ = 0.0f;
    float scale_ = 1.0f;
    float pulse_from_scale_ = 1.0f;
    float pulse_to_scale_ = 1.0f;
    float pulse_time_ = 0.0f;
    float pulse_time_left_ = 0.0f;
};

// Pictures of the global inventory come from the game's resources, by chapter folder.
class GlobalInventoryItemInHandRenderable : public InventoryItemInHandRenderable {
public:
    using InventoryItemInHandRenderable::InventoryItemInHandRenderable;

protected:
    std::shared_ptr<Fw::Image> load_image(const std::string& name) override;
    std::shared_ptr<fw::a3d::Animation> load_animation(const std::string& name) override;
    std::string resource_name(const std::string& name) const override;
};

// An unused item's picture on its way back into its inventory slot.
class InventoryItemFlyBackRenderable : public BaseRenderable {
public:
    InventoryItemFlyBackRenderable(const std::shared_ptr<Fw::Image>& image, math::Point2<int> start,
                                   std::weak_ptr<HandInventory> inventory, std::string item_name);
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    void on_finished() override;

    bool arrived() const { return arrived_; }
    math::Point2<int> target_position() const { return target_position_; }

private:
    std::weak_ptr<HandInventory> inventory_;
    std::string item_name_;
    math::Point2<int> target_position_{0, 0};
    math::Dimensions2<int> target_size_{0, 0};
    bool started_ = false;
    bool arrived_ = false;
    bool done_ = false;
    std::shared_ptr<ImageRenderable> picture_;
    ControllersList controllers_;
};

// A released object in hand's picture on its way back to the object's place; the object's
// own renderable is hidden meanwhile.
class ObjectInHandFlyBackRenderable : public BaseRenderable {
public:
    ObjectInHandFlyBackRenderable(const std::shared_ptr<SceneObjectRenderableInterface>& renderable,
                                  math::Point2<int> start, math::Point2<int> object_position);
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    void on_finished() override;

private:
    std::weak_ptr<SceneObjectRenderableInterface> renderable_;
    math::Point2<int> target_position_{0, 0};
    math::Dimensions2<int> target_size_{0, 0};
    bool started_ = false;
    bool arrived_ = false;
    std::shared_ptr<ImageRenderable> picture_;
    ControllersList controllers_;
};

// "game/item_in_hand_target_hint" shrinking to nothing about a point within the time.
class ItemInHandTargetHintRenderable : public ImageRenderable {
public:
    ItemInHandTargetHintRenderable(float time, math::Point2<int> centre, GameResources* resources);
    // The image given directly (tools and tests).
    ItemInHandTargetHintRenderable(float time, math::Point2<int> centre, std::shared_ptr<Fw::MemoryImage> image);
    void update(float dt) override;

private:
    math::Point2<int> centre_;
    float total_;
    float left_;
};

}  // namespace kolta::fw_game::lw_engine

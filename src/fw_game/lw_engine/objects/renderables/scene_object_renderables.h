#pragma once
// What a renderable scene object draws: one renderable behind a uniform interface
// (position, alpha, colour, scale, rotation, draw mode, texture-stage operations, size,
// hit test), so that the object applies its attributes without knowing what it shows. A
// still image with an optional shadow, a 3-D animation, the empty placeholder, and the
// particle effect that follows an object. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "fw_game/base_renderable.h"
#include "fw_game/image_renderable.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
class MemoryImage;
}  // namespace Fw
namespace kolta::fw {
class FwPropertyHolder;
class hgeParticleSystem;
}  // namespace kolta::fw
namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d

namespace kolta::fw_game::lw_engine {

// Each coordinate rounded half away from zero.
math::Point2<int> round_point(math::Point2<float> point);

class SceneObjectRenderableInterface : public BaseRenderable {
public:
    void draw(Fw::Graphics& graphics) override = 0;

    void set_position(math::Point2<int> position) {
        set_position(math::Point2<float>{float(position.x), float(position.y)});
    }
    virtual void set_position(math::Point2<float> position) = 0;
    // 0..1.
    virtual void set_alpha(float alpha) = 0;
    virtual void set_color(const Fw::Color& color) = 0;
    virtual void set_scale(float scale) = 0;
    // Radians about a centre relative to the picture.
    virtual void set_angle(float angle, float centre_x, float centre_y) = 0;
    // 0 normal, 1 additive, 2 multiplicative, 3 replace.
    virtual void set_draw_mode(int32_t mode) = 0;
    // Texture-stage operations: 4 modulate, 12 blend by diffuse alpha; 2 and 3 pick an argument.
    virtual void set_color_op(int32_t op) = 0;
    virtual void set_alpha_op(int32_t op) = 0;

    math::Point2<int> position() const { return round_point(float_position()); }
    virtual math::Point2<float> float_position() const = 0;
    virtual math::Dimensions2<int> dimensions() = 0;
    virtual float alpha() const = 0;
    virtual Fw::Color color() const = 0;
    virtual float scale() const = 0;
    virtual float angle() const = 0;
    virtual bool has_picture() const = 0;
    // The point, in scene pixels, falls on a visible pixel of the picture.
    virtual bool hit_test(math::Point2<int> point) = 0;
};

// A still image with an optional shadow drawn below it at an offset.
class SceneObjectRenderable : public SceneObjectRenderableInterface {
public:
    // With a shadow and a live holder, "shadow_offset" of the holder is bound.
    SceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image, std::shared_ptr<Fw::MemoryImage> shadow,
                          const std::shared_ptr<fw::FwPropertyHolder>& holder, int32_t deep_level);
    SceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image, int32_t deep_level);
    explicit SceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image = nullptr)
        : SceneObjectRenderable(std::move(image), 0) {}
    ~SceneObjectRenderable() override;

    void draw(Fw::Graphics& graphics) override;
    using SceneObjectRenderableInterface::set_position;
    void set_position(math::Point2<float> position) override;
    void set_alpha(float alpha) override;
    void set_color(const Fw::Color& color) override;
    void set_scale(float scale) override;
    void set_angle(float angle, float centre_x, float centre_y) override;
    void set_draw_mode(int32_t mode) override;
    void set_color_op(int32_t op) override;
    void set_alpha_op(int32_t op) override;
    math::Point2<float> float_position() const override;
    math::Dimensions2<int> dimensions() override;
    float alpha() const override { return image_.alpha(); }
    Fw::Color color() const override { return image_.color(); }
    float scale() const override { return image_.scale(); }
    float angle() const override { return image_.angle(); }
    bool has_picture() const override { return image_.image() != nullptr; }
    bool hit_test(math::Point2<int> point) override;

    void set_image(std::shared_ptr<Fw::MemoryImage> image) { image_.set_image(std::move(image)); }
    const std::shared_ptr<Fw::MemoryImage>& image() const { return image_.image(); }
    void set_shadow_image(std::shared_ptr<Fw::MemoryImage> image) { shadow_.set_image(std::move(image)); }
    const std::shared_ptr<Fw::MemoryImage>& shadow_image() const { return shadow_.image(); }
    void set_shadow_visible(bool visible) { shadow_visible_ = visible; }
    void set_shadow_offset(math::Point2<int> offset);
    math::Point2<int> shadow_offset() const { return shadow_offset_; }
    const ImageRenderable& image_renderable() const { return image_; }

private:
    ImageRenderable image_;
    ImageRenderable shadow_;
    bool shadow_visible_ = true;
    math::Dimensions2<int> image_size_{0, 0};
    math::Point2<int> shadow_offset_{0, 0};
    // The holder's updater may outlive this renderable; it checks this token first.
    std::shared_ptr<SceneObjectRenderable*> alive_;
};

// A 3-D animation; it restarts from 0 whenever it is shown or hidden.
class Animation3dSceneObjectRenderable : public SceneObjectRenderableInterface {
public:
    Animation3dSceneObjectRenderable(std::shared_ptr<fw::a3d::Animation> animation, int32_t deep_level);
    ~Animation3dSceneObjectRenderable() override;

    void update(float dt) override;
    void on_visibility_changed() override;
    void draw(Fw::Graphics& graphics) override;
    using SceneObjectRenderableInterface::set_position;
    void set_position(math::Point2<float> position) override;
    void set_alpha(float alpha) override;
    void set_color(const Fw::Color& color) override;
    void set_scale(float scale) override;
    void set_angle(float angle, float centre_x, float centre_y) override;
    void set_draw_mode(int32_t mode) override;
    void set_color_op(int32_t op) override { color_op_ = op; }
    void set_alpha_op(int32_t op) override { alpha_op_ = op; }
    math::Point2<float> float_position() const override;
    math::Dimensions2<int> dimensions() override;
    float alpha() const override;
    Fw::Color color() const override;
    float scale() const override;
    float angle() const override;
    bool has_picture() const override;
    bool hit_test(math::Point2<int> point) override;

    void set_time(float seconds);
    float time() const;
    float play_time() const;
    bool is_looping() const;
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }
    void set_play_k(float play_k) { play_k_ = play_k; }
    float play_k() const { return play_k_; }
    const std::shared_ptr<fw::a3d::Animation>& animation() const;
    fw::a3d::AnimationRender& render() { return *render_; }
    // Left, top, width, height of the animation on the screen now.
    void out_box(float& left, float& top, float& width, float& height) const;
    int points_count();
    // Throws std::out_of_range for an index outside the points.
    const std::string& point_name(int index);
    // The picture in a render target whose sides are the box's rounded up to powers of
    // two, the box's top-left corner at the origin; empty without an animation.
    std::shared_ptr<Fw::Image> to_image();

private:
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    std::vector<std::string> point_names_;
    bool points_read_ = false;
    float play_k_ = 1.0f;
    bool paused_ = false;
    int32_t color_op_ = 4;
    int32_t alpha_op_ = 4;
};

// Shown when an object has nothing to show: draws nothing and is never hit.
class EmptySceneObjectRenderable : public SceneObjectRenderableInterface {
public:
    void draw(Fw::Graphics&) override {}
    using SceneObjectRenderableInterface::set_position;
    void set_position(math::Point2<float>) override {}
    void set_alpha(float) override {}
    void set_color(const Fw::Color&) override {}
    void set_scale(float) override {}
    void set_angle(float, float, float) override {}
    void set_draw_mode(int32_t) override {}
    void set_color_op(int32_t) override {}
    void set_alpha_op(int32_t) override {}
    math::Point2<float> float_position() const override { return {0, 0}; }
    math::Dimensions2<int> dimensions() override { return {1, 1}; }
    float alpha() const override { return 1.0f; }
    Fw::Color color() const override { return {255, 255, 255, 255}; }
    float scale() const override { return 1.0f; }
    float angle() const override { return 0.0f; }
    bool has_picture() const override { return true; }
    bool hit_test(math::Point2<int>) override { return false; }
};

// A particle effect that follows its owner's picture at an offset, one depth above it,
// and stays where it is once the owner has finished; it finishes when no particle lives.
class ParticlesRenderable : public BaseRenderable {
public:
    // A null emitter finishes at the first update.
    ParticlesRenderable(std::shared_ptr<Fw::Image> image, std::unique_ptr<fw::hgeParticleSystem> emitter,
                        int32_t deep_level);
    ~ParticlesRenderable() override;

    void attach(std::weak_ptr<SceneObjectRenderableInterface> owner, math::Point2<int> offset);
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    math::Point2<int> emitter_position() const { return emitter_position_; }
    bool has_owner() const { return !owner_.expired(); }

private:
    std::shared_ptr<Fw::Image> image_;
    std::unique_ptr<fw::hgeParticleSystem> emitter_;
    std::weak_ptr<SceneObjectRenderableInterface> owner_;
    math::Point2<int> offset_{0, 0};
    math::Point2<int> emitter_position_{0, 0};
};

}  // namespace kolta::fw_game::lw_engine

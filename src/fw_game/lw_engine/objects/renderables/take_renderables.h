#pragma once
// The effects that show a hidden object being taken: its picture pulses where it lay and
// whirls into a target rectangle (the name's place in the list, an inventory slot). The
// creator hands the effect to a layer of renderables and hears of the take through the
// taken callback, which runs once, when the effect finishes; an effect dropped before it
// finished never calls it. Main thread only.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "fw_game/base_renderable.h"
#include "fw_game/controllers.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
class MemoryImage;
}  // namespace Fw

namespace kolta::fw {
class hgeParticleSystem;
}
namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d

namespace kolta::fw_game {
class GameResources;
class ImageRenderable;
}  // namespace kolta::fw_game

namespace kolta::fw_game::lw_engine {

// Base of the take effects: its on-finished runs the taken callback.
class TakeItemByNameRenderable : public BaseRenderable {
public:
    void update(float dt) override {}
    void on_finished() override;
    void set_on_taken(std::function<void()> on_taken) { on_taken_ = std::move(on_taken); }

private:
    std::function<void()> on_taken_;
};

// Moves a picture's four corners on a spinning, shrinking path into a target rectangle,
// fitted inside it and centred on it; a picture that goes away ends the move at once.
class WhirlMoveImageRenderableController : public BaseController {
public:
    WhirlMoveImageRenderableController(const std::shared_ptr<ImageRenderable>& picture, math::Point2<int> target,
                                       math::Dimensions2<int> target_size, unsigned turns, float duration);
    void update(float dt) override;
    void set_on_finish(std::function<void()> on_finish) { on_finish_ = std::move(on_finish); }

private:
    using PointF = math::Point2<float>;
    void end();

    std::weak_ptr<ImageRenderable> picture_;
    math::Point2<int> target_;
    math::Dimensions2<int> target_size_;
    unsigned turns_;
    float duration_;
    bool started_ = false;
    std::function<void()> on_finish_;
    PointF start_centre_;
    PointF end_centre_;
    float end_scale_ = 1.0f;
    PointF start_corners_[4];
    float remaining_;
};

// The picture pulses three times where it lay (its corners 10 pixels further out and
// back, 0.15 s each way), then whirls into the target rectangle in 0.5 s with one turn.
class TakeObjectRenderable : public TakeItemByNameRenderable {
public:
    TakeObjectRenderable(std::shared_ptr<Fw::MemoryImage> image, math::Point2<int> start, math::Point2<int> target,
                         math::Dimensions2<int> target_size, int deep_level);
    ~TakeObjectRenderable() override;

    void update(float dt) override;
    void on_finished() override;
    void draw(Fw::Graphics& graphics) override;

    const std::shared_ptr<ImageRenderable>& picture() const { return picture_; }

private:
    void start();

    math::Point2<int> start_;
    math::Point2<int> target_;
    math::Dimensions2<int> target_size_;
    bool started_ = false;
    bool done_ = false;
    std::shared_ptr<ImageRenderable> picture_;
    ControllersList controllers_;
};

// The item burns away in place: a disappearing animation shows the item's own picture on
// its "@ghost_object" plane, and fog puffs spread over the item's shape start at random
// small delays. The taken callback runs once the taken delay has passed (a negative
// delay: when the effect ends).
class BurnOutTakeItemByNameRenderable : public TakeItemByNameRenderable {
public:
    using AnimationSource = std::function<std::shared_ptr<fw::a3d::Animation>(const std::string& name)>;

    BurnOutTakeItemByNameRenderable(const AnimationSource& source, const std::shared_ptr<Fw::Image>& picture,
                                    math::Point2<int> position, const std::shared_ptr<Fw::Image>& mask,
                                    math::Point2<int> fog_origin, float taken_delay);
    ~BurnOutTakeItemByNameRenderable() override;

    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    // The fog grid's step over a mask of that size, and the jitter range of a step.
    static int fog_step(int width, int height);
    static int fog_jitter(int step);

    const std::shared_ptr<fw::a3d::AnimationRender>& burn() const { return burn_; }
    const std::shared_ptr<Fw::MemoryImage>& ghost() const { return ghost_; }
    size_t fog_count() const { return fog_.size(); }

private:
    std::shared_ptr<fw::a3d::AnimationRender> burn_;
    std::shared_ptr<Fw::MemoryImage> ghost_;
    float taken_delay_;
    bool taken_fired_ = false;
    std::list<std::pair<float, std::shared_ptr<fw::a3d::AnimationRender>>> fog_;
};

// Stars trail a flying picture: emitted at its centre while it lives, drawn just below it
// (mode 0), just above it (mode 1) or at the trail's own deep level (any other mode). When
// the picture goes or finishes no more stars come, and the trail ends after its last one.
class TakeItemParticlesRenderable : public BaseRenderable {
public:
    static constexpr const char* description_file = "take_item.psi";
    static constexpr const char* star_image = "particles/sick_star_2";

    TakeItemParticlesRenderable(GameResources& resources, const std::shared_ptr<ImageRenderable>& target,
                                int layer_mode);
    ~TakeItemParticlesRenderable() override;

    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    bool emitting() const { return emitting_; }
    // Live stars; 0 without an emitter.
    int stars() const;

private:
    std::weak_ptr<ImageRenderable> target_;
    int layer_mode_;
    std::unique_ptr<fw::hgeParticleSystem> emitter_;
    bool emitting_ = true;
    bool started_ = false;
};

}  // namespace kolta::fw_game::lw_engine

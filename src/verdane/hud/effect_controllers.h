#pragma once
// The controllers that carry no item: the companion's fire burst played once at a point,
// a panel's snapshot growing out of a clicked point (or shrinking back into it) while its
// host takes no input, and a sold bouquet's snapshot swelling and fading. Main thread only.
#include <array>
#include <functional>
#include <memory>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/vector2.h"
#include "verdane/hud/controllers.h"

namespace Fw {
class Image;
}

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class HelperFireController : public Controller {
public:
    static constexpr const char* animation_path = "data/bugs/helper/fire_attack_a3d/fire_attack.a3d";

    // Made by the class factory when a saved farm is read: finished at once.
    HelperFireController();
    // Without the animation it is finished at once.
    explicit HelperFireController(const math::Vector2<float>& position);

    // Finishes once the animation has played through.
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;
    const std::shared_ptr<fw::a3d::AnimationRender>& render() const { return render_; }

private:
    std::shared_ptr<fw::a3d::AnimationRender> render_;
};

class ComeUpControlFromPointController : public Controller {
public:
    // Swallows every event the screen offers it while the panel moves.
    class AllEventsHandler : public fw::Control {
    public:
        fw::VotingResult catch_event(const fw::events::Event& event) override { return true; }
        fw::HandlingResult process_event(const fw::events::Event& event) override { return true; }
    };

    // Grows from start to end (reverse: shrinks from end back to start) over duration
    // seconds, then calls on_done. The host takes no input meanwhile.
    ComeUpControlFromPointController(std::shared_ptr<Fw::Image> image, const math::Point2<int>& start,
                                     const math::Point2<int>& end, const math::Dimensions2<int>& size,
                                     float duration, std::function<void()> on_done, fw::Control* host,
                                     bool reverse);
    ~ComeUpControlFromPointController() override;

    // The clock moves only after a draw, so a burst of updates between two frames does not
    // skip the animation.
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;
    // Controllers of this kind are never saved.
    void save(io::OStream& s) const override {}
    void load(io::IStream& s) override {}

    // The rectangle drawn now: x, y, width, height.
    std::array<int, 4> rect() const;
    float elapsed() const { return elapsed_; }
    bool takes_input() const { return handler_ != nullptr; }
    const std::shared_ptr<AllEventsHandler>& handler() const { return handler_; }

private:
    void drop_handler();

    math::Point2<int> start_;
    math::Point2<int> end_;
    math::Dimensions2<int> size_;
    fw::Control* host_;
    bool reverse_;
    float duration_;
    float elapsed_ = 0.0f;
    bool drawn_ = true;
    std::shared_ptr<Fw::Image> image_;
    std::function<void()> on_done_;
    std::shared_ptr<AllEventsHandler> handler_;
};

class BouquetEffectController : public Controller {
public:
    static constexpr float duration = 1.0f;

    // position: the top-left of the snapshot's rectangle on the screen.
    BouquetEffectController(std::shared_ptr<Fw::Image> image, const math::Point2<int>& position);

    void update(float dt) override;
    // Centred on its rectangle, scaled by |2 - p| with alpha p x 255, p = time left / duration.
    void draw(Fw::Graphics& g) override;
    void save(io::OStream& s) const override {}
    void load(io::IStream& s) override {}

    float progress() const { return time_left_ / duration; }
    float scale() const;
    int alpha() const;

private:
    std::shared_ptr<Fw::Image> image_;
    math::Point2<int> position_;
    float time_left_ = duration;
};

}  // namespace kolta::verdane

#pragma once
// The transitions that cover a scene change: a black fade out of the leaving scene, a
// black fade in of the new one, and a picture of the old screen fading through black
// while the next scene loads. The game polls is_complete to end the change. While the
// game loads a scene on its own thread the picture transition stays black and each of its
// draws ends with a short sleep that leaves processor time to the loading. Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "fw_game/base_renderable.h"
#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game::lw_engine {

class AlphaFaderImageRenderable;
class BrevinorGame;

// The pause that ends a draw during loading (15 ms); tests install one that only counts.
using TransitionSleep = std::function<void(std::chrono::milliseconds)>;
void set_transition_sleep(TransitionSleep sleep);
void transition_sleep();

class BaseChangeSceneRenderable : public BaseRenderable {
public:
    virtual bool is_complete() const = 0;

protected:
    // Black of that alpha (0..1, rounded half away from zero) over the rectangle, with the
    // drawing colour kept.
    virtual void fill_black(Fw::Graphics& graphics, int x, int y, int width, int height, float alpha);
};

class FadeOutCurrentSceneRenderable : public BaseChangeSceneRenderable {
public:
    explicit FadeOutCurrentSceneRenderable(float time);
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    bool is_complete() const override { return remaining_ <= 0.0f; }

private:
    float time_;
    float remaining_;
};

// Time runs only across frames that were drawn, so a long first frame of the new scene
// does not eat the fade.
class FadeInCurrentSceneRenderable : public BaseChangeSceneRenderable {
public:
    explicit FadeInCurrentSceneRenderable(float time);
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    bool is_complete() const override { return remaining_ <= 0.0f; }

private:
    float time_;
    float remaining_;
    bool drawn_ = false;
};

class ShowSceneRenderable : public BaseChangeSceneRenderable {
public:
    // The picture's alpha runs from 1 to 0 in image_fade_time; then black_time of black
    // clears once the game is not loading. A black time that is not positive means none.
    ShowSceneRenderable(std::shared_ptr<Fw::MemoryImage> image, const BrevinorGame* game, float image_fade_time,
                        float black_time);
    ~ShowSceneRenderable() override;

    void set_position(math::Point2<int> position);
    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    bool is_complete() const override;

    float black_remaining() const { return black_remaining_; }
    bool image_finished() const;

private:
    bool loading() const;

    std::unique_ptr<AlphaFaderImageRenderable> image_;
    const BrevinorGame* game_;
    float black_time_;
    float black_remaining_;
};

// Zooms into a point of the captured scene until its zoom-wide rectangle fills the
// screen, with the overlay (the interface alone) drawn unscaled over it; the zoom halts
// before its final phase while the next scene loads, then fades the picture out.
class ShowSceneZoomInRenderable : public BaseChangeSceneRenderable {
public:
    // point: in window coordinates; the zoom rectangle is kept on the screen.
    ShowSceneZoomInRenderable(const BrevinorGame* game, std::shared_ptr<Fw::MemoryImage> scene_image,
                              std::shared_ptr<Fw::MemoryImage> overlay_image, math::Point2<int> point,
                              uint32_t zoom_width, float total_time, float final_time);

    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;
    bool is_complete() const override;

    float centre_x() const { return centre_x_; }
    float centre_y() const { return centre_y_; }
    uint32_t zoom_width() const { return zoom_width_; }
    float total_time() const { return total_time_; }
    float final_time() const { return final_time_; }
    float elapsed() const { return elapsed_; }
    // 1 until the final phase, then down to 0.
    float alpha() const;

private:
    bool loading() const;

    const BrevinorGame* game_;
    std::shared_ptr<Fw::MemoryImage> scene_image_;
    std::shared_ptr<Fw::MemoryImage> overlay_image_;
    float centre_x_ = 0;
    float centre_y_ = 0;
    uint32_t zoom_width_;
    float total_time_;
    float final_time_;
    float elapsed_ = 0;
};

}  // namespace kolta::fw_game::lw_engine

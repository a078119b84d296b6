#pragma once
// A spot that plays a frame animation cut from one image: a clock in whole milliseconds
// mapped to a frame, forwards or backwards, once or looping, drawn mirrored, tinted,
// additive, scaled, turned or through a free 4x4 transform. Its owner updates and draws
// it. Main thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "framework/images/geometry.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/math/matrix4.h"
#include "kolta/math/point2.h"

namespace Fw {
class Image;
}

namespace kolta::fw {

class AnimationData;

class AnimationSpot : public BasicSpot {
public:
    AnimationSpot();
    ~AnimationSpot() override;

    // Takes the image's frame data from the skin (its own grid without one); a spot with
    // frames takes the full frame size.
    void set_image(const std::shared_ptr<Fw::Image>& image);
    const std::shared_ptr<Fw::Image>& get_image() const;
    bool has_image() const;
    // Set the image first: the frame time divides the play time among its frames.
    void set_play_time(float seconds);
    float get_play_time() const;
    void set_time(float seconds);
    float get_time() const;

    void play();
    void stop();
    void pause();
    void resume();
    bool is_playing() const;
    bool is_stopped() const;

    void set_loop(bool loop);
    bool get_loop() const;
    void set_mirrored(bool mirrored);
    bool is_mirrored() const;
    void set_additive(bool additive);
    bool is_additive() const;
    // 0 forwards, 1 backwards; any other value makes update throw.
    void set_direction(int direction);
    int get_direction() const;
    void set_color(const Fw::Color& color);
    const Fw::Color& get_color() const;
    void set_rotation(float radians);
    float get_rotation() const;
    void set_scale(float scale);
    float get_scale() const;
    void set_hide_when_stopped(bool hide);
    void set_alpha(float alpha);
    float get_alpha() const;
    void set_transform(const math::Matrix4<float>& transform);
    const math::Matrix4<float>& get_transform() const;

    // The rectangle moves to the truncated point; the fraction is kept for drawing.
    void set_position(const math::Point2<float>& position);
    using BasicSpot::set_position;
    math::Point2<float> get_position() const;

    int get_frame_count() const;
    int get_frame_index() const;
    math::Point2<int> get_frame_size() const;
    const std::shared_ptr<AnimationData>& get_frames() const;
    // The current frame's rectangle in the image.
    const Fw::Rect& get_source_rect() const;

    // A new spot with this one's settings, neither playing nor stopped, not mirrored.
    virtual std::unique_ptr<AnimationSpot> clone() const;

protected:
    void on_draw(Fw::Graphics* g) override;
    // True when a run ends, or when it goes on and the frame changed.
    bool on_update(float seconds) override;
    void on_position_changed() override;

private:
    struct Impl;
    bool select_frame();
    bool advance(float seconds);

    std::unique_ptr<Impl> impl_;
};

// Fills a spot from the skin at the path: position, the image resource of that id, the
// play time ("play_time", required), "loop" and "additive". It does not start playing.
void load_animation_spot(AnimationSpot& spot, const std::string& path);

}  // namespace kolta::fw

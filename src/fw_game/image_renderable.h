#pragma once
// One shared image drawn at a float position, tinted by a colour (whose alpha is the
// renderable's opacity), optionally scaled, rotated, or stretched onto four free corner
// points (top-left, top-right, bottom-right, bottom-left). Angles are radians, positive
// clockwise on the screen. It never finishes by itself; controllers change it from outside.
#include <memory>
#include <optional>

#include "framework/images/color.h"
#include "fw_game/base_renderable.h"
#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw_game {

class ImageRenderable : public BaseRenderable {
public:
    using PointF = math::Point2<float>;

    ImageRenderable(std::shared_ptr<Fw::MemoryImage> image, int deep_level);

    void set_image(std::shared_ptr<Fw::MemoryImage> image) { image_ = std::move(image); }
    const std::shared_ptr<Fw::MemoryImage>& image() const { return image_; }
    // (0, 0) without an image.
    math::Point2<int> image_size() const;

    void set_position(const math::Point2<int>& position);
    void set_position(const PointF& position);
    PointF exact_position() const { return {x_, y_}; }
    // Each coordinate rounded half away from zero.
    math::Point2<int> position() const;

    void set_color(const Fw::Color& color) { color_ = color; }
    Fw::Color& color() { return color_; }
    const Fw::Color& color() const { return color_; }
    // Clamped to [0, 1]; stored as a byte, a·255 + 0.5 truncated.
    void set_alpha(float alpha);
    float alpha() const { return float(color_.mAlpha) / 255.0f; }

    // Negative scales store 0.
    void set_scale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    float scale() const { return scale_; }
    void set_draw_mode(int mode) { draw_mode_ = mode; }
    int draw_mode() const { return draw_mode_; }
    void set_color_op(int op) { color_op_ = op; }
    void set_alpha_op(int op) { alpha_op_ = op; }

    // Rotation about the image centre: a set rotation centre goes.
    void set_angle(float angle);
    // The centre is in the image's own coordinates; an angle of 0 leaves it as it was.
    void set_rotation(float angle, float centre_x, float centre_y);
    float angle() const { return angle_; }
    // (0, 0) when none is set.
    PointF rotation_centre() const { return rotation_centre_.value_or(PointF{0, 0}); }

    void set_corners(const PointF& top_left, const PointF& top_right, const PointF& bottom_right,
                     const PointF& bottom_left);
    // False (nothing written) while the corners are not set.
    bool corners(PointF& top_left, PointF& top_right, PointF& bottom_right, PointF& bottom_left) const;
    bool corners_set() const { return corners_set_; }
    // The rectangle the image covers now becomes the corners; nothing when they are set
    // already or there is no image.
    void corners_from_placement();
    // Where the diagonals of the corners cross; else the position plus half the unscaled
    // image size.
    PointF centre() const;

    void draw(Fw::Graphics& graphics) override;

private:
    void draw_picture(Fw::Graphics& graphics);

    std::shared_ptr<Fw::MemoryImage> image_;
    int draw_mode_ = 0;
    int color_op_ = 4;
    int alpha_op_ = 4;
    float x_ = 0, y_ = 0;
    Fw::Color color_{255, 255, 255, 255};
    float scale_ = 1;
    float angle_ = 0;
    std::optional<PointF> rotation_centre_;
    bool corners_set_ = false;
    PointF corners_[4];
};

}  // namespace kolta::fw_game

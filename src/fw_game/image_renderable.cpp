#include "fw_game/image_renderable.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace kolta::fw_game {

namespace {

int round_half_away(float value) { return int(value < 0 ? value - 0.5f : value + 0.5f); }

}  // namespace

ImageRenderable::ImageRenderable(std::shared_ptr<Fw::MemoryImage> image, int deep_level) : image_(std::move(image)) {
    set_deep_level(deep_level);
}

math::Point2<int> ImageRenderable::image_size() const {
    if (!image_) return {0, 0};
    return {image_->GetWidth(), image_->GetHeight()};
}

void ImageRenderable::set_position(const math::Point2<int>& position) {
    x_ = float(position.x);
    y_ = float(position.y);
}

void ImageRenderable::set_position(const PointF& position) {
    x_ = position.x;
    y_ = position.y;
}

math::Point2<int> ImageRenderable::position() const { return {round_half_away(x_), round_half_away(y_)}; }

void ImageRenderable::set_alpha(float alpha) {
    // A damaged saved alpha may be no number: it shows nothing.
    alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    color_.mAlpha = int32_t(alpha * 255.0f + 0.5f);
}

void ImageRenderable::set_angle(float angle) {
    angle_ = angle;
    rotation_centre_.reset();
}

void ImageRenderable::set_rotation(float angle, float centre_x, float centre_y) {
    angle_ = angle;
    if (angle != 0) rotation_centre_ = PointF{centre_x, centre_y};
}

void ImageRenderable::set_corners(const PointF& top_left, const PointF& top_right, const PointF& bottom_right,
                                  const PointF& bottom_left) {
    corners_[0] = top_left;
    corners_[1] = top_right;
    corners_[2] = bottom_right;
    corners_[3] = bottom_left;
    corners_set_ = true;
}

bool ImageRenderable::corners(PointF& top_left, PointF& top_right, PointF& bottom_right, PointF& bottom_left) const {
    if (!corners_set_) return false;
    top_left = corners_[0];
    top_right = corners_[1];
    bottom_right = corners_[2];
    bottom_left = corners_[3];
    return true;
}

void ImageRenderable::corners_from_placement() {
    if (corners_set_ || !image_) return;
    const auto size = image_size();
    const float w = scale_ * float(size.x), h = scale_ * float(size.y);
    set_corners({x_, y_}, {x_ + w, y_}, {x_ + w, y_ + h}, {x_, y_ + h});
}

ImageRenderable::PointF ImageRenderable::centre() const {
    if (corners_set_) {
        // Top-left + t·(bottom-right − top-left) meets top-right + u·(bottom-left − top-right).
        const PointF p = corners_[0], q = corners_[1];
        const PointF r{corners_[2].x - p.x, corners_[2].y - p.y};
        const PointF s{corners_[3].x - q.x, corners_[3].y - q.y};
        const float cross = r.x * s.y - r.y * s.x;
        if (std::fabs(cross) >= 1e-6f) {
            const float t = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / cross;
            return {p.x + t * r.x, p.y + t * r.y};
        }
    }
    if (!image_) return {x_, y_};
    const auto size = image_size();
    return {x_ + float(size.x) / 2, y_ + float(size.y) / 2};
}

void ImageRenderable::draw(Fw::Graphics& graphics) {
    if (!image_) return;
    const int32_t saved_color_op = graphics.GetColorOp();
    const int32_t saved_alpha_op = graphics.GetAlphaOp();
    graphics.SetColorOp(color_op_);
    graphics.SetAlphaOp(alpha_op_);
    draw_picture(graphics);
    graphics.SetColorOp(saved_color_op);
    graphics.SetAlphaOp(saved_alpha_op);
}

void ImageRenderable::draw_picture(Fw::Graphics& graphics) {
    if (color_.mAlpha <= 0) return;
    Fw::Image* image = image_.get();
    if (corners_set_) {
        fw::draw_image_quad(image, &graphics, corners_[0], corners_[1], corners_[2], corners_[3], color_, draw_mode_);
        return;
    }
    if (scale_ <= 0) return;
    const auto size = image_size();
    if (scale_ != 1) {
        const float w = float(size.x) * scale_, h = float(size.y) * scale_;
        if (angle_ == 0) {
            fw::draw_image_quad(image, &graphics, {x_, y_}, {x_ + w, y_}, {x_ + w, y_ + h}, {x_, y_ + h}, color_,
                                draw_mode_);
            return;
        }
        const PointF c{x_ + w / 2, y_ + h / 2};
        const float cs = std::cos(angle_), sn = std::sin(angle_);
        auto turned = [&](float u, float v) { return PointF{c.x + cs * u - sn * v, c.y + cs * v + sn * u}; };
        fw::draw_image_quad(image, &graphics, turned(-w / 2, -h / 2), turned(w / 2, -h / 2), turned(w / 2, h / 2),
                            turned(-w / 2, h / 2), color_, draw_mode_);
        return;
    }
    if (angle_ == 0) {
        fw::draw_image_f(image, &graphics, x_, y_, color_, draw_mode_);
    } else if (rotation_centre_) {
        fw::draw_image_rotated(image, &graphics, x_, y_, color_, angle_, rotation_centre_->x, rotation_centre_->y,
                               draw_mode_);
    } else {
        fw::draw_image_rotated_centered(image, &graphics, x_, y_, color_, angle_, draw_mode_);
    }
}

}  // namespace kolta::fw_game

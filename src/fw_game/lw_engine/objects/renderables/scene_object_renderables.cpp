#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_image.h"
#include "fw_game/game_helpers.h"
#include "fw_game/lw_engine/game/common.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/particle_system.h"
#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"

namespace kolta::fw_game::lw_engine {

math::Point2<int> round_point(math::Point2<float> point) {
    return {int(std::lround(point.x)), int(std::lround(point.y))};
}

namespace {

// An owner's position moved by an attachment's offset, held inside int's range: a damaged
// scene may place an object at the range's edge.
math::Point2<int> offset_point(math::Point2<int> at, math::Point2<int> offset) {
    const auto add = [](int a, int b) {
        return int(std::clamp<std::int64_t>(std::int64_t(a) + b, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
    };
    return {add(at.x, offset.x), add(at.y, offset.y)};
}

}  // namespace

SceneObjectRenderable::SceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image,
                                             std::shared_ptr<Fw::MemoryImage> shadow,
                                             const std::shared_ptr<fw::FwPropertyHolder>& holder, int32_t deep_level)
    : image_(std::move(image), deep_level),
      shadow_(std::move(shadow), deep_level),
      alive_(std::make_shared<SceneObjectRenderable*>(this)) {
    if (shadow_.image() && holder && holder->properties()) {
        std::weak_ptr<SceneObjectRenderable*> alive = alive_;
        holder->point_value("shadow_offset", {0, 0},
                            properties::make_property_value_updater<const math::Point2<int>&>(
                                [alive](const math::Point2<int>& offset) {
                                    if (auto self = alive.lock()) (*self)->set_shadow_offset(offset);
                                }));
    }
    set_deep_level(deep_level);
}

SceneObjectRenderable::SceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image, int32_t deep_level)
    : image_(std::move(image), deep_level), shadow_(nullptr, deep_level) {
    set_deep_level(deep_level);
}

SceneObjectRenderable::~SceneObjectRenderable() = default;

void SceneObjectRenderable::draw(Fw::Graphics& graphics) {
    if (shadow_visible_ && shadow_.image()) shadow_.render(graphics);
    image_.render(graphics);
}

void SceneObjectRenderable::set_position(math::Point2<float> position) {
    image_.set_position(ImageRenderable::PointF{position.x, position.y});
    shadow_.set_position(ImageRenderable::PointF{position.x + float(shadow_offset_.x), position.y + float(shadow_offset_.y)});
}

void SceneObjectRenderable::set_shadow_offset(math::Point2<int> offset) {
    shadow_offset_ = offset;
    shadow_.set_position(offset_point(image_.position(), offset));
}

void SceneObjectRenderable::set_alpha(float alpha) {
    image_.set_alpha(alpha);
    shadow_.set_alpha(alpha);
}

void SceneObjectRenderable::set_color(const Fw::Color& color) {
    image_.set_color(color);
    shadow_.set_alpha(float(color.mAlpha) / 255.0f);
}

void SceneObjectRenderable::set_scale(float scale) {
    image_.set_scale(scale);
    shadow_.set_scale(scale);
}

void SceneObjectRenderable::set_angle(float angle, float centre_x, float centre_y) {
    image_.set_rotation(angle, centre_x, centre_y);
    // Both turn about the same scene point.
    shadow_.set_rotation(angle, centre_x - float(shadow_offset_.x), centre_y - float(shadow_offset_.y));
}

void SceneObjectRenderable::set_draw_mode(int32_t mode) {
    image_.set_draw_mode(mode);
    shadow_.set_draw_mode(mode);
}

void SceneObjectRenderable::set_color_op(int32_t op) {
    image_.set_color_op(op);
    shadow_.set_color_op(op);
}

void SceneObjectRenderable::set_alpha_op(int32_t op) {
    image_.set_alpha_op(op);
    shadow_.set_alpha_op(op);
}

math::Point2<float> SceneObjectRenderable::float_position() const {
    const auto at = image_.exact_position();
    return {at.x, at.y};
}

math::Dimensions2<int> SceneObjectRenderable::dimensions() {
    const auto size = image_.image_size();
    image_size_ = {size.x, size.y};
    return image_size_;
}

bool SceneObjectRenderable::hit_test(math::Point2<int> point) {
    if (!image_.image()) return false;
    const auto at = position();
    math::Point2<int> d{point.x - at.x, point.y - at.y};
    if (image_.angle() != 0) {
        const auto centre = image_.rotation_centre();
        const float a = -image_.angle();
        const float x = float(d.x) - centre.x, y = float(d.y) - centre.y;
        d = round_point({centre.x + x * std::cos(a) - y * std::sin(a), centre.y + x * std::sin(a) + y * std::cos(a)});
    }
    return image_pixel_visible(*image_.image(), d);
}

Animation3dSceneObjectRenderable::Animation3dSceneObjectRenderable(std::shared_ptr<fw::a3d::Animation> animation,
                                                                   int32_t deep_level)
    : render_(std::make_shared<fw::a3d::AnimationRender>()) {
    render_->set_animation(std::move(animation));
    set_deep_level(deep_level);
}

Animation3dSceneObjectRenderable::~Animation3dSceneObjectRenderable() = default;

void Animation3dSceneObjectRenderable::update(float dt) {
    if (paused_) return;
    if (is_visible()) {
        render_->update(dt * play_k_);
    } else {
        render_->set_time(0);
    }
}

void Animation3dSceneObjectRenderable::on_visibility_changed() { render_->set_time(0); }

void Animation3dSceneObjectRenderable::draw(Fw::Graphics& graphics) {
    const int32_t color_op = graphics.GetColorOp(), alpha_op = graphics.GetAlphaOp();
    graphics.SetColorOp(color_op_);
    graphics.SetAlphaOp(alpha_op_);
    render_->render(graphics);
    graphics.SetColorOp(color_op);
    graphics.SetAlphaOp(alpha_op);
}

void Animation3dSceneObjectRenderable::set_position(math::Point2<float> position) {
    render_->set_position(position.x, position.y);
}

void Animation3dSceneObjectRenderable::set_alpha(float alpha) {
    render_->set_color(Fw::Color(255, 255, 255, int32_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f))));
}

void Animation3dSceneObjectRenderable::set_color(const Fw::Color& color) { render_->set_color(color); }

void Animation3dSceneObjectRenderable::set_scale(float scale) { render_->set_scale(scale < 0 ? 0 : scale); }

void Animation3dSceneObjectRenderable::set_angle(float angle, float centre_x, float centre_y) {
    render_->set_rotation(angle, {centre_x, centre_y});
}

void Animation3dSceneObjectRenderable::set_draw_mode(int32_t mode) { render_->set_draw_mode(mode); }

math::Point2<float> Animation3dSceneObjectRenderable::float_position() const {
    const auto at = render_->get_position();
    return {at.x, at.y};
}

math::Dimensions2<int> Animation3dSceneObjectRenderable::dimensions() {
    float left = 0, top = 0, width = 0, height = 0;
    out_box(left, top, width, height);
    return {int(std::lround(width)), int(std::lround(height))};
}

float Animation3dSceneObjectRenderable::alpha() const { return float(render_->get_color().mAlpha) / 255.0f; }
Fw::Color Animation3dSceneObjectRenderable::color() const { return render_->get_color(); }
float Animation3dSceneObjectRenderable::scale() const { return render_->get_scale(); }
float Animation3dSceneObjectRenderable::angle() const { return render_->get_rotation(); }
bool Animation3dSceneObjectRenderable::has_picture() const { return render_->has_animation(); }

bool Animation3dSceneObjectRenderable::hit_test(math::Point2<int> point) {
    if (!render_->has_animation()) return false;
    const auto box = render_->out_box();
    const float x = float(point.x), y = float(point.y);
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return false;
    return render_->hit_test(x, y);
}

void Animation3dSceneObjectRenderable::set_time(float seconds) { render_->set_time(seconds); }
float Animation3dSceneObjectRenderable::time() const { return render_->get_time(); }
float Animation3dSceneObjectRenderable::play_time() const { return render_->play_time(); }
bool Animation3dSceneObjectRenderable::is_looping() const {
    return render_->has_animation() && render_->animation()->loop;
}
const std::shared_ptr<fw::a3d::Animation>& Animation3dSceneObjectRenderable::animation() const {
    return render_->animation();
}

void Animation3dSceneObjectRenderable::out_box(float& left, float& top, float& width, float& height) const {
    if (!render_->has_animation()) {
        left = top = width = height = 0;
        return;
    }
    const auto box = render_->out_box();
    left = box.left;
    top = box.top;
    width = box.right - box.left;
    height = box.bottom - box.top;
}

int Animation3dSceneObjectRenderable::points_count() {
    if (!points_read_ && render_->has_animation()) {
        for (const auto& [name, node] : render_->animation()->nodes) point_names_.push_back(name);
        points_read_ = true;
    }
    return int(point_names_.size());
}

const std::string& Animation3dSceneObjectRenderable::point_name(int index) {
    points_count();
    if (index < 0 || size_t(index) >= point_names_.size())
        throw std::out_of_range("Animation3dSceneObjectRenderable::point_name: index out of range");
    return point_names_[size_t(index)];
}

namespace {

int next_power_of_two(int value) {
    int result = 1;
    while (result < value && result < (1 << 30)) result <<= 1;
    return result;
}

}  // namespace

std::shared_ptr<Fw::Image> Animation3dSceneObjectRenderable::to_image() {
    if (!render_->has_animation()) return nullptr;
    float left = 0, top = 0, width = 0, height = 0;
    out_box(left, top, width, height);
    const int w = next_power_of_two(std::max(1, int(std::ceil(width))));
    const int h = next_power_of_two(std::max(1, int(std::ceil(height))));
    auto image = std::make_shared<Fw::RTImage>();
    image->Create(w, h);
    const auto saved = render_->get_position();
    render_->set_position(saved.x - left, saved.y - top);
    {
        Fw::Graphics graphics(image.get());
        graphics.begin_draw();
        BaseRenderable::render(graphics);
        graphics.end_draw();
    }
    render_->set_position(saved);
    return image;
}

ParticlesRenderable::ParticlesRenderable(std::shared_ptr<Fw::Image> image,
                                         std::unique_ptr<fw::hgeParticleSystem> emitter, int32_t deep_level)
    : image_(std::move(image)), emitter_(std::move(emitter)) {
    set_deep_level(deep_level);
}

ParticlesRenderable::~ParticlesRenderable() = default;

void ParticlesRenderable::attach(std::weak_ptr<SceneObjectRenderableInterface> owner, math::Point2<int> offset) {
    owner_ = std::move(owner);
    offset_ = offset;
    if (auto live = owner_.lock()) {
        emitter_position_ = offset_point(live->position(), offset);
        if (emitter_) emitter_->start_at(float(emitter_position_.x), float(emitter_position_.y));
    }
}

void ParticlesRenderable::update(float dt) {
    if (auto live = owner_.lock()) {
        if (live->is_finished()) {
            owner_.reset();
        } else {
            emitter_position_ = offset_point(live->position(), offset_);
            if (emitter_) emitter_->move_to(float(emitter_position_.x), float(emitter_position_.y));
            set_deep_level(live->deep_level() + 1);
        }
    }
    if (!emitter_) {
        finish();
        return;
    }
    emitter_->update(dt);
    if (!emitter_->is_running() && emitter_->alive() == 0) finish();
}

void ParticlesRenderable::draw(Fw::Graphics& graphics) {
    if (!emitter_) return;
    auto live = owner_.lock();
    if (!live || (live->is_visible() && live->has_picture())) emitter_->draw(graphics);
}

}  // namespace kolta::fw_game::lw_engine

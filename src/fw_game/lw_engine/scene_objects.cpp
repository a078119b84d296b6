#include "fw_game/lw_engine/scene_objects.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/paths.h"
#include "fw_game/lw_engine/saved_blocks.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

SceneObjectRenderable::SceneObjectRenderable(std::shared_ptr<Fw::MemoryImage> image) : image_(std::move(image)) {
    if (image_) set_dimensions({image_->GetWidth(), image_->GetHeight()});
}

void SceneObjectRenderable::draw(Fw::Graphics& graphics) {
    if (!image_) return;
    const Fw::Color saved = graphics.GetColor();
    graphics.SetColorizeImages(true);
    graphics.SetColor(Fw::Color(255, 255, 255, static_cast<int>(std::lround(alpha() * 255.0f))));
    graphics.DrawImage(image_.get(), position().x, position().y);
    graphics.SetColorizeImages(false);
    graphics.SetColor(saved);
}

void LWSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    io::write_string(s, name_);
}

void LWSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    io::read_string(s, name_);
}

BrevinorScene* LWSceneObject::brevinor_scene() const { return dynamic_cast<BrevinorScene*>(scene()); }

void RenderableSceneObject::save(io::OStream& s) const {
    LWSceneObject::save(s);
    s << uint32_t(0) << deep_level_ << position_.x << position_.y;
    io::write_byte(s, visible_);
    io::write_byte(s, position_overridden_);
    io::write_byte(s, angle_overridden_);
    s << angle_ << centre_.x << centre_.y << alpha_ << render_layer_;
    io::write_string(s, sub_scene_);
}

void RenderableSceneObject::load(io::IStream& s) {
    LWSceneObject::load(s);
    uint32_t version = 0;
    s >> version >> deep_level_ >> position_.x >> position_.y;
    io::read_byte(s, visible_);
    io::read_byte(s, position_overridden_);
    io::read_byte(s, angle_overridden_);
    s >> angle_ >> centre_.x >> centre_.y >> alpha_ >> render_layer_;
    io::read_string(s, sub_scene_);
    if (renderable_) {
        renderable_->set_visible(visible_);
        renderable_->set_position(position());
    }
}

void RenderableSceneObject::update(float dt) { controllers_.update(dt); }

void RenderableSceneObject::set_renderable(std::shared_ptr<SceneObjectRenderableInterface> renderable) {
    renderable_ = std::move(renderable);
    if (!renderable_) return;
    renderable_->set_visible(visible_);
    renderable_->set_position(position());
    renderable_->set_deep_level(deep_level_);
}

void RenderableSceneObject::set_visible(bool visible) {
    visible_ = visible;
    if (renderable_) renderable_->set_visible(visible);
}

math::Point2<int> RenderableSceneObject::position() const {
    return {static_cast<int>(std::lround(position_.x)), static_cast<int>(std::lround(position_.y))};
}

void RenderableSceneObject::set_position(math::Point2<int> position) {
    position_ = {static_cast<float>(position.x), static_cast<float>(position.y)};
    if (renderable_) renderable_->set_position(position);
}

void RenderableSceneObject::set_deep_level(int32_t level) {
    deep_level_ = level;
    if (renderable_) renderable_->set_deep_level(level);
    if (BrevinorScene* owner = brevinor_scene()) owner->object_deep_level_changed(this);
}

void RenderableSceneObject::set_angle(float angle, math::Vector2<float> centre) {
    angle_ = angle;
    centre_ = centre;
}

std::string RenderableSceneObject::picture_name() const { return object_key(sub_scene_, name()); }

void RenderableSceneObject::add_controller(std::shared_ptr<RenderableSceneObjectController> controller) {
    controller->object_ = this;
    controllers_.add(controller);
    controller->start();
}

void MaterialSceneObject::set_input_mask(std::shared_ptr<Fw::MemoryImage> mask, math::Point2<int> offset) {
    input_mask_ = std::move(mask);
    input_offset_ = offset;
}

RenderableSceneObjectFadeController::RenderableSceneObjectFadeController(float start_alpha, float target_alpha,
                                                                         float time)
    : start_(start_alpha), target_(target_alpha), time_(time) {}

void RenderableSceneObjectFadeController::start() {
    start_ = std::clamp(start_, 0.0f, 1.0f);
    target_ = std::clamp(target_, 0.0f, 1.0f);
    current_ = start_;
    if (object() && object()->renderable()) object()->renderable()->set_alpha(current_);
    if (start_ == target_ || time_ <= 0.0f) complete();
}

void RenderableSceneObjectFadeController::update(float dt) {
    if (target_ > start_) {
        current_ = std::min(current_ + dt / time_, target_);
    } else {
        current_ = std::max(current_ - dt / time_, target_);
    }
    if (object() && object()->renderable()) object()->renderable()->set_alpha(current_);
    if (current_ == target_) complete();
}

void RenderableSceneObjectFadeController::complete() {
    finish();
    if (on_finished) {
        // The callback may drop the last owner of this controller's record elsewhere.
        auto callback = on_finished;
        callback();
    }
}

void KeyHolderSceneObject::save(io::OStream& s) const {
    LWSceneObject::save(s);
    write_name_set(s, marks_);
}

void KeyHolderSceneObject::load(io::IStream& s) {
    LWSceneObject::load(s);
    read_name_set(s, marks_);
}

void BrevinorSceneInputHandler::save(io::OStream& s) const { s << uint32_t(0); }

void BrevinorSceneInputHandler::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
}

}  // namespace kolta::fw_game::lw_engine

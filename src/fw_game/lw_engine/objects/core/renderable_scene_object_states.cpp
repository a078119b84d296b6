// The states of a renderable scene object: the picture chosen and built per state, its
// shadow, the animation options announced with it, and what an animation's end does.
#include <algorithm>
#include <cmath>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"

namespace kolta::fw_game::lw_engine {

namespace {

// Design mode shows a red label with the object's name where its picture is missing.
std::shared_ptr<Fw::MemoryImage> name_placeholder(const std::string& name) {
    auto font = fw::sys_fonts().get("Courier New", 12);
    if (!font) return nullptr;
    const std::wstring text = kolta::to_wstring(name);
    const int width = std::max(1, font->StringWidth(text));
    const int height = std::max(1, font->GetHeight());
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    image->FillRect(Fw::Rect{0, 0, width, height}, Fw::Color(255, 0, 0), 0);
    Fw::Graphics graphics(image.get());
    graphics.SetFont(font);
    graphics.SetColor(Fw::Color(255, 255, 255));
    graphics.DrawString(text, 0, font->GetAscent());
    return image;
}

}  // namespace

std::shared_ptr<SceneObjectRenderableInterface> RenderableSceneObject::fallback_renderable() const {
    if (is_design_mode()) {
        if (auto image = name_placeholder(name())) return std::make_shared<SceneObjectRenderable>(image, deep_level_);
    }
    return std::make_shared<EmptySceneObjectRenderable>();
}

std::shared_ptr<SceneObjectRenderableInterface> RenderableSceneObject::create_renderable(
    SceneResourcesObject* resources) {
    std::string id = resource_id();
    const bool normal = state_ == "normal";
    std::shared_ptr<fw::FwPropertyHolder> state_holder;
    if (!normal) {
        state_holder = make_scene_holder(property_path() + "/states/" + state_, manager_id());
        if (state_holder) id = state_holder->value("resource_id", id);
    }
    fw::FwPropertyHolder* keys = normal ? property_holder_.get() : state_holder.get();
    const ResourceKind kind = resources ? resources->resource_kind(id) : ResourceKind::none;
    if (kind == ResourceKind::image) {
        if (auto image = std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(id))) {
            std::string shadow_id = shadow_image_name(sub_scene_, name());
            if (keys) shadow_id = keys->value("shadow_id", shadow_id);
            if (is_design_mode() && property_holder_) {
                const auto offset = property_holder_->point_value("shadow_offset", {0, 0});
                if (state_holder) state_holder->point_value("shadow_offset", offset);
            }
            auto shadow = std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(shadow_id));
            if (is_design_mode() && normal && property_holder_)
                property_holder_->set_dimensions({image->GetWidth(), image->GetHeight()});
            std::shared_ptr<fw::FwPropertyHolder> bound =
                normal ? std::static_pointer_cast<fw::FwPropertyHolder>(property_holder_) : state_holder;
            return std::make_shared<SceneObjectRenderable>(image, shadow, bound, deep_level_);
        }
    } else if (kind == ResourceKind::animation) {
        if (auto animation = resources->animation(id)) {
            auto renderable = std::make_shared<Animation3dSceneObjectRenderable>(animation, deep_level_);
            if (!animation->loop) {
                const std::string next = keys ? keys->value("next_state", "") : std::string();
                if (!next.empty()) {
                    state_ = next;
                    ending_animation_ = renderable;
                }
            }
            return renderable;
        }
    }
    return fallback_renderable();
}

void RenderableSceneObject::announce_renderable(const std::shared_ptr<BaseRenderable>& renderable) {
    if (auto animation = std::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable)) {
        animation->set_paused(animation_paused_);
        auto holder = property_holder_ ? make_scene_holder(property_path() + "/animation", manager_id()) : nullptr;
        if (holder) {
            play_k_ = holder->float_value("play_k", 1.0f);
            save_animation_time_ = holder->bool_value("save_animation_time", false);
            remove_after_play_over_ = holder->bool_value("remove_after_play_over", false);
            hide_after_play_over_ = holder->bool_value("hide_after_play_over", false);
            actions_after_play_over_.clear();
            if (holder->bool_value("actions_after_play_over_enabled", false)) {
                auto actions = make_scene_holder(holder->path() + "/actions_after_play_over", manager_id());
                if (actions)
                    actions_after_play_over_ = enum_actions(actions->value("actions", ""), actions->path(), manager_id());
            }
        }
        if (remove_after_play_over_) save_animation_time_ = true;
        if (save_animation_time_) animation->set_time(animation_time_);
        animation->set_play_k(play_k_);
    }
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    const BrevinorScene* owner = brevinor_scene();
    dispatcher->dispatch(logic::AddRenderableAction(renderable, render_layer_, owner ? int(owner->reserved_word()) : 0));
}

void RenderableSceneObject::set_state(const std::string& new_state) {
    state_ = new_state;
    animation_time_ = 0;
    // Before the first picture only the state is kept: init builds the one picture for it.
    if (!renderable_) return;
    const bool shown = renderable_->is_visible();
    renderable_->finish();
    renderable_supplied_ = false;
    BrevinorScene* owner = brevinor_scene();
    renderable_ = create_renderable(owner ? owner->scene_resources().get() : nullptr);
    position_ = {float(position().x), float(position().y)};
    renderable_->set_position(position_);
    renderable_->set_deep_level(deep_level_);
    if (owner) owner->object_deep_level_changed(this);
    visible_ = shown;
    renderable_->set_visible(visible_);
    alpha_ = std::clamp(alpha_, 0.0f, 1.0f);
    renderable_->set_alpha(alpha_);
    if (scale_ < 0) scale_ = 0;
    renderable_->set_scale(scale_);
    // The hit test stays rotated, so the new picture turns with it.
    renderable_->set_angle(angle_, rotation_center_.x, rotation_center_.y);
    if (draw_mode_ >= 0) renderable_->set_draw_mode(draw_mode_);
    announce_renderable(renderable_);
}

void RenderableSceneObject::check_state_animation_end() {
    auto animation = ending_animation_.lock();
    if (!animation || animation->play_time() > animation->time()) return;
    ending_animation_.reset();
    set_state(state_);
}

bool RenderableSceneObject::check_after_play_over() {
    if (!visible_ || !(remove_after_play_over_ || hide_after_play_over_) || !renderable_) return true;
    auto animation = std::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable_);
    if (!animation) {
        remove_after_play_over_ = hide_after_play_over_ = false;
        return true;
    }
    if (animation->play_time() > animation->time()) return true;
    if (remove_after_play_over_) {
        if (!actions_after_play_over_.empty()) dispatch_custom_actions(actions_after_play_over_, brevinor_scene());
        if (logic::BaseScene* owner = scene()) {
            // Held until this update returns: the scene's reference goes with the removal.
            auto self = owner->remove_object(this);
        }
        return false;
    }
    hide();
    return true;
}

namespace {

void make_time_saveable(bool& save_time, const std::shared_ptr<RenderableSceneObjectPropHolder>& holder,
                        const std::string& path, const std::string& manager) {
    if (save_time) return;
    save_time = true;
    if (!is_design_mode() || !holder) return;
    auto animation = make_scene_holder(path + "/animation", manager);
    if (!animation) return;
    animation->bool_value("save_animation_time", true);
    if (auto* property = animation->properties()->property("save_animation_time")) property->set_value("true");
}

}  // namespace

void RenderableSceneObject::set_animation_time(float seconds) {
    make_time_saveable(save_animation_time_, property_holder_, property_path(), manager_id());
    animation_time_ = seconds;
    if (auto animation = std::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable_))
        animation->set_time(seconds);
}

void RenderableSceneObject::pause_animation(bool paused) {
    make_time_saveable(save_animation_time_, property_holder_, property_path(), manager_id());
    animation_paused_ = paused;
    if (auto animation = std::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable_))
        animation->set_paused(paused);
}

float RenderableSceneObject::current_animation_time() const {
    if (!save_animation_time_) return 0;
    if (!renderable_) return animation_time_;
    auto animation = std::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable_);
    return animation ? animation->time() : 0;
}

}  // namespace kolta::fw_game::lw_engine

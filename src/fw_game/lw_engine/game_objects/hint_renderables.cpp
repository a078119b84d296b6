#include "fw_game/lw_engine/game_objects/hint_renderables.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/inventory_control.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr float pi = 3.1415927f;

int round_half_away(float value) { return int(std::lround(value)); }

Fw::Color white_alpha(float alpha) { return Fw::Color(255, 255, 255, int(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f)); }

bool is_shown(const RenderableSceneObject& object) { return object.scene() && object.is_visible(); }

std::unique_ptr<fw::a3d::AnimationRender> make_render(std::shared_ptr<fw::a3d::Animation> animation) {
    auto render = std::make_unique<fw::a3d::AnimationRender>();
    render->set_animation(std::move(animation));
    return render;
}

std::shared_ptr<Fw::Image> hint_image_of(const logic::BaseGame* game) {
    GameResources* resources = game_resources_of_game(game);
    return resources ? resources->get_image("game/hint") : nullptr;
}

}  // namespace

GameResources* game_resources_of_game(const logic::BaseGame* game) {
    if (!game || !game->session()) return nullptr;
    return game->session()->game_resources.get();
}

math::Point2<int> hint_point(const RenderableSceneObject& object) {
    const math::Point2<int> position = object.position();
    math::Point2<int> point{0, 0};
    const auto* material = dynamic_cast<const MaterialSceneObject*>(&object);
    if (material && material->input_mask()) {
        const auto& mask = material->input_mask();
        point = {position.x + material->input_offset().x + mask->GetWidth() / 2,
                 position.y + material->input_offset().y + mask->GetHeight() / 2};
    } else {
        point = {position.x + object.dimensions().width / 2, position.y + object.dimensions().height / 2};
    }
    return {point.x + object.hint_offset().x, point.y + object.hint_offset().y};
}

bool inventory_slot_centre(const InventoryGameObject& inventory, size_t entry_index, math::Point2<int>& out) {
    auto control = inventory.get_control().lock();
    if (!control) return false;
    // Where the entry is drawn now: a scrolled panel shows it in another slot than its index.
    const int32_t slot = control->visible_slot_of(int32_t(entry_index));
    const math::Point2<int> origin = control->get_absolute_position();
    const math::Point2<int> at = control->slot_position(slot);
    const math::Dimensions2<int> size = control->slot_dimensions(slot);
    const math::Point2<int> offset = fw::get_game_area_offset();
    out = {origin.x + at.x + size.width / 2 + offset.x, origin.y + at.y + size.height / 2 + offset.y};
    return true;
}

void BaseHintRenderable::update(float dt) { controllers_.update(dt); }

void BaseHintRenderable::set_position(math::Point2<int> position) {
    position_ = position;
    on_position_changed();
}

void HintRenderable::update(float dt) {
    BaseHintRenderable::update(dt);
    angle_ += dt * 0.5f;
    remaining_ -= dt;
    if (remaining_ <= 0 && !infinite_) {
        finish();
        return;
    }
    if (!disappearing_) {
        const float progress = 1.0f - remaining_ / duration_;
        if (progress <= 0.1f) {
            alpha_ = progress / 0.1f;
        } else if (progress < 0.75f) {
            alpha_ = 1.0f;
            if (infinite_) remaining_ = duration_ * 0.425f;
        } else {
            alpha_ = 4.0f - 4.0f * progress;
        }
        return;
    }
    alpha_ -= dt;
    if (alpha_ <= 0) {
        alpha_ = 0;
        finish();
    }
}

void HintRenderable::draw(Fw::Graphics& graphics) {
    if (!image_ || alpha_ <= 0 || scale_ <= 0) return;
    const float half_width = float(image_->GetWidth()) * scale_ * 0.5f;
    const float half_height = float(image_->GetHeight()) * scale_ * 0.5f;
    for (unsigned i = 0; i < count_; ++i) {
        const float theta = angle_ + (360.0f / float(count_) * float(i)) / 180.0f * pi;
        const float x = float(position_.x) - half_width + float(radius_) * std::cos(theta);
        const float y = float(position_.y) - half_height + float(radius_) * std::sin(theta);
        fw::draw_image_alpha_scaled(image_.get(), &graphics, int(x + 0.5f), int(y + 0.5f), std::min(alpha_, 1.0f), scale_);
    }
}

RenderableSceneObjectHintRenderable::RenderableSceneObjectHintRenderable(const std::shared_ptr<RenderableSceneObject>& object)
    : object_(object) {
    if (!object) return;
    set_position(hint_point(*object));
    if (object->scene()) set_image(hint_image_of(object->scene()->game()));
}

void RenderableSceneObjectHintRenderable::update(float dt) {
    HintRenderable::update(dt);
    auto object = object_.lock();
    if (!object || !is_shown(*object)) {
        disappear();
        return;
    }
    if (const auto* scene = dynamic_cast<const BrevinorScene*>(object->scene()))
        if (!is_reachable_in_mini_game(*scene, *object)) disappear();
}

InventoryItemSceneObjectHintRenderable::InventoryItemSceneObjectHintRenderable(
    const std::shared_ptr<InventoryItemSceneObject>& item, logic::BaseGame* game)
    : item_(item), game_(game) {
    if (!game_ && item && item->scene()) game_ = item->scene()->game();
    set_image(hint_image_of(game_));
    set_radius(50);
    place();
}

void InventoryItemSceneObjectHintRenderable::place() {
    auto item = item_.lock();
    auto inventory = find_inventory(game_);
    if (!item || !inventory) return;
    const size_t index = inventory->item_index(item->name());
    math::Point2<int> centre;
    if (index < inventory->items_count() && inventory_slot_centre(*inventory, index, centre)) set_position(centre);
}

void InventoryItemSceneObjectHintRenderable::update(float dt) {
    HintRenderable::update(dt);
    auto item = item_.lock();
    if (!item || !item->scene()) {
        disappear();
        return;
    }
    place();
}

Animation3DHintRenderable::Animation3DHintRenderable(std::shared_ptr<fw::a3d::Animation> animation)
    : render_(make_render(std::move(animation))) {}

Animation3DHintRenderable::~Animation3DHintRenderable() = default;

void Animation3DHintRenderable::update(float dt) {
    BaseHintRenderable::update(dt);
    if (disappearing_) {
        Fw::Color color = render_->get_color();
        const float opacity = float(color.mAlpha) / 255.0f - dt;
        if (opacity <= 0) {
            finish();
            return;
        }
        color.mAlpha = int(std::lround(opacity * 255.0f));
        render_->set_color(color);
    }
    render_->update(dt);
    if (render_->get_time() >= render_->play_time()) finish();
}

void Animation3DHintRenderable::draw(Fw::Graphics& graphics) { render_->render(graphics); }

void Animation3DHintRenderable::on_position_changed() { render_->set_position(float(position_.x), float(position_.y)); }

Quillmere3HintRenderable::Quillmere3HintRenderable() = default;
Quillmere3HintRenderable::~Quillmere3HintRenderable() = default;

void Quillmere3HintRenderable::load_animations(GameResources* resources) {
    std::shared_ptr<fw::a3d::Animation> mark, star, trail;
    if (resources) {
        mark = resources->get_animation("game/hint_anim");
        star = resources->get_animation("game/hint_anim_star");
        trail = resources->get_animation("game/hint_anim_track");
    }
    set_animations(std::move(mark), std::move(star), std::move(trail));
    load_extra_animations(resources);
}

void Quillmere3HintRenderable::set_animations(std::shared_ptr<fw::a3d::Animation> mark,
                                              std::shared_ptr<fw::a3d::Animation> star,
                                              std::shared_ptr<fw::a3d::Animation> trail) {
    mark_ = make_render(std::move(mark));
    star_ = make_render(std::move(star));
    trail_animation_ = std::move(trail);
}

void Quillmere3HintRenderable::set_mark_scale(float scale) {
    if (mark_) mark_->set_scale(scale);
}

float Quillmere3HintRenderable::alpha() const { return disappearing_ ? std::clamp(fade_remaining_, 0.0f, 1.0f) : 1.0f; }

void Quillmere3HintRenderable::update(float dt) {
    BaseHintRenderable::update(dt);
    if (flight_remaining_ > 0) {
        flight_remaining_ -= dt;
        // A flight that ends exactly on 0 is over too: keeping the star would keep the
        // mark and its linger countdown from ever running.
        if (flight_remaining_ <= 0) {
            flight_remaining_ = 0;
            star_.reset();
        } else if (star_) {
            const float t = 1.0f - flight_remaining_ / flight_time_;
            const float x = start_.x + (float(position_.x) - start_.x) * t;
            const float y = start_.y + (float(position_.y) - start_.y) * t;
            star_->set_position(x, y);
            star_->update(dt);
            trail_timer_ -= dt;
            if (trail_timer_ <= 0) {
                trail_timer_ = trail_period_;
                if (trail_animation_) {
                    auto puff = make_render(trail_animation_);
                    puff->set_position(x, y);
                    trail_.push_back(std::move(puff));
                }
            }
        }
    }
    if (!star_) {
        if (mark_) {
            mark_->set_position(float(position_.x), float(position_.y));
            mark_->update(dt);
        }
        if (linger_remaining_ > 0) {
            linger_remaining_ -= dt;
            if (linger_remaining_ <= 0) {
                linger_remaining_ = 0;
                disappear();
            }
        }
    }
    for (auto it = trail_.begin(); it != trail_.end();) {
        (*it)->update(dt);
        if ((*it)->get_time() >= (*it)->play_time())
            it = trail_.erase(it);
        else
            ++it;
    }
    if (!disappearing_) return;
    fade_remaining_ -= dt;
    if (fade_remaining_ <= 0) {
        finish();
        return;
    }
    const Fw::Color color = white_alpha(fade_remaining_);
    if (mark_) mark_->set_color(color);
    if (star_) star_->set_color(color);
    for (auto& puff : trail_) puff->set_color(color);
}

void Quillmere3HintRenderable::draw(Fw::Graphics& graphics) {
    if (star_)
        star_->render(graphics);
    else if (mark_)
        mark_->render(graphics);
    for (auto& puff : trail_) puff->render(graphics);
}

Quillmere3DoubleHintRenderable::Quillmere3DoubleHintRenderable() = default;
Quillmere3DoubleHintRenderable::~Quillmere3DoubleHintRenderable() = default;

void Quillmere3DoubleHintRenderable::load_extra_animations(GameResources* resources) {
    attach_second_pointer(resources ? resources->get_animation("game/hint_anim") : nullptr);
}

void Quillmere3DoubleHintRenderable::attach_second_pointer(std::shared_ptr<fw::a3d::Animation> animation) {
    second_ = make_render(std::move(animation));
    second_->set_position(float(position_.x), float(position_.y));
    second_->set_scale(0.5f);
}

void Quillmere3DoubleHintRenderable::update(float dt) {
    Quillmere3HintRenderable::update(dt);
    if (!second_) return;
    second_->set_position(float(position_.x), float(position_.y));
    second_->update(dt);
    if (is_finished() || disappearing_) return;
    second_->set_color(white_alpha(alpha()));
}

void Quillmere3DoubleHintRenderable::draw(Fw::Graphics& graphics) {
    Quillmere3HintRenderable::draw(graphics);
    if (second_) second_->render(graphics);
}

MoveHintRenderableToObject::MoveHintRenderableToObject(const std::shared_ptr<BaseHintRenderable>& hint,
                                                       const std::shared_ptr<RenderableSceneObject>& target)
    : hint_(hint), target_(target) {
    if (hint) start_ = {float(hint->position().x), float(hint->position().y)};
}

void MoveHintRenderableToObject::update(float dt) {
    progress_ += dt * 2.0f;
    if (progress_ >= 1.0f) {
        progress_ = 1.0f;
        finish();
    }
    auto hint = hint_.lock();
    if (!hint || hint->is_finished()) {
        finish();
        return;
    }
    auto target = target_.lock();
    if (!target || !is_shown(*target)) {
        finish();
        return;
    }
    const math::Point2<int> at = target->position();
    const float tx = float(at.x + target->dimensions().width / 2), ty = float(at.y + target->dimensions().height / 2);
    hint->set_position({round_half_away(start_.x + (tx - start_.x) * progress_),
                        round_half_away(start_.y + (ty - start_.y) * progress_)});
}

InventorySlotUpdatePositionController::InventorySlotUpdatePositionController(std::weak_ptr<BaseHintRenderable> hint,
                                                                             std::weak_ptr<InventoryGameObject> inventory,
                                                                             std::string item_name, Follow follow)
    : hint_(std::move(hint)), inventory_(std::move(inventory)), item_name_(std::move(item_name)), follow_(follow) {}

void InventorySlotUpdatePositionController::update(float) {
    auto hint = hint_.lock();
    auto inventory = inventory_.lock();
    if (!hint || !inventory) {
        finish();
        return;
    }
    const size_t index = inventory->item_index(item_name_);
    if (index >= inventory->items_count()) {
        hint->request_remove();
        finish();
        return;
    }
    math::Point2<int> centre;
    if (!inventory_slot_centre(*inventory, index, centre)) return;
    auto* star = dynamic_cast<Quillmere3HintRenderable*>(hint.get());
    if (star && follow_ == Follow::star_start)
        star->set_anchor({float(centre.x), float(centre.y)});
    else
        hint->set_position(centre);
}

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/scenes/item_in_hand_renderables.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_effects.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/inventory_chapters.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/hand_item.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr float kPulseTime = 0.2f;
constexpr float kFlyTime = 0.5f;

GameResources* handler_game_resources(const BrevinorSceneInputHandler* handler) {
    const logic::BaseScene* scene = handler ? handler->scene() : nullptr;
    const logic::BaseGame* game = scene ? scene->game() : nullptr;
    auto* session = game ? game->session() : nullptr;
    return session ? session->game_resources.get() : nullptr;
}

// The picture whirls into the target; arrived is set when it gets there.
void start_fly(ControllersList& controllers, const std::shared_ptr<ImageRenderable>& picture,
               math::Point2<int> target_position, math::Dimensions2<int> target_size, bool& arrived) {
    auto whirl =
        std::make_shared<WhirlMoveImageRenderableController>(picture, target_position, target_size, 1, kFlyTime);
    whirl->set_on_finish([&arrived] { arrived = true; });
    controllers.add(whirl);
}

}  // namespace

InventoryItemInHandRenderable::InventoryItemInHandRenderable(std::weak_ptr<HandItem> item,
                                                             const BrevinorSceneInputHandler* handler,
                                                             bool contour_enabled)
    : item_(std::move(item)), handler_(handler), contour_enabled_(contour_enabled) {}

InventoryItemInHandRenderable::~InventoryItemInHandRenderable() = default;

math::Point2<int> InventoryItemInHandRenderable::pointer() const {
    return handler_ ? handler_->pointer() : math::Point2<int>{0, 0};
}

std::shared_ptr<Fw::Image> InventoryItemInHandRenderable::load_image(const std::string& name) {
    auto* scene = handler_ ? dynamic_cast<BrevinorScene*>(handler_->scene()) : nullptr;
    auto resources = scene ? scene->scene_resources() : nullptr;
    return resources ? resources->image(name) : nullptr;
}

std::shared_ptr<fw::a3d::Animation> InventoryItemInHandRenderable::load_animation(const std::string& name) {
    auto* scene = handler_ ? dynamic_cast<BrevinorScene*>(handler_->scene()) : nullptr;
    auto resources = scene ? scene->scene_resources() : nullptr;
    return resources ? resources->animation(name) : nullptr;
}

std::shared_ptr<Fw::Image> GlobalInventoryItemInHandRenderable::load_image(const std::string& name) {
    GameResources* resources = handler_game_resources(handler());
    return resources ? resources->get_image(name) : nullptr;
}

std::shared_ptr<fw::a3d::Animation> GlobalInventoryItemInHandRenderable::load_animation(const std::string& name) {
    GameResources* resources = handler_game_resources(handler());
    return resources ? resources->get_animation(name) : nullptr;
}

std::string GlobalInventoryItemInHandRenderable::resource_name(const std::string& name) const {
    return name.rfind("inventory/", 0) == 0 ? global_item_image_name(name) : name;
}

// The item's state picture first, then its in-hand picture, then its plain one; any of the
// three as an animation wins over every image.
void InventoryItemInHandRenderable::load_pictures() {
    picture_.reset();
    animation_.reset();
    const auto item = item_.lock();
    if (!item) return;
    loaded_ = true;
    const std::string base = "inventory/" + item->name();
    const std::string names[] = {base + "_" + item->state() + "_in_hand", base + "_in_hand", base};
    for (const std::string& name : names) {
        if (auto animation = load_animation(resource_name(name))) {
            animation_ = std::make_shared<fw::a3d::AnimationRender>();
            animation_->set_animation(std::move(animation));
            return;
        }
    }
    for (const std::string& name : names) {
        if ((picture_ = load_image(resource_name(name)))) return;
    }
}

std::shared_ptr<Fw::Image> InventoryItemInHandRenderable::picture() {
    if (!loaded_) load_pictures();
    return picture_;
}

void InventoryItemInHandRenderable::start_pulse() {
    pulse_time_ = pulse_time_left_ = kPulseTime;
    scale_ = 1.0f;
    pulse_from_scale_ = 1.0f;
    pulse_to_scale_ = 0.5f;
}

void InventoryItemInHandRenderable::update(float dt) {
    if (pulse_time_left_ > 0.0f) {
        pulse_time_left_ = std::max(0.0f, pulse_time_left_ - dt);
        const float p = 1.0f - pulse_time_left_ / pulse_time_;
        scale_ = p == 1.0f ? 1.0f : pulse_to_scale_ + (pulse_from_scale_ - pulse_to_scale_) * (1.0f - p);
    }
    if (contour_enabled_) {
        const float step = 5.0f * dt;
        contour_alpha_ = std::clamp(contour_alpha_ + (over_target_ ? step : -step), 0.0f, 1.0f);
    }
    if (animation_) animation_->update(dt);
}

void InventoryItemInHandRenderable::draw(Fw::Graphics& graphics) {
    if (!loaded_) load_pictures();
    const math::Point2<int> at = pointer();
    if (!picture_) {
        if (animation_) {
            animation_->set_position(float(at.x), float(at.y));
            animation_->render(graphics);
        } else {
            const Fw::Color kept = graphics.GetColor();
            graphics.SetColor(Fw::Color(255, 0, 0));
            graphics.FillRect(at.x - 25, at.y - 25, 50, 50);
            graphics.SetColor(kept);
        }
        return;
    }
    const int a = int(float(picture_->GetWidth()) * scale_ + 0.5f);
    const int b = int(float(picture_->GetHeight()) * scale_ + 0.5f);
    graphics.DrawImageStretched(picture_.get(), at.x - a / 2, at.y - b / 2, a, b);
    if (!contour_enabled_ || (!over_target_ && contour_alpha_ <= 0.0f)) return;
    if (!contour_built_) build_contour();
    if (!contour_image_) return;
    const int w = int(float(contour_image_->GetWidth()) * scale_ + 0.5f);
    const int h = int(float(contour_image_->GetHeight()) * scale_ + 0.5f);
    kolta::fw::draw_image_alpha_scaled(contour_image_.get(), &graphics, at.x - w / 2, at.y - h / 2, contour_alpha_,
                                       scale_);
}

void InventoryItemInHandRenderable::build_contour() {
    contour_built_ = true;
    if (!picture_) return;
    Fw::Color color(255, 200, 100, 255);
    int min_alpha = 150;
    int depth = 10;
    bool colorize = true;
    std::string type = "outside";
    if (auto holder = make_scene_holder("root/gui/contours/item_in_hand", kolta::fw::common_property_manager_id)) {
        color = holder->color_value("color", color);
        min_alpha = holder->int_value("min_alpha", min_alpha);
        depth = holder->int_value("depth", depth);
        colorize = holder->bool_value("colorize_min_alpha", colorize);
        type = holder->value("contour_type", type);
        if (is_design_mode()) register_choice_list(holder->path(), "contour_type", "inside; outside; both");
    }
    const int32_t kind = type == "inside" ? contour_inside : type == "outside" ? contour_outside : contour_both;
    contour_image_ = make_contour(*picture_, color, kind, uint8_t(std::clamp(min_alpha, 0, 255)),
                                  uint32_t(std::max(depth, 0)), colorize, &contour_offset_);
}

InventoryItemFlyBackRenderable::InventoryItemFlyBackRenderable(const std::shared_ptr<Fw::Image>& image,
                                                               math::Point2<int> start,
                                                               std::weak_ptr<HandInventory> inventory,
                                                               std::string item_name)
    : inventory_(std::move(inventory)), item_name_(std::move(item_name)) {
    picture_ = std::make_shared<ImageRenderable>(std::dynamic_pointer_cast<Fw::MemoryImage>(image), 0);
    picture_->set_position(start);
    const auto live = inventory_.lock();
    if (!live || !picture_->image() || !live->show_item_slot(item_name_, target_position_, target_size_)) finish();
}

void InventoryItemFlyBackRenderable::update(float dt) {
    if (arrived_) {
        done_ = true;
        return;
    }
    if (!started_) {
        started_ = true;
        start_fly(controllers_, picture_, target_position_, target_size_, arrived_);
    }
    controllers_.update(dt);
    const auto live = inventory_.lock();
    if (!live || !live->has_item(item_name_)) done_ = true;
}

void InventoryItemFlyBackRenderable::draw(Fw::Graphics& graphics) {
    picture_->draw(graphics);
    if (done_) finish();
}

void InventoryItemFlyBackRenderable::on_finished() { controllers_.finish_all(); }

ObjectInHandFlyBackRenderable::ObjectInHandFlyBackRenderable(
    const std::shared_ptr<SceneObjectRenderableInterface>& renderable, math::Point2<int> start,
    math::Point2<int> object_position)
    : renderable_(renderable), target_position_(object_position) {
    auto* picture_renderable = dynamic_cast<SceneObjectRenderable*>(renderable.get());
    if (!picture_renderable || !picture_renderable->image()) {
        finish();
        return;
    }
    renderable->hide();
    picture_ = std::make_shared<ImageRenderable>(picture_renderable->image(), 0);
    picture_->set_position(start);
    target_size_ = renderable->dimensions();
}

void ObjectInHandFlyBackRenderable::update(float dt) {
    if (arrived_) return;
    if (renderable_.expired()) {
        finish();
        return;
    }
    if (!started_) {
        started_ = true;
        start_fly(controllers_, picture_, target_position_, target_size_, arrived_);
        play_sound("object_in_hand_fly_back");
    }
    controllers_.update(dt);
}

void ObjectInHandFlyBackRenderable::draw(Fw::Graphics& graphics) {
    if (picture_) picture_->draw(graphics);
    if (arrived_) finish();
}

void ObjectInHandFlyBackRenderable::on_finished() {
    if (auto renderable = renderable_.lock()) renderable->set_visible(true);
    controllers_.finish_all();
}

ItemInHandTargetHintRenderable::ItemInHandTargetHintRenderable(float time, math::Point2<int> centre,
                                                               GameResources* resources)
    : ItemInHandTargetHintRenderable(
          time, centre,
          resources ? std::dynamic_pointer_cast<Fw::MemoryImage>(resources->get_image("game/item_in_hand_target_hint"))
                    : nullptr) {}

ItemInHandTargetHintRenderable::ItemInHandTargetHintRenderable(float time, math::Point2<int> centre,
                                                               std::shared_ptr<Fw::MemoryImage> image)
    : ImageRenderable(std::move(image), 0), centre_(centre), total_(time), left_(time) {
    if (!this->image() || time <= 0.0f) finish();
}

void ItemInHandTargetHintRenderable::update(float dt) {
    if (total_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - dt);
    const float p = 1.0f - left_ / total_;
    const float scale = 1.0f - p;
    set_scale(scale);
    set_alpha(0.5f * p);
    const math::Point2<int> size = image_size();
    set_position(math::Point2<int>{centre_.x - int(scale * (float(size.x) * 0.5f) + 0.5f),
                                   centre_.y - int(scale * (float(size.y) * 0.5f) + 0.5f)});
    if (p >= 1.0f) finish();
}

}  // namespace kolta::fw_game::lw_engine

// The inventory item in the scene input handler's hand: taking it, following targets with
// their over and leave actions and hints, using it, and putting it back.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_effects.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game/usage_statistics.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_game_object.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/hand_item.h"
#include "fw_game/lw_engine/scenes/item_in_hand_renderables.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/profiler.h"

namespace kolta::fw_game::lw_engine {

namespace {

const ActionList* actions_for(const HandItem::ActionsByObject& actions, const std::string& name) {
    const auto found = actions.find(name);
    return found == actions.end() ? nullptr : &found->second;
}

ActionList single_action(const std::string& kind, std::initializer_list<std::pair<const char*, std::string>> values) {
    auto action = std::make_shared<NamedProperties>(kind);
    for (const auto& [key, value] : values) action->parameters[key] = value;
    return ActionList{action};
}

std::string point_text(math::Point2<int> point) { return std::to_string(point.x) + "; " + std::to_string(point.y); }

}  // namespace

std::string SlotHandItem::name() const { return slot_->name(); }
std::string SlotHandItem::state() const { return slot_->state(); }
bool SlotHandItem::is_global_item() const { return dynamic_cast<const GlobalInventoryItemGameObject*>(slot_.get()); }
const HandItem::ActionsByObject& SlotHandItem::use_actions() const { return slot_->use_actions(); }
const HandItem::ActionsByObject& SlotHandItem::over_actions() const { return slot_->over_actions(); }
const HandItem::ActionsByObject& SlotHandItem::leave_actions() const { return slot_->leave_actions(); }
bool SlotHandItem::reset_after_use(const std::string& object) const { return slot_->need_release_after_use(object); }
bool SlotHandItem::fly_back_after_use(const std::string& object) const {
    return slot_->need_fly_back_after_use(object);
}
bool SlotHandItem::remove_from_inventory_after_use(const std::string& object) const {
    return slot_->need_remove_from_inventory(object);
}

std::shared_ptr<InventorySlotGameObject> BrevinorSceneInputHandler::item_in_hand() const {
    const auto* slot = dynamic_cast<const SlotHandItem*>(item_in_hand_.get());
    return slot ? slot->slot() : nullptr;
}

std::shared_ptr<InventorySlotGameObject> BrevinorSceneInputHandler::item_flying_back() const {
    const auto item = returning_item();
    const auto* slot = dynamic_cast<const SlotHandItem*>(item.get());
    return slot ? slot->slot() : nullptr;
}

void BrevinorSceneInputHandler::take_item_in_hand(std::shared_ptr<InventorySlotGameObject> item) {
    take_item(item ? std::make_shared<SlotHandItem>(std::move(item)) : nullptr);
}

void BrevinorSceneInputHandler::use_item_in_hand(const std::shared_ptr<RenderableSceneObject>& target) {
    use_item_in_hand(item_in_hand_, std::dynamic_pointer_cast<MaterialSceneObject>(target));
}

const logic::ActionType& take_item_from_inventory_action() {
    static const logic::ActionType type("take_item_from_inventory");
    return type;
}

const logic::ActionType& use_inventory_item_action() {
    static const logic::ActionType type("use_inventory_item");
    return type;
}

const logic::ActionType& click_inventory_item_action() {
    static const logic::ActionType type("click_inventory_item");
    return type;
}

void BrevinorSceneInputHandler::take_item(std::shared_ptr<HandItem> item) {
    if (item_renderable_) item_renderable_->finish();
    item_in_hand_ = std::move(item);
    if (!item_in_hand_) {
        item_renderable_.reset();
        return;
    }
    item_renderable_ = create_item_renderable(item_in_hand_);
    add_renderable(item_renderable_, 2, 3);
}

std::shared_ptr<InventoryItemInHandRenderable> BrevinorSceneInputHandler::create_item_renderable(
    const std::shared_ptr<HandItem>& item) {
    if (item->is_global_item())
        return std::make_shared<GlobalInventoryItemInHandRenderable>(item, this, contour_for_item_in_hand_);
    return std::make_shared<InventoryItemInHandRenderable>(item, this, contour_for_item_in_hand_);
}

std::shared_ptr<HandItem> BrevinorSceneInputHandler::returning_item() const {
    return item_fly_back_renderable_ && !item_fly_back_renderable_->is_finished() ? returning_item_ : nullptr;
}

std::shared_ptr<BaseRenderable> BrevinorSceneInputHandler::create_fly_back_renderable(std::shared_ptr<Fw::Image> picture,
                                                                                      math::Point2<int> start,
                                                                                      std::weak_ptr<HandInventory> inventory,
                                                                                      const std::string& item_name) {
    return std::make_shared<InventoryItemFlyBackRenderable>(picture, start, std::move(inventory), item_name);
}

void BrevinorSceneInputHandler::reset_item_in_hand(bool fly_back) {
    returning_item_.reset();
    if (item_fly_back_renderable_) {
        item_fly_back_renderable_->finish();
        item_fly_back_renderable_.reset();
    }
    if (item_renderable_) {
        if (fly_back && item_in_hand_) {
            const auto picture = item_renderable_->picture();
            std::shared_ptr<HandInventory> inventory;
            const logic::BaseScene* owner = scene();
            if (const logic::BaseGame* game = owner ? owner->game() : nullptr) {
                for (const auto& object : game->objects())
                    if ((inventory = std::dynamic_pointer_cast<HandInventory>(object))) break;
            }
            if (picture && inventory) {
                const math::Point2<int> start = offset_point(pointer(), {picture->GetWidth() / 2, picture->GetHeight() / 2}, -1);
                item_fly_back_renderable_ = create_fly_back_renderable(picture, start, inventory, item_in_hand_->name());
                if (item_fly_back_renderable_ && !item_fly_back_renderable_->is_finished()) {
                    add_renderable(item_fly_back_renderable_, 2, 3);
                    returning_item_ = item_in_hand_;
                    play_sound("item_in_hand_fly_back");
                }
            }
        }
        item_renderable_->finish();
        item_renderable_.reset();
    }
    item_in_hand_.reset();
    item_target_.reset();
}

void BrevinorSceneInputHandler::track_item_target() {
    const auto old = item_target_.lock();
    const auto now = find_object_for_use_item_in_hand();
    BrevinorScene* owner = brevinor_scene();
    if (now != old && !is_busy(old.get()) && !is_busy(now.get()) && owner) {
        // The item may leave the hand in an over or leave action.
        const auto item = item_in_hand_;
        item_target_ = now;
        if (old)
            if (const ActionList* leave = actions_for(item->leave_actions(), old->name())) dispatch_custom_actions(*leave, *owner);
        if (now)
            if (const ActionList* over = actions_for(item->over_actions(), now->name())) dispatch_custom_actions(*over, *owner);
    }
    if (item_renderable_) item_renderable_->set_over_target(now && !dynamic_cast<ContainerSceneObject*>(now.get()));
    update_target_hint(false);
}

void BrevinorSceneInputHandler::update_target_hint(bool hide) {
    if (hide) {
        if (target_hint_renderable_) target_hint_renderable_->finish();
        target_hint_renderable_.reset();
        return;
    }
    if (target_hint_renderable_ || !item_in_hand_) return;
    const auto target = item_target_.lock();
    if (!target) return;
    const ActionList* use = actions_for(item_in_hand_->use_actions(), target->name());
    if (!use || use->empty()) return;
    GameResources* resources = nullptr;
    if (const logic::BaseScene* owner = scene(); owner && owner->game() && owner->game()->session())
        resources = owner->game()->session()->game_resources.get();
    target_hint_renderable_ = std::make_shared<ItemInHandTargetHintRenderable>(0.35f, pointer(), resources);
    target_hint_renderable_->set_deep_level(INT32_MAX);
    if (item_renderable_) item_renderable_->start_pulse();
    add_renderable(target_hint_renderable_, 0, 0);
    play_sound("item_in_hand_target_hint");
}

bool BrevinorSceneInputHandler::item_overlaps_object(const Fw::Image& picture, math::Point2<int> top_left,
                                                     const RenderableSceneObject& object) const {
    std::shared_ptr<Fw::Image> image;
    math::Point2<int> position{0, 0};
    if (!placed_picture(object, image, position, true) || !image) return false;
    return images_overlap(const_cast<Fw::Image&>(picture), top_left, *image, position, 1, 8);
}

std::shared_ptr<MaterialSceneObject> BrevinorSceneInputHandler::find_object_for_use_item_in_hand() {
    kolta::ProfileBlock scope("BrevinorSceneInputHandler::find_object_for_use_item_in_hand");
    BrevinorScene* owner = brevinor_scene();
    if (!owner || !item_in_hand_) return nullptr;
    const auto fader = find_container_fader(*owner);
    const auto qualifies = [&](const std::shared_ptr<MaterialSceneObject>& object) {
        return object && object->is_visible() && is_higher_candidate(fader, object) &&
               is_reachable_in_mini_game(*owner, *object);
    };
    std::vector<std::shared_ptr<MaterialSceneObject>> candidates;
    for (const auto& [name, actions] : item_in_hand_->use_actions()) {
        std::shared_ptr<MaterialSceneObject> object;
        if (auto cached = target_cache_.find(name); cached != target_cache_.end()) {
            // A dead entry is not looked up again by name.
            object = cached->second.lock();
        } else {
            object = find_scene_object(*owner, name);
            target_cache_[name] = object;
        }
        if (!qualifies(object)) continue;
        if (const auto* item = dynamic_cast<const HandItemSceneObject*>(object.get()); item && !item->can_take_now()) continue;
        candidates.push_back(object);
    }
    std::vector<std::shared_ptr<MaterialSceneObject>> ordered;
    for (size_t i = 0; i < owner->ordered_objects_size(); ++i)
        if (auto object = owner->ordered_object(i).lock()) ordered.push_back(object);
    for (const auto& object : ordered) {
        const auto* container = dynamic_cast<const ContainerSceneObject*>(object.get());
        if (container && container->is_enabled() && qualifies(object)) candidates.push_back(object);
    }
    for (const auto& object : ordered) {
        if (qualifies(object) && object_have_change_scene_action(*object, owner)) candidates.push_back(object);
    }
    if (candidates.empty() || !item_renderable_) return nullptr;
    const auto picture = item_renderable_->picture();
    if (!picture) return nullptr;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->deep_level() < b->deep_level(); });
    const math::Point2<int> point = pointer();
    const math::Point2<int> top_left = offset_point(point, {picture->GetWidth() / 2, picture->GetHeight() / 2}, -1);
    std::vector<std::shared_ptr<RenderableSceneObject>> all(ordered.begin(), ordered.end());
    std::vector<std::shared_ptr<MaterialSceneObject>> kept;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (item_overlaps_object(*picture, top_left, **it) && is_uncovered(all, **it)) kept.push_back(*it);
    }
    if (kept.empty()) return nullptr;
    if (kept.size() == 1) return kept.front();
    std::shared_ptr<MaterialSceneObject> nearest;
    std::shared_ptr<MaterialSceneObject> nearest_with_actions;
    float best = FLT_MAX;
    float best_with_actions = FLT_MAX;
    for (const auto& object : kept) {
        math::Point2<int> at = object->position();
        math::Dimensions2<int> size = object->dimensions();
        if (const auto& mask = object->input_mask()) {
            at = offset_point(at, {object->input_offset().x, object->input_offset().y}, 1);
            size = {mask->GetWidth(), mask->GetHeight()};
        }
        const float dx = float(at.x + size.width / 2) - float(point.x);
        const float dy = float(at.y + size.height / 2) - float(point.y);
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < best) {
            best = distance;
            nearest = object;
        }
        if (distance < best_with_actions && actions_for(item_in_hand_->use_actions(), object->name())) {
            best_with_actions = distance;
            nearest_with_actions = object;
        }
    }
    return nearest_with_actions ? nearest_with_actions : nearest;
}

void BrevinorSceneInputHandler::use_item_on_target() { use_item_in_hand(item_in_hand_, item_target_.lock()); }

void BrevinorSceneInputHandler::use_item_in_hand(const std::shared_ptr<HandItem>& item,
                                                 const std::shared_ptr<MaterialSceneObject>& target) {
    kolta::ProfileBlock scope("BrevinorSceneInputHandler::use_item_in_hand");
    BrevinorScene* owner = brevinor_scene();
    if (!owner || !item) return;
    // The item, the target and the scene stay alive while their actions run.
    const auto kept_item = item;
    const auto kept_target = target;
    if (dynamic_cast<const HandItemSceneObject*>(target.get())) {
        if (target->scene())
            if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
                dispatcher->dispatch(ObjectAction(click_inventory_item_action(), target));
    } else if (auto* container = dynamic_cast<ContainerSceneObject*>(target.get())) {
        reset_item_pending_ = false;
        dispatch_custom_actions(single_action("open_container", {{"name", container->name()}}), *owner);
        return;
    } else if (target) {
        std::string target_scene;
        if (object_have_change_scene_action(*target, owner, &target_scene) &&
            !actions_for(item->use_actions(), target->name())) {
            dispatch_custom_actions(single_action("take_from_inventory", {{"name", item->name()}, {"scene_name", target_scene}}),
                                    *owner);
            dispatch_custom_actions(target->current_state_actions(), *owner);
            return;
        }
    }
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(UseInventoryItemAction(item, target));
    post_usage_statistics("inventory_item&name=" + item->name() + "&action=use&on=" +
                          (target ? target->name() : "none&cursor_pos=" + point_text(pointer())));
    reset_item_pending_ = target ? item->reset_after_use(target->name()) : true;
    reset_with_fly_back_ = reset_item_pending_ && (target ? item->fly_back_after_use(target->name()) : true);
    const ActionList* use = target ? actions_for(item->use_actions(), target->name()) : nullptr;
    if (!use) use = actions_for(item->use_actions(), "default");
    if (use) {
        ActionList list = *use;
        if (target && item->remove_from_inventory_after_use(target->name())) {
            const ActionList remove = single_action("remove_from_inventory", {{"name", item->name()}});
            list.insert(list.end(), remove.begin(), remove.end());
        }
        dispatch_custom_actions(list, *owner);
    }
    if (const ActionList* any = actions_for(item->use_actions(), "any_click")) dispatch_custom_actions(*any, *owner);
}

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/game_objects/inventory_control.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/game_objects/inventory_game_object.h"
#include "fw_game/lw_engine/game_objects/inventory_items.h"
#include "fw_game/lw_engine/game_objects/inventory_items_by_type.h"
#include "fw_game/lw_engine/game_objects/inventory_slot_renderables.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::shared_ptr<BrevinorSceneInputHandler> input_handler_of(const BrevinorScene& scene) {
    if (auto handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene.input_handler())) return handler;
    for (const auto& object : scene.objects())
        if (auto handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(object)) return handler;
    return nullptr;
}

bool is_valid_entry(int32_t index, size_t count) { return index >= 0 && size_t(index) < count; }

}  // namespace

std::string wide_screen_path(const std::string& path) { return path + (is_wide_screen() ? "_wide" : ""); }

std::string inventory_layout_path() { return wide_screen_path(InventoryControl::default_settings_path); }

InventoryControl::InventoryControl(InventoryGameObject* owner, std::string settings_path)
    : owner_(owner), settings_path_(std::move(settings_path)) {
    if (!has_property_manager(fw::common_property_manager_id)) return;
    std::weak_ptr<bool> alive = alive_;
    layout_holder_ = std::make_shared<fw::PropertyControlHolder>(*this, layout_path(), fw::common_property_manager_id);
    layout_holder_->int_value("slots_count", 0, properties::make_property_value_updater<int>([this, alive](int count) {
                                  if (!alive.expired()) rebuild_slots(count);
                              }));
    settings_holder_ = std::make_shared<fw::FwPropertyHolder>(settings_path_, fw::common_property_manager_id);
    deactivate_delay_ = settings_holder_->float_value("deactivate_on_cursor_leave_delay", 0.0f,
                                                      properties::make_value_updater(&deactivate_delay_));
    multi_slot_holder_ =
        std::make_shared<fw::FwPropertyHolder>("root/gui/inventory_multi_slot/slots", fw::common_property_manager_id);
    multi_slot_holder_->value("slot_names", "",
                              properties::make_property_value_updater<const std::string&>([this, alive](const std::string& names) {
                                  if (!alive.expired()) set_multi_slot_names(names);
                              }));
}

std::string InventoryControl::layout_path() const { return wide_screen_path(settings_path_); }

InventoryControl::~InventoryControl() {
    alive_.reset();
    item_renderables_.clear();
    slots_.clear();
}

void InventoryControl::rebuild_slots(int32_t count) {
    slots_.resize(size_t(std::max(count, 0)));
    for (size_t i = 0; i < slots_.size(); ++i) {
        auto slot = std::make_shared<SlotData>();
        if (layout_holder_)
            slot->holder = std::make_shared<fw::PropertySpotHolder>(
                *slot, this, layout_holder_->path() + "/slots/slot_" + std::to_string(i + 1), fw::common_property_manager_id);
        else
            slot->set_dimensions(50, 50);
        slots_[i] = std::move(slot);
    }
}

void InventoryControl::set_multi_slot_names(const std::string& names) {
    const auto list = split_semicolon_list(names);
    multi_slot_names_ = std::set<std::string>(list.begin(), list.end());
    slot_names_changed_ = true;
}

math::Point2<int> InventoryControl::slot_position(int32_t index) const {
    if (slots_.empty()) return {0, 0};
    const auto& rect = slots_[size_t(std::max(index, 0)) % slots_.size()]->get_rect();
    return {rect.left, rect.top};
}

math::Dimensions2<int> InventoryControl::slot_dimensions(int32_t index) const {
    if (slots_.empty()) return {50, 50};
    const auto [width, height] = slots_[size_t(std::max(index, 0)) % slots_.size()]->get_dimensions();
    return {width, height};
}

int32_t InventoryControl::visible_slot_of(int32_t entry_index) const {
    if (slots_.empty()) return 0;
    const int32_t first = owner_ ? owner_->first_visible_index() : 0;
    return std::clamp(entry_index - first, 0, int32_t(slots_.size()) - 1);
}

int32_t InventoryControl::slot_index_at(math::Point2<int> point) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const auto& rect = slots_[i]->get_rect();
        if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom)
            return (owner_ ? owner_->first_visible_index() : 0) + int32_t(i);
    }
    return -1;
}

bool InventoryControl::is_cursor_over() const {
    if (!inside(cursor_position_)) return false;
    if (!background_) return true;
    const math::Point2<int> origin = get_absolute_position();
    return image_pixel_visible(*background_, {cursor_position_.x - origin.x, cursor_position_.y - origin.y});
}

std::shared_ptr<InventorySlotRenderable> InventoryControl::item_renderable(const InventorySlotGameObject* item) const {
    for (const auto& [key, renderable] : item_renderables_)
        if (key.lock().get() == item) return renderable;
    return nullptr;
}

fw::VotingResult InventoryControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::events::CursorEvent*>(&event) != nullptr;
}

fw::HandlingResult InventoryControl::process_event(const fw::events::Event& event) {
    if (event.processed_by()) return false;
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        handle_move(move->get_position());
        return is_cursor_over();
    }
    if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        handle_press(press->get_position());
        return is_cursor_over();
    }
    if (const auto* release = dynamic_cast<const fw::SelectReleaseEvent*>(&event)) return inside(release->get_position());
    return false;
}

void InventoryControl::dispatch(const std::string& type) {
    logic::BaseGame* game = owner_ ? owner_->game() : nullptr;
    if (!game || !game->session()) return;
    if (type == "set_cursor")
        game->action_dispatcher().dispatch(logic::SetCursorAction("normal"));
    else
        game->action_dispatcher().dispatch(logic::BaseAction(logic::ActionType(type)));
}

void InventoryControl::handle_move(math::Point2<int> position) {
    cursor_position_ = position;
    int32_t index = -1;
    if (inside(position)) {
        const math::Point2<int> origin = get_absolute_position();
        index = slot_index_at({position.x - origin.x, position.y - origin.y});
    }
    const bool over = is_cursor_over();
    if (over) {
        if (!cursor_inside_) {
            leave_countdown_ = 0;
            cursor_inside_ = true;
            dispatch("set_cursor");
        }
    } else if (cursor_inside_) {
        cursor_inside_ = false;
        if (deactivate_delay_ > 0)
            leave_countdown_ = deactivate_delay_;
        else
            dispatch("deactivate_inventory");
    }
    if (index != hovered_index_) {
        hovered_index_ = index;
        std::weak_ptr<InventorySlotGameObject> hovered;
        if (owner_ && is_valid_entry(index, owner_->items_count())) hovered = owner_->item(size_t(index));
        on_hovered_item_changed(hovered);
    }
}

void InventoryControl::handle_press(math::Point2<int> position) {
    if (!owner_) return;
    const math::Point2<int> origin = get_absolute_position();
    const int32_t index = slot_index_at({position.x - origin.x, position.y - origin.y});
    if (!is_valid_entry(index, owner_->items_count())) return;
    // An entry whose item has expired is skipped rather than used.
    const std::shared_ptr<InventorySlotGameObject> item = owner_->item(size_t(index)).lock();
    if (!item) return;
    const std::shared_ptr<BrevinorScene> scene = current_scene_of(owner_->game());
    const std::shared_ptr<BrevinorSceneInputHandler> handler = scene ? input_handler_of(*scene) : nullptr;
    if (handler && handler->item_in_hand()) {
        const std::shared_ptr<InventorySlotGameObject> held = handler->item_in_hand();
        if (auto clicked = std::dynamic_pointer_cast<InventoryItemGameObject>(item)) {
            if (held->name() == clicked->name()) {
                handler->use_item_in_hand(clicked->scene_object());
            } else {
                auto any = held->use_actions().find("any_click");
                if (any != held->use_actions().end()) dispatch_custom_actions(any->second, scene.get());
            }
        }
        handler->release_item_in_hand(true);
        dispatch("set_cursor");
        return;
    }
    if (give_to_circles(*item)) return;
    ActionList actions;
    for (const auto& action : item->click_actions()) {
        float delay = 0;
        action->get_float("action_delay", delay);
        if (delay == 0.0f) {
            // Queued rather than run inside the click, so that changes to the inventory
            // happen once the click has been handled.
            auto copy = std::make_shared<NamedProperties>(*action);
            copy->parameters["action_delay"] = "-1.00";
            actions.push_back(std::move(copy));
        } else {
            actions.push_back(action);
        }
    }
    dispatch_custom_actions(actions, scene.get());
}

bool InventoryControl::give_to_circles(InventorySlotGameObject& item) {
    auto* owned = dynamic_cast<InventoryItemGameObject*>(&item);
    if (!owned || !owned->scene_object()) return false;
    const std::shared_ptr<BrevinorScene> scene = current_scene_of(owner_->game());
    if (!scene) return false;
    auto object = std::dynamic_pointer_cast<MaterialSceneObject>(owned->scene_object());
    if (!object) return false;
    std::shared_ptr<CirclesSceneObject> circles;
    for (const auto& candidate_object : scene->objects()) {
        auto candidate = std::dynamic_pointer_cast<CirclesSceneObject>(candidate_object);
        if (candidate && candidate->is_enabled() && candidate->has_item(object->name())) {
            circles = candidate;
            break;
        }
    }
    if (!circles) return false;
    if (!circles->is_open()) circles->open();
    std::shared_ptr<Fw::MemoryImage> picture;
    math::Point2<int> from{0, 0};
    if (auto renderable = item_renderable(&item)) {
        const float x = renderable->x(), y = renderable->y();
        picture = std::make_shared<Fw::MemoryImage>();
        picture->Create(int(renderable->width() + 0.5f), int(renderable->height() + 0.5f));
        {
            Fw::Graphics graphics(picture.get());
            renderable->set_position(0, 0);
            renderable->draw(graphics);
            renderable->set_position(x, y);
        }
        const math::Point2<int> origin = get_absolute_position();
        from = {origin.x + int(std::lround(x)), origin.y + int(std::lround(y))};
    }
    // The item stays in the inventory when the circles refuse it (no panel, taken already).
    if (!circles->fly_into_circles(object, picture, from)) return false;
    owner_->remove_item(owned->name());
    return true;
}

void InventoryControl::on_update(float seconds) {
    if (slot_names_changed_) {
        slot_names_changed_ = false;
        reset_item_renderables();
    }
    if (leave_countdown_ > 0) {
        leave_countdown_ -= seconds;
        if (leave_countdown_ <= 0) {
            leave_countdown_ = 0;
            dispatch("deactivate_inventory");
        }
    }
}

void InventoryControl::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("InventoryControl::on_draw");
    if (!g || !owner_) return;
    if (!background_ && !background_tried_) {
        background_tried_ = true;
        if (GameResources* resources = game_resources_of_game(owner_->game()))
            background_ = resources->get_image(std::string("interface/inventory") + (is_wide_screen() ? "_wide" : ""));
    }
    if (background_) fw::draw_image(background_, g, 0, 0);
    auto previous = std::move(item_renderables_);
    item_renderables_.clear();
    const int32_t first = owner_->first_visible_index();
    const int32_t visible = std::min(slots_count(), std::max(int32_t(owner_->items_count()) - first, 0));
    for (int32_t i = 0; i < visible; ++i) {
        const std::shared_ptr<InventorySlotGameObject> item = owner_->item(size_t(first + i)).lock();
        // An entry whose item has expired is not drawn.
        if (!item) continue;
        std::shared_ptr<InventorySlotRenderable> renderable;
        if (auto found = previous.find(item); found != previous.end()) renderable = found->second;
        if (!renderable) renderable = make_item_renderable(item);
        if (!renderable) continue;
        const math::Point2<int> position = slot_position(i);
        const math::Dimensions2<int> size = slot_dimensions(i);
        renderable->set_position(float(position.x), float(position.y));
        renderable->set_dimensions(float(size.width), float(size.height));
        item_renderables_[item] = renderable;
        if (!held_by_hand(*item)) renderable->draw(*g);
    }
}

std::shared_ptr<InventorySlotRenderable> InventoryControl::make_item_renderable(
    const std::shared_ptr<InventorySlotGameObject>& item) const {
    const bool multi = multi_slot_names_.count(item->slot_name()) != 0;
    auto as_item = std::dynamic_pointer_cast<InventoryItemGameObject>(item);
    if (std::dynamic_pointer_cast<GlobalInventoryItemGameObject>(item))
        return std::make_shared<GlobalInventorySlotItemRenderable>(as_item, multi);
    if (as_item) return std::make_shared<InventorySlotItemRenderable>(as_item, multi);
    if (auto by_type = std::dynamic_pointer_cast<InventoryItemsByTypeGameObject>(item))
        return std::make_shared<InventorySlotItemsByTypeRenderable>(by_type);
    return nullptr;
}

bool InventoryControl::held_by_hand(const InventorySlotGameObject& item) const {
    const std::shared_ptr<BrevinorScene> scene = owner_ ? current_scene_of(owner_->game()) : nullptr;
    const std::shared_ptr<BrevinorSceneInputHandler> handler = scene ? input_handler_of(*scene) : nullptr;
    const auto* hand = handler ? handler->item_in_hand().get() : nullptr;
    const auto* back = handler ? handler->item_flying_back().get() : nullptr;
    return (hand || back) && (!hand || hand == &item) && (!back || back == &item);
}

}  // namespace kolta::fw_game::lw_engine

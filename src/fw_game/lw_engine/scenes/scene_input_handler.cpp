#include "fw_game/lw_engine/scenes/scene_input_handler.h"

#include <climits>
#include <cmath>

#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/hand_item.h"
#include "fw_game/lw_engine/scenes/item_in_hand_renderables.h"
#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"
#include "fw_game/lw_engine/scenes/script_host.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

enum ScriptCall { script_move, script_down, script_up };

}  // namespace

const logic::ActionType& lb_down_action() {
    static const logic::ActionType type("lb_down");
    return type;
}

// A dispatch may take the handler, its scene or the object out of the game; they stay
// alive until the pointer call ends.
struct BrevinorSceneInputHandler::Hold {
    std::shared_ptr<logic::BaseSceneObject> self;
    std::shared_ptr<logic::BaseGameObject> scene;

    explicit Hold(const BrevinorSceneInputHandler& handler) {
        logic::BaseScene* owner = handler.scene();
        if (!owner) return;
        self = logic::find_shared(owner->objects(), &handler);
        if (logic::BaseGame* game = owner->game()) scene = logic::find_shared(game->objects(), owner);
    }
};

BrevinorSceneInputHandler::BrevinorSceneInputHandler() = default;
BrevinorSceneInputHandler::~BrevinorSceneInputHandler() = default;

void BrevinorSceneInputHandler::save(io::OStream& s) const { s << version << saved_input_lock_; }

void BrevinorSceneInputHandler::load(io::IStream& s) {
    uint32_t v = 0;
    if (!read_block_version(s, version, &v)) return;
    if (v >= 1) s >> saved_input_lock_;
}

BrevinorScene* BrevinorSceneInputHandler::brevinor_scene() const { return dynamic_cast<BrevinorScene*>(scene()); }

void BrevinorSceneInputHandler::activate() {
    logic::BaseInputHandler::activate();
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(action_dispatcher());
    subscriptions_->subscribe(take_item_from_inventory_action(), [this](const logic::BaseAction& action) {
        take_item(static_cast<const TakeItemFromInventoryAction&>(action).item);
    });
    subscriptions_->subscribe(custom_action_action(), [this](const logic::BaseAction& action) {
        on_custom_action(static_cast<const CustomAction&>(action).block);
    });
    settings_ = make_scene_holder("root/common/input_handler", kolta::fw::common_property_manager_id);
    if (settings_)
        settings_->bool_value("contour_for_item_in_hand", false, properties::make_value_updater(&contour_for_item_in_hand_));
    exit_under_pointer_.clear();
    tasks_pending_ = true;
}

void BrevinorSceneInputHandler::deactivate() {
    logic::BaseInputHandler::deactivate();
    settings_.reset();
    current_cursor_.clear();
    exit_under_pointer_.clear();
    if (target_hint_renderable_) target_hint_renderable_->finish();
    target_hint_renderable_.reset();
    if (object_fly_back_renderable_) object_fly_back_renderable_->finish();
    object_fly_back_renderable_.reset();
    reset_item_in_hand(false);
    subscriptions_.reset();
}

void BrevinorSceneInputHandler::on_custom_action(const NamedProperties& block) {
    if (block.name == "reset_item_in_hand") {
        const std::string* fly_back = block.find("need_fly_back");
        reset_item_pending_ = true;
        reset_with_fly_back_ = !fly_back || *fly_back == "true";
    } else if (block.name == "enable_input") {
        if (const std::string* enable = block.find("enable")) enable_input(*enable == "true", true);
    } else if (block.name == "set_permanent_cursor") {
        if (const std::string* cursor = block.find("cursor_name")) permanent_cursor_ = *cursor;
    }
}

void BrevinorSceneInputHandler::update(float dt) {
    BrevinorScene* owner = brevinor_scene();
    if (tasks_pending_ && owner) {
        tasks_pending_ = false;
        tasks_.clear();
        for (const auto& object : owner->objects())
            if (dynamic_cast<const TaskWants*>(object.get())) tasks_.push_back(object);
    }
    if (reset_item_pending_) {
        reset_item_pending_ = false;
        reset_item_in_hand(reset_with_fly_back_);
    }
    if (item_fly_back_renderable_ && item_fly_back_renderable_->is_finished()) {
        item_fly_back_renderable_.reset();
        returning_item_.reset();
    }
    if (object_fly_back_renderable_ && object_fly_back_renderable_->is_finished()) object_fly_back_renderable_.reset();
    if (target_hint_renderable_ && target_hint_renderable_->is_finished()) target_hint_renderable_.reset();
}

void BrevinorSceneInputHandler::enable_input(bool enable, bool saved) {
    int32_t& lock = saved ? saved_input_lock_ : input_lock_;
    lock += enable ? -1 : 1;
}

void BrevinorSceneInputHandler::set_cursor(const std::string& name) {
    if (name == current_cursor_) return;
    current_cursor_ = name;
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) dispatcher->dispatch(logic::SetCursorAction(name));
}

void BrevinorSceneInputHandler::cancel_event() {
    if (dispatching_to_scripts_) event_cancelled_ = true;
}

std::shared_ptr<RenderableSceneObject> BrevinorSceneInputHandler::script_overed_object() const {
    return hovered_object();
}

std::string BrevinorSceneInputHandler::script_item_in_hand() const {
    return item_in_hand_ ? item_in_hand_->name() : std::string();
}

std::string BrevinorSceneInputHandler::script_item_in_hand_target() const {
    auto target = item_target();
    return target ? target->name() : std::string();
}

bool BrevinorSceneInputHandler::script_set_cursor(const std::string& name) {
    BrevinorScene* owner = brevinor_scene();
    bool known = name == "normal" || name == "hand" || name == "none" || name == "open_container";
    std::string style, text_id, text_pointer;
    known = known || parse_text_cursor(name, style, text_id, text_pointer);
    if (!known && owner) {
        for (size_t i = 0; i < owner->ordered_objects_size() && !known; ++i)
            if (auto object = owner->ordered_object(i).lock()) known = object->cursor() == name;
        for (const auto& [exit, data] : owner->exit_rects().exits()) known = known || (data && data->cursor == name);
    }
    logic::ActionDispatcher* dispatcher = known ? scene_dispatcher(*this) : nullptr;
    if (dispatcher) dispatcher->dispatch(logic::SetCursorAction(name));
    return known;
}

void BrevinorSceneInputHandler::add_renderable(std::shared_ptr<BaseRenderable> renderable, int control_layer, int second) {
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(logic::AddRenderableAction(std::move(renderable), control_layer, second));
}

void BrevinorSceneInputHandler::run_for_scene(const ActionList& actions) {
    if (BrevinorScene* owner = brevinor_scene()) dispatch_custom_actions(actions, *owner);
}

bool BrevinorSceneInputHandler::is_busy(const MaterialSceneObject* object) const {
    BrevinorScene* owner = brevinor_scene();
    if (!object || !owner) return false;
    return owner->drop_controllers().is_dropping(object) || owner->rotations().is_rotating(object) ||
           owner->fade_controllers().is_fading(object);
}

// True when a script cancelled the event.
bool BrevinorSceneInputHandler::offer_to_scripts(int call) {
    BrevinorScene* owner = brevinor_scene();
    if (!owner) return false;
    const math::Point2<int> point = pointer();
    dispatching_to_scripts_ = true;
    SceneScriptHost* host = scene_script_host();
    if (BrevinorGame* game = game_of_scene(*owner); host && game) {
        if (call == script_move) host->global_mouse_move(*game, point);
        if (call == script_down) host->global_lb_down(*game, point);
        if (call == script_up) host->global_lb_up(*game, point);
    }
    std::vector<std::shared_ptr<ScriptSceneObject>> scripts;
    for (size_t i = 0; i < owner->script_objects_size(); ++i)
        if (auto script = owner->script_object(i).lock()) scripts.push_back(script);
    for (const auto& script : scripts) {
        if (call == script_move) script->on_mouse_move(point);
        if (call == script_down) script->on_lb_down(point);
        if (call == script_up) script->on_lb_up(point);
    }
    dispatching_to_scripts_ = false;
    const bool cancelled = event_cancelled_;
    event_cancelled_ = false;
    return cancelled;
}

void BrevinorSceneInputHandler::on_mouse_move(bool processed) {
    const Hold hold(*this);
    exit_under_pointer_.clear();
    if (processed) {
        current_cursor_.clear();
        item_target_.reset();
        hovered_object_.reset();
    }
    BrevinorScene* owner = brevinor_scene();
    if (!owner || input_locked()) return;
    if (BrevinorGame* game = game_of_scene(*owner); game && game->is_changing_scene()) return;
    const math::Point2<int> point = pointer();
    if (processed) {
        if (item_in_hand_) {
            update_target_hint(true);
        } else if (auto top = find_object_at(*owner, point, nullptr, true)) {
            set_cursor(top->cursor());
        }
        return;
    }
    if (offer_to_scripts(script_move)) return;
    if (item_in_hand_) {
        track_item_target();
        return;
    }
    std::string cursor = "normal";
    if (resources_idle()) {
        if (auto held = object_in_hand()) {
            if (const auto& renderable = held->renderable()) renderable->set_position(offset_point(point, grab_offset_, -1));
            cursor = held->cursor();
        } else {
            std::shared_ptr<MaterialSceneObject> now;
            const std::string exit = owner->exit_rects().exit_rect_inside(point);
            if (!exit.empty()) {
                exit_under_pointer_ = exit;
                cursor = owner->exit_rects().cursor(exit);
            } else if ((now = find_object_at(*owner, point))) {
                cursor = now->cursor();
                const auto* container = dynamic_cast<const ContainerSceneObject*>(now.get());
                if (cursor == "normal" && container && container->is_enabled()) cursor = "open_container";
            }
            const auto old = hovered_object_.lock();
            if (old && old != now) old->on_mouse_leave();
            if (now && now != old) now->on_mouse_over();
            hovered_object_ = now;
        }
    }
    if (!permanent_cursor_.empty()) cursor = permanent_cursor_;
    set_cursor(cursor);
}

void BrevinorSceneInputHandler::on_lb_down(bool processed) {
    const Hold hold(*this);
    BrevinorScene* owner = brevinor_scene();
    if (!owner || input_locked() || !resources_idle()) return;
    if (BrevinorGame* game = game_of_scene(*owner); game && game->is_changing_scene()) return;
    const math::Point2<int> point = pointer();
    if (processed) {
        if (item_in_hand_) reset_item_pending_ = true;
        if (auto top = find_object_at(*owner, point, nullptr, true)) top->on_click(point);
        return;
    }
    if (offer_to_scripts(script_down)) {
        release_cancelled_ = true;
        return;
    }
    pressed_object_.reset();
    bool miss = true;
    bool busy = false;
    bool released = false;
    std::shared_ptr<MaterialSceneObject> clicked;
    if (object_in_hand()) {
        // A press while dragging drops the object.
        if (drop_object_in_hand())
            released = true;
        else
            drop_tried_ = true;
    } else if (!item_in_hand_ || reset_item_pending_) {
        press_without_item(miss, busy, clicked);
        if (miss) {
            if (busy || !clicked) {
                on_miss_click();
            } else if (clicked->current_state_actions().empty() && clicked->name() != container_fader_name()) {
                if (!wanted_by_task(*clicked)) on_miss_click();
            }
        } else if (busy) {
            on_miss_click();
        }
    } else {
        item_used_on_press_ = true;
        use_item_on_target();
    }
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
        dispatcher->dispatch(ObjectAction(lb_down_action(), clicked));
    if (released) object_in_hand_.reset();
}

void BrevinorSceneInputHandler::press_without_item(bool& miss, bool& busy, std::shared_ptr<MaterialSceneObject>& clicked) {
    BrevinorScene& owner = *brevinor_scene();
    const math::Point2<int> point = pointer();
    SceneExitRectsHolder& exits = owner.exit_rects();
    if (const std::string exit = exits.exit_rect_inside(point); !exit.empty()) {
        const ActionList actions = exits.actions(exit);
        if (!actions.empty()) dispatch_custom_actions(actions, owner);
        const std::string target = exits.exit_to_scene(exit);
        if (!target.empty()) {
            auto change = std::make_shared<NamedProperties>("change_scene");
            change->parameters["name"] = target;
            change->parameters["effect"] = exits.change_scene_effect(exit);
            change->parameters["start_new"] = "false";
            change->parameters["action_delay"] = "-1.00";
            dispatch_custom_actions(ActionList{change}, owner);
        }
        return;
    }
    clicked = find_object_at(owner, point);
    if (!clicked) return;
    bool click_enabled = false;
    const bool dropping = owner.drop_controllers().is_dropping(clicked.get(), &click_enabled);
    if ((dropping && !click_enabled) || owner.rotations().is_rotating(clicked.get()) ||
        owner.fade_controllers().is_fading(clicked.get())) {
        busy = true;
        return;
    }
    clicked->on_click(point);
    pressed_object_ = clicked;
    if (auto object = std::dynamic_pointer_cast<ObjectInHandSceneObject>(clicked)) {
        if (object->can_take()) {
            take_object(object);
            miss = false;
        } else if (object->run_cant_take_actions()) {
            miss = false;
        }
    }
}

void BrevinorSceneInputHandler::take_object(const std::shared_ptr<ObjectInHandSceneObject>& object) {
    const math::Point2<int> point = pointer();
    object_in_hand_state_ = object->state();
    object->set_state("in_hand");
    object_in_hand_ = object;
    press_position_ = point;
    grab_offset_ = offset_point(point, object->position(), -1);
    if (const auto& renderable = object->renderable()) {
        renderable->set_deep_level(INT32_MAX);
        const math::Dimensions2<int> size = renderable->dimensions();
        grab_offset_ = {size.width / 2, size.height / 2};
        renderable->set_position(offset_point(point, grab_offset_, -1));
    }
}

bool BrevinorSceneInputHandler::has_live_task() const {
    for (const auto& task : tasks_)
        if (!task.expired()) return true;
    return false;
}

bool BrevinorSceneInputHandler::wanted_by_task(const MaterialSceneObject& object) const {
    if (const auto* item = dynamic_cast<const HandItemSceneObject*>(&object)) return item->can_take_now();
    for (const auto& task : tasks_) {
        const auto live = task.lock();
        const auto* wants = dynamic_cast<const TaskWants*>(live.get());
        if (wants && wants->wants(object)) return true;
    }
    return false;
}

void BrevinorSceneInputHandler::on_lb_up(bool processed) {
    const Hold hold(*this);
    if (processed && !pressed_object_.lock()) return;
    const bool used = item_used_on_press_;
    item_used_on_press_ = false;
    BrevinorScene* owner = brevinor_scene();
    if (!owner || input_locked() || !resources_idle()) return;
    if (release_cancelled_) {
        release_cancelled_ = false;
        return;
    }
    offer_to_scripts(script_up);
    const math::Point2<int> point = pointer();
    auto held = object_in_hand();
    bool left_hand = !held;
    if (!item_in_hand_ || reset_item_pending_) {
        const auto under = find_object_at(*owner, point, held.get());
        if (auto pressed = pressed_object_.lock())
            pressed->on_mouse_up(point);
        else if (under)
            under->on_mouse_up(point);
        // Nearer than 20 pixels the press was a click: the object stays in the hand.
        if (held && !drop_tried_) {
            const float dx = float(point.x) - float(press_position_.x);
            const float dy = float(point.y) - float(press_position_.y);
            if (std::sqrt(dx * dx + dy * dy) >= 20.0f) left_hand = drop_object_in_hand();
        }
    } else if (!used) {
        use_item_on_target();
    }
    drop_tried_ = false;
    pressed_object_.reset();
    if (left_hand) object_in_hand_.reset();
}

bool BrevinorSceneInputHandler::drop_object_in_hand() {
    if (object_fly_back_renderable_) {
        object_fly_back_renderable_->finish();
        object_fly_back_renderable_.reset();
    }
    const auto object = object_in_hand();
    if (!object) return false;
    if (!object->use_on_objects()) return false;
    const auto renderable = object->renderable();
    if (object->place_back()) {
        const math::Point2<int> start = renderable ? renderable->position() : object->position();
        const int32_t depth = renderable ? renderable->deep_level() : object->deep_level();
        object->set_state(object_in_hand_state_);
        const auto& placed = object->renderable();
        if (placed && placed->is_visible()) {
            object_fly_back_renderable_ = std::make_shared<ObjectInHandFlyBackRenderable>(placed, start, object->position());
            if (!object_fly_back_renderable_->is_finished()) {
                object_fly_back_renderable_->set_deep_level(depth);
                add_renderable(object_fly_back_renderable_, 2, 3);
            }
        }
    } else {
        if (renderable) object->set_position(renderable->position());
        object->set_position_saveable(true);
        object->set_state(object_in_hand_state_);
    }
    return true;
}

void BrevinorSceneInputHandler::on_miss_click() { play_sound("miss_click"); }

std::shared_ptr<MaterialSceneObject> find_object_at(const BrevinorScene& scene, math::Point2<int> point,
                                                    const MaterialSceneObject* excluded, bool above_interface_only) {
    for (size_t i = scene.ordered_objects_size(); i-- > 0;) {
        auto object = scene.ordered_object(i).lock();
        if (!object || object.get() == excluded || !object->is_visible()) continue;
        if (above_interface_only && object->render_layer() != 2) continue;
        if (object->inside(point)) return object;
    }
    return nullptr;
}

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/objects/containers/container_scene_object.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/actions/object_selecter.h"
#include "fw_game/lw_engine/actions/scene_selecters.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/objects/containers/container_fader_frame.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/containers/zoom_from_point_container_renderable.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

const logic::ActionType& take_inventory_item_type() {
    static const logic::ActionType type("take_inventory_item");
    return type;
}

std::string float_text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f", double(value));
    return text;
}

std::string join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += "; ";
        text += name;
    }
    return text;
}

std::string join(const std::set<std::string>& names) { return join(std::vector<std::string>(names.begin(), names.end())); }

std::set<std::string> name_set(const std::string& list) {
    const auto names = kolta::split_semicolon_list(list);
    return {names.begin(), names.end()};
}

}  // namespace

const logic::ActionType& container_opened_action() {
    static const logic::ActionType type("container_opened");
    return type;
}
const logic::ActionType& container_closed_action() {
    static const logic::ActionType type("container_closed");
    return type;
}
const logic::ActionType& container_fader_attached_action() {
    static const logic::ActionType type("container_fader_attached");
    return type;
}
const logic::ActionType& container_fader_detached_action() {
    static const logic::ActionType type("container_fader_detached");
    return type;
}
const std::string& container_opening_event() {
    static const std::string name = "container_opening_event";
    return name;
}

ContainerSceneObject::ContainerSceneObject() = default;
ContainerSceneObject::ContainerSceneObject(std::string name, int32_t deep_level)
    : MaterialSceneObject(std::move(name), deep_level) {}
ContainerSceneObject::~ContainerSceneObject() { drop_zoom(); }

void ContainerSceneObject::save(io::OStream& s) const {
    s << version;
    MaterialSceneObject::save(s);
    io::write_byte(s, opened_);
    io::write_byte(s, fader_in_use_);
    write_name_set(s, initially_hidden_);
    io::write_byte(s, configured_);
    s << open_countdown_;
    io::write_byte(s, enabled_);
    io::write_byte(s, close_enabled_);
    io::write_byte(s, zoom_pending_);
    write_name_set(s, items_);
}

void ContainerSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    s >> v;
    MaterialSceneObject::load(s);
    io::read_byte(s, opened_);
    if (v < 5) {
        bool dropped = false;
        io::read_byte(s, dropped);
    }
    if (v >= 1) io::read_byte(s, fader_in_use_);
    if (v >= 2) read_name_set(s, initially_hidden_);
    if (v >= 3) io::read_byte(s, configured_);
    if (v >= 4) {
        s >> open_countdown_;
        // A delayed opening saved half-way happens at the first update.
        if (open_countdown_ > 0) open_countdown_ = -1.0f;
    }
    if (v >= 6) io::read_byte(s, enabled_);
    if (v >= 10) io::read_byte(s, close_enabled_);
    if (v == 7) {
        io::read_byte(s, zoom_pending_);
        if (zoom_pending_ && s.ok()) NamedProperties().load(s);
    }
    if (v >= 8) io::read_byte(s, zoom_pending_);
    if (v >= 9) read_name_set(s, items_);
}

void ContainerSceneObject::bind_action_list(std::shared_ptr<fw::FwPropertyHolder>& holder, const char* node,
                                            ActionList& list) {
    holder = make_scene_holder(container_holder_->path() + node, manager_id());
    if (!holder) return;
    const std::string path = holder->path(), manager = manager_id();
    ActionList* target = &list;
    holder->value("actions", "",
                  properties::make_property_value_updater<const std::string&>(
                      [target, path, manager](const std::string& ids) { *target = enum_actions(ids, path, manager); }));
}

void ContainerSceneObject::on_attached() {
    MaterialSceneObject::on_attached();
    container_holder_ = make_scene_holder(property_path() + "/container", manager_id());
    if (container_holder_) {
        if (has_property_manager(fw::common_property_manager_id))
            container_holder_->set_base_holder("root/common/container", fw::common_property_manager_id);
        conditions_holder_ = make_scene_holder(container_holder_->path() + "/conditions", manager_id());
        if (conditions_holder_) conditions_holder_->value("conditions", "", properties::make_value_updater(&conditions_));
        auto& holder = *container_holder_;
        holder.value("items", "", properties::make_property_value_updater<const std::string&>([this](const std::string& list) {
                         items_ = name_set(list);
                         expand_phantoms(items_);
                     }));
        holder.value("closers", "", properties::make_value_updater(&closers_));
        if (!configured_)
            holder.value("initially_hidden", "",
                         properties::make_property_value_updater<const std::string&>([this](const std::string& list) {
                             initially_hidden_ = name_set(list);
                             expand_phantoms(initially_hidden_);
                         }));
        holder.float_value("show_time", 0.5f, properties::make_value_updater(&show_time_));
        holder.float_value("hide_time", 0.5f, properties::make_value_updater(&hide_time_));
        holder.bool_value("auto_disable", false, properties::make_value_updater(&auto_disable_));
        holder.float_value("open_delay", 0.0f, properties::make_value_updater(&open_delay_));
        holder.bool_value("need_fader", true, properties::make_value_updater(&need_fader_));
        holder.bool_value("opaque_full_screen", false, properties::make_value_updater(&opaque_full_screen_));
        holder.value("frame", "", properties::make_value_updater(&frame_));
        holder.value("open_close_effect", "alpha_fade", properties::make_value_updater(&open_close_effect_));
        if (properties::PropertyValueSelecters* selecters = is_design_mode() ? properties::property_value_selecters() : nullptr)
            selecters->set(holder.path(), "open_close_effect", make_container_open_effects_selecter());
        register_object_picker(holder.path(), "items", true);
        bind_action_list(cant_open_holder_, "/cant_open_actions", cant_open_actions_);
        bind_action_list(on_open_holder_, "/on_open_actions", on_open_actions_);
        bind_action_list(on_close_holder_, "/on_close_actions", on_close_actions_);
    }
    if (BrevinorScene* owner = brevinor_scene(); owner && opened_ && fader_in_use_)
        if (auto fader = find_container_fader(*owner)) {
            std::weak_ptr<ContainerSceneObject> self = std::dynamic_pointer_cast<ContainerSceneObject>(shared_self());
            fader->set_click_callback([self] {
                if (auto live = self.lock()) live->close();
            });
        }
    configured_ = true;
}

void ContainerSceneObject::on_detached() {
    MaterialSceneObject::on_detached();
    drop_zoom();
    subscriptions_.reset();
    container_holder_.reset();
    conditions_holder_.reset();
    cant_open_holder_.reset();
    on_open_holder_.reset();
    on_close_holder_.reset();
}

void ContainerSceneObject::activate() {
    MaterialSceneObject::activate();
    subscriptions_.reset();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*dispatcher);
    auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
    subscriptions_->subscribe(click_material_object_action(), handler);
    subscriptions_->subscribe(take_inventory_item_type(), handler);
    subscriptions_->subscribe(custom_action_action(), handler);
}

void ContainerSceneObject::deactivate() {
    subscriptions_.reset();
    MaterialSceneObject::deactivate();
}

void ContainerSceneObject::drop_zoom() {
    if (!zoom_renderable_) return;
    // Dropped early: the completion callback must not run.
    zoom_renderable_->set_completion_callback({});
    zoom_renderable_->finish();
    zoom_renderable_.reset();
}

void ContainerSceneObject::expand_phantoms(std::set<std::string>& names) const {
    const BrevinorScene* owner = brevinor_scene();
    if (!owner) return;
    for (const auto& object : owner->objects()) {
        auto phantom_owner = std::dynamic_pointer_cast<PhantomOwnerSceneObject>(object);
        if (!phantom_owner || !names.count(phantom_owner->name())) continue;
        names.erase(phantom_owner->name());
        for (size_t i = 1; i <= phantom_owner->phantoms().size(); ++i)
            names.insert(phantom_owner->name() + "_phantom_" + std::to_string(i));
    }
}

std::string ContainerSceneObject::objects_to_show() const {
    std::string text = join(items_);
    if (need_fader_) text = container_fader_name() + "; " + text;
    if (!frame_.empty()) {
        if (!text.empty()) text += "; ";
        text += container_frame_name(name());
    }
    if (initially_hidden_.empty()) return text;
    std::vector<std::string> kept;
    for (const std::string& entry : kolta::split_semicolon_list(text))
        if (!initially_hidden_.count(entry)) kept.push_back(entry);
    return join(kept);
}

void ContainerSceneObject::run(const ActionList& actions) {
    if (BrevinorScene* owner = brevinor_scene(); owner && !actions.empty()) dispatch_custom_actions(actions, *owner);
}

void ContainerSceneObject::send(const std::string& kind,
                                std::initializer_list<std::pair<const char*, std::string>> parameters) {
    auto record = std::make_shared<NamedProperties>(kind);
    for (const auto& [key, value] : parameters) record->parameters[key] = value;
    run({record});
}

void ContainerSceneObject::send_named(const logic::ActionType& type) {
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) dispatcher->dispatch(NameAction(type, name()));
}

void ContainerSceneObject::open() {
    BrevinorScene* owner = brevinor_scene();
    if (!owner || opened_ || !enabled_ || owner->has_event(container_opening_event())) return;
    auto record = std::make_shared<NamedProperties>("show_object");
    record->parameters["conditions"] = conditions_;
    record->parameters["conditions_prop_base"] = conditions_holder_ ? conditions_holder_->path() : std::string();
    record->parameters["property_manager_id"] = manager_id();
    if (!action_active(*record, owner)) {
        run(cant_open_actions_);
        return;
    }
    run(on_open_actions_);
    int32_t lowest = INT_MAX, highest = INT_MIN;
    std::vector<std::shared_ptr<RenderableSceneObject>> objects;
    owner->collect_renderable_objects(objects);
    std::vector<std::shared_ptr<RenderableSceneObject>> item_objects;
    for (const auto& object : objects)
        if (items_.count(object->name())) {
            item_objects.push_back(object);
            lowest = std::min(lowest, object->deep_level());
            highest = std::max(highest, object->deep_level());
        }
    int32_t level = lowest;
    std::weak_ptr<ContainerSceneObject> self = std::dynamic_pointer_cast<ContainerSceneObject>(shared_self());
    if (need_fader_) {
        auto fader = find_container_fader(*owner);
        if (fader && !fader->open_container().empty()) {
            send("close_container", {{"name", fader->open_container()}});
        } else if (!fader) {
            fader = std::make_shared<ContainerFaderSceneObject>();
            owner->add_object(fader);
            fader->hide();
        }
        fader->set_open_container(name());
        level = lowest - 2;
        fader->set_deep_level(level);
        fader->set_deep_level_saveable();
        fader->set_click_callback([self] {
            if (auto live = self.lock()) live->close();
        });
    }
    if (!frame_.empty() && !std::dynamic_pointer_cast<ContainerFrameSceneObject>(
                               find_renderable_scene_object(*owner, container_frame_name(name())))) {
        math::Point2<int> top_left{0, 0}, bottom_right{0, 0};
        for (size_t i = 0; i < item_objects.size(); ++i) {
            const auto at = item_objects[i]->position();
            const auto size = item_objects[i]->dimensions();
            if (i == 0 || at.x < top_left.x) top_left.x = at.x;
            if (i == 0 || at.y < top_left.y) top_left.y = at.y;
            if (i == 0 || at.x + size.width > bottom_right.x) bottom_right.x = at.x + size.width;
            if (i == 0 || at.y + size.height > bottom_right.y) bottom_right.y = at.y + size.height;
        }
        auto frame = std::make_shared<ContainerFrameSceneObject>(
            name(), frame_, top_left,
            math::Dimensions2<int>{bottom_right.x - top_left.x, bottom_right.y - top_left.y});
        frame->set_deep_level(item_objects.empty() ? 0 : highest + 1);
        frame->set_deep_level_saveable();
        owner->add_object(frame);
        frame->hide();
    }
    float effect_time = show_time_;
    if (open_close_effect_ == "zoom_from_point") {
        drop_zoom();
        zoom_renderable_ = std::make_shared<ZoomFromPointContainerRenderable>(this);
        zoom_renderable_->set_completion_callback([self] {
            if (auto live = self.lock()) live->show_after_zoom();
        });
        effect_time = zoom_renderable_->remaining_time();
        zoom_pending_ = true;
        owner->add_event(container_opening_event());
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
            dispatcher->dispatch(logic::AddRenderableAction(zoom_renderable_, 0, 3));
    } else {
        record->parameters["name"] = objects_to_show();
        record->parameters["show_time"] = float_text(show_time_);
        record->parameters["container_name"] = name();
        run({record});
    }
    opened_ = true;
    fader_in_use_ = need_fader_;
    min_deep_level_set_ = false;
    if (opaque_full_screen_ && effect_time >= 0) {
        send("set_objects_min_deep_level", {{"deep_level", std::to_string(level)}, {"action_delay", float_text(effect_time)}});
        min_deep_level_set_ = true;
    }
    if (fader_in_use_)
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
            dispatcher->dispatch(logic::BaseAction(container_fader_attached_action()));
    send_named(container_opened_action());
}

void ContainerSceneObject::show_after_zoom() {
    send("show_object", {{"name", objects_to_show()}, {"show_time", float_text(0)}, {"container_name", name()}});
    zoom_pending_ = false;
    if (BrevinorScene* owner = brevinor_scene()) owner->remove_event(container_opening_event());
}

void ContainerSceneObject::close() {
    BrevinorScene* owner = brevinor_scene();
    if (!owner || !opened_ || !close_enabled_) return;
    std::string list = join(items_);
    if (fader_in_use_) {
        list = container_fader_name() + "; " + list;
        if (auto fader = find_container_fader(*owner)) fader->set_open_container("");
    }
    if (!frame_.empty()) {
        if (!list.empty()) list += "; ";
        list += container_frame_name(name());
    }
    auto record = std::make_shared<NamedProperties>("hide_object");
    record->parameters["name"] = list;
    record->parameters["hide_time"] = float_text(hide_time_);
    record->parameters["container_name"] = name();
    // A close during the opening zoom cancels the showing it would end with.
    if (zoom_pending_) {
        zoom_pending_ = false;
        owner->remove_event(container_opening_event());
    }
    if (open_close_effect_ == "zoom_from_point") {
        drop_zoom();
        zoom_renderable_ = std::make_shared<ZoomFromPointContainerRenderable>(this);
        zoom_renderable_->set_backwards();
        record->parameters["hide_time"] = float_text(-1);
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
            dispatcher->dispatch(logic::AddRenderableAction(zoom_renderable_, 0, 3));
    }
    run({record});
    run(on_close_actions_);
    if (min_deep_level_set_) {
        min_deep_level_set_ = false;
        send("reset_objects_min_deep_level", {});
    }
    if (fader_in_use_)
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
            dispatcher->dispatch(logic::BaseAction(container_fader_detached_action()));
    send_named(container_closed_action());
    opened_ = false;
    fader_in_use_ = false;
}

void ContainerSceneObject::update(float dt) {
    MaterialSceneObject::update(dt);
    if (open_countdown_ != 0) {
        open_countdown_ -= dt;
        if (open_countdown_ <= 0) {
            open_countdown_ = 0;
            open();
        }
    }
    if (zoom_renderable_ && zoom_renderable_->is_finished()) zoom_renderable_.reset();
    // Also completes a zoom cut off by a detach or a save.
    if (zoom_pending_ && !zoom_renderable_) show_after_zoom();
}

void ContainerSceneObject::on_click(math::Point2<int> where) {
    MaterialSceneObject::on_click(where);
    if (!enabled_ || opened_ || open_countdown_ != 0) return;
    if (open_delay_ != 0) {
        open_countdown_ = open_delay_;
    } else {
        open();
    }
}

void ContainerSceneObject::handle_action(const logic::BaseAction& action) {
    if (action.type == click_material_object_action()) {
        if (!opened_) return;
        const auto* clicked = dynamic_cast<const LWSceneObject*>(static_cast<const ObjectAction&>(action).object.get());
        if (!clicked) return;
        const auto closers = kolta::split_semicolon_list(closers_);
        if (std::find(closers.begin(), closers.end(), clicked->name()) != closers.end()) close();
    } else if (action.type == take_inventory_item_type()) {
        if (!opened_ || !auto_disable_) return;
        BrevinorScene* owner = brevinor_scene();
        if (!owner) return;
        {
            kolta::ProfileBlock scope("ContainerSceneObject::handle_action::take_inventory_item_action_id");
            for (const auto& object : owner->objects())
                if (auto item = std::dynamic_pointer_cast<InventoryItemSceneObject>(object); item && items_.count(item->name()))
                    return;
        }
        close();
        send("hide_object", {{"name", name()}});
    } else if (action.type == custom_action_action()) {
        handle_custom_action(static_cast<const CustomAction&>(action).block);
    }
}

void ContainerSceneObject::handle_custom_action(const NamedProperties& block) {
    std::string names;
    const bool has_name = block.get_string("name", names);
    if (block.name == "enable_container") {
        bool enable = false;
        if (!has_name || !block.get_bool("enable", enable)) return;
        const auto list = kolta::split_semicolon_list(names);
        if (std::find(list.begin(), list.end(), name()) != list.end()) enabled_ = enable;
    } else if (block.name == "enable_close_container") {
        bool enable = false;
        if (block.get_bool("enable", enable) && opened_) close_enabled_ = enable;
    } else if (block.name == "open_container") {
        if (!opened_ && open_countdown_ == 0 && has_name && names == name()) open();
    } else if (block.name == "close_container") {
        if (opened_ && has_name && (names.empty() || names == name())) close();
    } else if (block.name == "show_object" || block.name == "hide_object") {
        // Records carrying "container_name" come from a container, this one or another.
        if (!has_name || block.parameters.count("container_name")) return;
        const bool show = block.name == "show_object";
        for (const std::string& entry : kolta::split_semicolon_list(names)) {
            if (!items_.count(entry)) continue;
            if (show) {
                initially_hidden_.erase(entry);
            } else {
                initially_hidden_.insert(entry);
            }
        }
    }
}

}  // namespace kolta::fw_game::lw_engine

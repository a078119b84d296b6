#include "fw_game/lw_engine/objects/tasks/circles_scene_object.h"

#include <algorithm>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/actions/object_selecter.h"
#include "fw_game/lw_engine/controls/circles_control.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

// A taken entry is at least its name's length and an object reference.
constexpr uint64_t min_taken_entry_bytes = 4 + logic::kMinReferenceBytes;

bool list_holds(const std::string& list, const std::string& name) {
    const auto names = kolta::split_semicolon_list(list);
    return std::find(names.begin(), names.end(), name) != names.end();
}

template <class Add>
void read_references(io::IStream& s, Add&& add) {
    uint32_t count = 0;
    if (!io::read_plain_count(s, count, logic::kMinReferenceBytes)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<logic::BaseSceneObject> object;
        s >> object;
        if (s.ok() && object) add(std::move(object));
    }
}

// Binds a holder's "actions" to a list the holder's owner keeps alive.
void bind_actions(const std::shared_ptr<fw::FwPropertyHolder>& holder, const std::string& manager,
                  std::weak_ptr<ActionList> target) {
    if (!holder) return;
    const std::string path = holder->path();
    holder->value("actions", "",
                  properties::make_property_value_updater<const std::string&>([target, path, manager](const std::string& ids) {
                      if (auto list = target.lock()) *list = enum_actions(ids, path, manager);
                  }));
}

}  // namespace

CirclesSceneObject::CirclesSceneObject() = default;
CirclesSceneObject::CirclesSceneObject(std::string name, int32_t deep_level)
    : MaterialSceneObject(std::move(name), deep_level) {}

CirclesSceneObject::~CirclesSceneObject() {
    links_.cut();
    release_control();
}

void CirclesSceneObject::save(io::OStream& s) const {
    s << version;
    MaterialSceneObject::save(s);
    s << uint32_t(taken_.size());
    for (const auto& [name, object] : taken_) {
        io::write_string(s, name);
        s << object;
    }
    s << uint32_t(removals_.size());
    for (const auto& object : removals_) s << object;
    s << uint32_t(in_flight_.size());
    for (const auto& object : in_flight_) s << object;
    io::write_byte(s, enabled_);
    io::write_byte(s, all_taken_);
    io::write_byte(s, completed_);
}

void CirclesSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    if (!read_block_version(s, version, &v)) return;
    MaterialSceneObject::load(s);
    if (!s.ok()) return;
    taken_.clear();
    removals_.clear();
    in_flight_.clear();
    uint32_t count = 0;
    // Counts are checked against the bytes left: a damaged save must not allocate gigabytes.
    if (!io::read_plain_count(s, count, min_taken_entry_bytes)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        std::shared_ptr<logic::BaseSceneObject> object;
        s >> object;
        if (s.ok() && object) taken_[name] = std::move(object);
    }
    read_references(s, [this](auto object) { removals_.push_back(std::move(object)); });
    read_references(s, [this](auto object) { in_flight_.insert(std::move(object)); });
    io::read_byte(s, enabled_);
    io::read_byte(s, all_taken_);
    if (v >= 1) io::read_byte(s, completed_);
}

std::string CirclesSceneObject::circles_path() const { return property_path() + "/circles"; }

bool CirclesSceneObject::has_item(const std::string& name) const {
    return std::find(item_names_.begin(), item_names_.end(), name) != item_names_.end();
}

std::shared_ptr<logic::BaseSceneObject> CirclesSceneObject::taken_item(const std::string& name) const {
    const auto found = taken_.find(name);
    return found == taken_.end() ? nullptr : found->second;
}

const CirclesSceneObject::ItemData* CirclesSceneObject::item_data(const std::string& name) const {
    const auto found = item_data_.find(name);
    return found == item_data_.end() ? nullptr : found->second.get();
}

void CirclesSceneObject::on_attached() {
    MaterialSceneObject::on_attached();
    circles_holder_ = make_scene_holder(circles_path(), manager_id());
    if (circles_holder_) {
        if (has_property_manager(fw::common_property_manager_id))
            circles_holder_->set_base_holder("root/gui/circles", fw::common_property_manager_id);
        position_offset_ = circles_holder_->vector_value("position_offset", {0, 0},
                                                         properties::make_value_updater(&position_offset_));
        circles_holder_->value("items", "", properties::make_property_value_updater<const std::string&>(
                                                [this](const std::string& list) { rebuild_items(list); }));
        register_object_picker(circles_holder_->path(), "items", true);
        on_complete_holder_ = make_scene_holder(circles_path() + "/on_complete", manager_id());
        if (on_complete_holder_) {
            const std::string path = on_complete_holder_->path(), manager = manager_id();
            on_complete_holder_->value("actions", "",
                                       properties::make_property_value_updater<const std::string&>(
                                           [this, path, manager](const std::string& ids) {
                                               on_complete_actions_ = enum_actions(ids, path, manager);
                                           }));
        }
    }
}

void CirclesSceneObject::rebuild_items(const std::string& list) {
    item_names_ = kolta::split_semicolon_list(list);
    item_data_.clear();
    const std::string base = circles_path(), manager = manager_id();
    for (const std::string& name : item_names_) {
        auto data = std::make_shared<ItemData>();
        item_data_[name] = data;
        // The lists live in the item's record; the binding holds them weakly.
        const std::shared_ptr<ActionList> on_take(data, &data->on_take);
        const std::shared_ptr<ActionList> on_hint(data, &data->on_hint);
        data->on_take_holder = make_scene_holder(base + "/items/" + name + "/on_take", manager);
        bind_actions(data->on_take_holder, manager, on_take);
        data->on_hint_holder = make_scene_holder(base + "/items/" + name + "/on_hint", manager);
        auto& hint = data->on_hint_holder;
        if (hint && is_design_mode() && hint->properties() && !hint->properties()->property("actions")) {
            // A new item points its hint at itself.
            hint->value("actions", "hint_object");
            const ActionList loaded = enum_actions("hint_object", hint->path(), manager);
            std::string prop_base, prop_manager;
            if (loaded.size() == 1 && loaded[0]->name == "hint_object" && loaded[0]->get_string("prop_base", prop_base) &&
                loaded[0]->get_string("property_manager_id", prop_manager)) {
                if (auto node = make_scene_holder(prop_base, prop_manager)) {
                    node->value("name", name);
                    if (node->properties())
                        if (auto* property = node->properties()->property("name")) property->set_value(name);
                }
            }
        }
        bind_actions(hint, manager, on_hint);
    }
}

void CirclesSceneObject::make_control() {
    if (!control_) {
        control_ = std::make_shared<CirclesControl>(*this);
        CirclesControl* panel = control_.get();
        if (circles_holder_) {
            auto& holder = *circles_holder_;
            // The panel lives as long as this object's holders: both go at detach.
            holder.float_value("angle", 0.0f, properties::make_property_value_updater<float>([this](float value) {
                                   if (control_) control_->set_angle(value);
                               }));
            holder.float_value("angle_between_circles", 0.7853982f,
                               properties::make_property_value_updater<float>([this](float value) {
                                   if (control_) control_->set_angle_between_circles(value);
                               }));
            holder.float_value("open_time", 1.0f, properties::make_property_value_updater<float>([this](float value) {
                                   if (control_) control_->set_open_time(value);
                               }));
            holder.float_value("close_time", 1.0f, properties::make_property_value_updater<float>([this](float value) {
                                   if (control_) control_->set_close_time(value);
                               }));
        }
        if (!pending_init()) panel->load_layout();
    }
    if (control_attached_) return;
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) {
        dispatcher->dispatch(logic::AttachControlAction(control_.get(), 1, 1));
        control_attached_ = true;
    }
}

const std::shared_ptr<CirclesControl>& CirclesSceneObject::make_panel() {
    make_control();
    return control_;
}

void CirclesSceneObject::release_control() {
    if (!control_) return;
    control_->detach();
    control_.reset();
    control_attached_ = false;
}

void CirclesSceneObject::on_detached() {
    MaterialSceneObject::on_detached();
    subscriptions_.reset();
    release_control();
    on_complete_holder_.reset();
    circles_holder_.reset();
    item_data_.clear();
    // Flights still in the air land nowhere; their objects are taken at the next attach.
    links_.cut();
}

void CirclesSceneObject::activate() {
    MaterialSceneObject::activate();
    subscriptions_.reset();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*dispatcher);
    auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
    subscriptions_->subscribe(click_material_object_action(), handler);
    subscriptions_->subscribe(container_fader_attached_action(), handler);
    subscriptions_->subscribe(custom_action_action(), handler);
    const bool fresh = !control_;
    make_control();
    if (!fresh) return;
    // Objects that flew when the game was saved (or when the object left its scene) are
    // taken at once.
    const auto flying = in_flight_;
    in_flight_.clear();
    for (const auto& object : flying)
        if (auto material = std::dynamic_pointer_cast<MaterialSceneObject>(object)) take_into_circles(material, true);
}

void CirclesSceneObject::deactivate() {
    subscriptions_.reset();
    if (control_ && control_attached_) {
        control_->detach();
        control_attached_ = false;
    }
    MaterialSceneObject::deactivate();
}

void CirclesSceneObject::init_properties() {
    MaterialSceneObject::init_properties();
    if (control_) control_->load_layout();
}

void CirclesSceneObject::run(const ActionList& actions) {
    if (BrevinorScene* owner = brevinor_scene(); owner && !actions.empty()) dispatch_custom_actions(actions, *owner);
}

void CirclesSceneObject::update(float dt) {
    // What runs below may take this object, or others, out of the scene: all of them
    // stay alive until the update returns.
    const auto keep_alive = shared_self();
    MaterialSceneObject::update(dt);
    std::list<std::shared_ptr<logic::BaseSceneObject>> leaving;
    leaving.swap(removals_);
    for (const auto& object : leaving)
        if (logic::BaseScene* owner = object->scene()) owner->remove_object(object.get());
    if (all_taken_ && !completed_) {
        all_taken_ = false;
        run(on_complete_actions_);
        if (enabled_) close();
        enabled_ = false;
        completed_ = true;
    }
}

void CirclesSceneObject::on_click(math::Point2<int> where) {
    MaterialSceneObject::on_click(where);
    if (!enabled_ || !control_) return;
    const CirclesState state = control_->state();
    if (state == CirclesState::closed || state == CirclesState::closing)
        open();
    else
        close();
}

bool CirclesSceneObject::is_open() const { return control_ && control_->state() == CirclesState::opened; }

void CirclesSceneObject::open() {
    if (enabled_ && control_) control_->open();
}

void CirclesSceneObject::close() {
    if (enabled_ && control_) control_->close();
}

void CirclesSceneObject::open_for_take() {
    if (!is_open() && enabled_) open();
}

void CirclesSceneObject::take_into_circles(const std::shared_ptr<MaterialSceneObject>& object, bool instantly) {
    if (!object || !enabled_ || all_taken_ || completed_ || taken_.count(object->name())) return;
    if (!instantly) {
        start_flight(object);
        return;
    }
    taken_[object->name()] = object;
    removals_.push_back(object);
    if (const auto found = item_data_.find(object->name()); found != item_data_.end()) run(found->second->on_take);
    all_taken_ = std::all_of(item_names_.begin(), item_names_.end(),
                             [this](const std::string& name) { return taken_.count(name) != 0; });
}

void CirclesSceneObject::start_flight(const std::shared_ptr<MaterialSceneObject>& object) {
    // The panel is looked up, never assumed: without it nothing can fly and the take is refused.
    if (!control_ || in_flight_.count(object)) return;
    in_flight_.insert(object);
    std::weak_ptr<MaterialSceneObject> flying = object;
    object->hide();
    control_->put_object(object, [self = links_.link(), flying](const std::shared_ptr<MaterialSceneObject>&) {
        if (CirclesSceneObject* live = self.get())
            if (auto landed = flying.lock()) live->on_flight_landed(landed);
    });
}

bool CirclesSceneObject::fly_into_circles(const std::shared_ptr<MaterialSceneObject>& object,
                                          std::shared_ptr<Fw::MemoryImage> picture, math::Point2<int> from) {
    if (!object || !control_ || !enabled_ || all_taken_ || completed_ || !has_item(object->name()) ||
        taken_.count(object->name()) || in_flight_.count(object))
        return false;
    in_flight_.insert(object);
    std::weak_ptr<MaterialSceneObject> flying = object;
    object->hide();
    control_->fly_object(object, std::move(picture), from,
                         [self = links_.link(), flying](const std::shared_ptr<MaterialSceneObject>&) {
                             if (CirclesSceneObject* live = self.get())
                                 if (auto landed = flying.lock()) live->on_flight_landed(landed);
                         });
    return true;
}

void CirclesSceneObject::on_flight_landed(const std::shared_ptr<MaterialSceneObject>& object) {
    in_flight_.erase(object);
    take_into_circles(object, true);
}

void CirclesSceneObject::run_on_hint(const std::string& name) {
    if (!has_item(name) || taken_item(name)) return;
    if (const auto found = item_data_.find(name); found != item_data_.end()) {
        // A copy: the hint's actions may rebuild the items.
        const ActionList actions = found->second->on_hint;
        run(actions);
    }
}

void CirclesSceneObject::handle_action(const logic::BaseAction& action) {
    if (action.type == click_material_object_action()) {
        auto clicked = std::dynamic_pointer_cast<MaterialSceneObject>(static_cast<const ObjectAction&>(action).object);
        if (!clicked || !has_item(clicked->name()) || dynamic_cast<const InventoryItemSceneObject*>(clicked.get())) return;
        open_for_take();
        take_into_circles(clicked, false);
    } else if (action.type == container_fader_attached_action()) {
        if (enabled_) close();
    } else if (action.type == custom_action_action()) {
        handle_custom_action(static_cast<const CustomAction&>(action).block);
    }
}

void CirclesSceneObject::handle_custom_action(const NamedProperties& block) {
    std::string names;
    const bool has_name = block.get_string("name", names);
    if (block.name == "take_object") {
        bool instantly = false;
        BrevinorScene* owner = brevinor_scene();
        if (!has_name || !block.get_bool("instantly", instantly) || !owner) return;
        for (const std::string& entry : kolta::split_semicolon_list(names)) {
            auto object = find_scene_object(*owner, entry);
            if (!object || !has_item(entry) || taken_item(entry)) continue;
            open_for_take();
            take_into_circles(object, instantly);
        }
    } else if (block.name == "enable_circles") {
        bool enable = false;
        if (!has_name || !block.get_bool("enable", enable) || !list_holds(names, name())) return;
        close();
        enabled_ = enable && !completed_;
    } else if (block.name == "open_circles") {
        if (has_name && (names.empty() || list_holds(names, name()))) open();
    } else if (block.name == "close_circles") {
        if (has_name && (names.empty() || list_holds(names, name()))) close();
    }
}

}  // namespace kolta::fw_game::lw_engine

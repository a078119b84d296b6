#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"

#include <algorithm>
#include <set>

#include "fw_game/base_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/actions/task_item_lists.h"
#include "fw_game/lw_engine/actions/task_records.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/interface_modes.h"
#include "fw_game/lw_engine/objects/tasks/key_holder_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_helpers.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

using Item = NecessaryObjectsByNameSceneObject::Item;

ByNameListPanelFactory& panel_factory() {
    static ByNameListPanelFactory factory;
    return factory;
}

TakeRenderableFactory& take_factory() {
    static TakeRenderableFactory factory;
    return factory;
}

int control_layer_of(const std::string& text) {
    if (text == "below_interface") return 0;
    if (text == "above_interface") return 2;
    return 1;
}

}  // namespace

void set_by_name_list_panel_factory(ByNameListPanelFactory factory) { panel_factory() = std::move(factory); }
void set_take_renderable_factory(TakeRenderableFactory factory) { take_factory() = std::move(factory); }

NecessaryObjectsByNameSceneObject::NecessaryObjectsByNameSceneObject()
    : control_hidden_(!is_interface_mode_enabled("item_by_name")) {}

NecessaryObjectsByNameSceneObject::~NecessaryObjectsByNameSceneObject() = default;

void NecessaryObjectsByNameSceneObject::save(io::OStream& s) const {
    s << version;
    write_item_list(s, visible_);
    write_item_list(s, queue_);
    write_item_list(s, taken_);
    write_in_flight(s, in_flight_);
    s << int32_t(size_);
    io::write_byte(s, size_follows_default_);
    io::write_string(s, context_);
    write_context_lists(s, saved_contexts_);
    io::write_byte(s, control_hidden_);
}

void NecessaryObjectsByNameSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    s >> v;
    read_item_list(s, visible_);
    read_item_list(s, queue_);
    read_item_list(s, taken_);
    read_in_flight(s, in_flight_);
    // Emptied here as well: an old block, or one that fails before them, has no contexts,
    // and none may be left from before the load.
    saved_contexts_.clear();
    int32_t size = size_;
    bool follows = size_follows_default_;
    s >> size;
    io::read_byte(s, follows);
    if (s.ok()) {
        size_ = size;
        size_follows_default_ = follows;
    }
    if (s.ok() && v >= 1) {
        io::read_string(s, context_);
        read_context_lists(s, saved_contexts_);
        bool hidden = control_hidden_;
        io::read_byte(s, hidden);
        if (s.ok()) control_hidden_ = hidden;
    }
    just_loaded_ = true;
}

BrevinorScene* NecessaryObjectsByNameSceneObject::task_scene() const { return dynamic_cast<BrevinorScene*>(scene()); }

void NecessaryObjectsByNameSceneObject::dispatch(const logic::BaseAction& action) {
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) dispatcher->dispatch(action);
}

void NecessaryObjectsByNameSceneObject::activate() {
    LWSceneObject::activate();
    const BrevinorScene* own = task_scene();
    if (!own) return;
    const std::string scene_name = own->name();
    const bool common = has_property_manager(kolta::fw::common_property_manager_id);
    if (is_design_mode() && common) {
        kolta::fw::FwPropertyHolder design("root/common/params", kolta::fw::common_property_manager_id);
        design.int_value("task_list_size", 12);
    }
    if (has_property_manager(scene_name)) {
        params_holder_ = std::make_shared<kolta::fw::FwPropertyHolder>(scene_params_key(scene_name), scene_name);
        if (common) params_holder_->set_base_holder("root/common/params", kolta::fw::common_property_manager_id);
        params_holder_->int_value("task_list_size", default_size_, properties::make_value_updater(&default_size_));
    }
    if (common) {
        gui_holder_ =
            std::make_shared<kolta::fw::FwPropertyHolder>("root/gui/items_by_name", kolta::fw::common_property_manager_id);
        gui_holder_->value("control_layer", "interface",
                           properties::make_property_value_updater<std::string>(
                               [this](const std::string& text) { control_layer_ = control_layer_of(text); }));
        gui_holder_->int_value("deep_level", 1, properties::make_value_updater(&deep_level_));
    }
    if (size_follows_default_) size_ = default_size_;
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) {
        subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
        const auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
        for (const logic::ActionType& type :
             {click_takeable_object_action(), cheat_start_next_scene_action(), logic::make_app_window_action(),
              custom_action_action(), item_by_name_change_title_action()})
            subscriptions_->subscribe(type, handler);
        renderables_ = std::make_shared<RenderablesHolder>(dispatcher);
    }
    make_and_attach_control();
}

void NecessaryObjectsByNameSceneObject::deactivate() {
    gui_holder_.reset();
    params_holder_.reset();
    renderables_.reset();
    control_.reset();
    subscriptions_.reset();
    LWSceneObject::deactivate();
}

std::shared_ptr<ByNameListPanel> NecessaryObjectsByNameSceneObject::make_control() {
    return panel_factory() ? panel_factory()(*this) : nullptr;
}

void NecessaryObjectsByNameSceneObject::attach_control(logic::ActionDispatcher& dispatcher, ByNameListPanel& control) {
    if (kolta::fw::Control* widget = control.control())
        dispatcher.dispatch(logic::AttachControlAction(widget, control_layer_, deep_level_));
}

void NecessaryObjectsByNameSceneObject::make_and_attach_control() {
    control_ = make_control();
    if (control_ && !control_hidden_)
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) attach_control(*dispatcher, *control_);
    on_control_made();
}

void NecessaryObjectsByNameSceneObject::handle_action(const logic::BaseAction& action) {
    if (action.type == click_takeable_object_action()) {
        auto clicked = std::dynamic_pointer_cast<ItemByNameSceneObject>(static_cast<const ObjectAction&>(action).object);
        if (!clicked) return;
        Item entry = find_list_entry(*clicked);
        if (!entry) return;
        // A part of a listed multi item flies on its own.
        if (entry != clicked) clicked->set_takeable(true);
        take(clicked, control_ ? control_->slot_index(*entry) : 0);
        kolta::fw::WebStatistics::instance().post("take_item_by_name&name=" + clicked->name());
    } else if (action.type == cheat_start_next_scene_action()) {
        dispatch(logic::BaseAction(necessary_objects_by_name_taked_action()));
    } else if (action.type == logic::make_app_window_action()) {
        if (control_) make_and_attach_control();
    } else if (action.type == item_by_name_change_title_action()) {
        if (control_) control_->refresh_title(static_cast<const NameAction&>(action).name);
    } else if (action.type == custom_action_action()) {
        handle_custom(static_cast<const CustomAction&>(action).block);
    }
}

void NecessaryObjectsByNameSceneObject::handle_custom(const NamedProperties& record) {
    const std::string& kind = record.name;
    if (kind == "take_object") {
        take_items_of_record(*this, record, visible_);
    } else if (kind == "task_list_size") {
        const std::string* size = record.find("size");
        if (!size) return;
        const int n = std::atoi(size->c_str());
        size_follows_default_ = n < 0;
        size_ = n < 0 ? default_size_ : n;
    } else if (kind == "push_item_in_task") {
        push_items_of_record(*this, record, visible_, queue_);
    } else if (kind == "clear_task_list") {
        visible_.clear();
    } else if (kind == "switch_interface_mode") {
        const std::string* modes = record.find("mode");
        if (modes && control_) switch_interface_mode(*modes);
    } else if (kind == "set_task_context") {
        if (const std::string* name = record.find("name")) set_task_context(*name);
    }
}

void NecessaryObjectsByNameSceneObject::switch_interface_mode(const std::string& modes) {
    follow_interface_mode(
        modes, "item_by_name", control_hidden_,
        [this] {
            control_->mark_dirty();
            if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) attach_control(*dispatcher, *control_);
        },
        [this] { control_->detach(); });
}

void NecessaryObjectsByNameSceneObject::set_task_context(const std::string& name) {
    if (!switch_task_context(name, context_, visible_, queue_, saved_contexts_)) return;
    if (control_) control_->mark_dirty();
}

void NecessaryObjectsByNameSceneObject::take(const Item& item, size_t slot_index) {
    math::Point2<int> target{0, 0};
    math::Dimensions2<int> slot_size{0, 0};
    if (control_ && slot_index < control_->slots_count()) {
        const math::Point2<int> panel = control_->absolute_position();
        const math::Point2<int> slot = control_->slot_position(slot_index);
        target = {panel.x + slot.x, panel.y + slot.y};
        slot_size = control_->slot_size(slot_index);
    }
    auto flight = make_take_renderable(item, target, slot_size);
    if (!is_in_flight(*item)) in_flight_.push_back(Flight{item, false});
    item->hide();
    play_sound("take_item_by_name");
    if (flight && renderables_) {
        renderables_->add(flight, 1, 0, "");
    } else {
        on_take_flight_done(item);
    }
}

std::shared_ptr<BaseRenderable> NecessaryObjectsByNameSceneObject::make_take_renderable(const Item& item,
                                                                                        math::Point2<int> target,
                                                                                        math::Dimensions2<int> slot_size) {
    if (!take_factory()) return nullptr;
    std::weak_ptr<ItemByNameSceneObject> weak = item;
    auto alive = std::weak_ptr<logic::BaseSceneObject>(shared_self());
    return take_factory()(*this, item, item->position(), target, slot_size, [this, weak, alive] {
        // The task may have left its scene while the picture flew.
        if (alive.expired()) return;
        if (auto landed = weak.lock()) on_take_flight_done(landed);
    });
}

void NecessaryObjectsByNameSceneObject::on_take_flight_done(const Item& item) {
    const size_t index = control_ ? control_->slot_index(*item) : 0;
    if (control_ && index < control_->slots_count()) {
        std::weak_ptr<ItemByNameSceneObject> weak = item;
        control_->finish_slot(index, [this, weak] {
            if (auto done = weak.lock()) on_slot_done(done);
        });
        return;
    }
    on_slot_done(item);
}

void NecessaryObjectsByNameSceneObject::on_slot_done(const Item& item) {
    // A flight that arrives after its task was saved and loaded is committed once only.
    if (!is_in_flight(*item) && is_taken(*item)) return;
    commit_take(item);
    erase_flight(*item);
}

void NecessaryObjectsByNameSceneObject::erase_flight(const ItemByNameSceneObject& item) {
    erase_in_flight(in_flight_, item);
}

void NecessaryObjectsByNameSceneObject::commit_take(const Item& item) {
    taken_.push_back(item);
    dispatch(ObjectAction(take_object_action(), item));
    dispatch(ObjectAction(take_object_by_name_action(), item));
}

bool NecessaryObjectsByNameSceneObject::is_taken(const ItemByNameSceneObject& item) const { return list_holds(taken_, &item); }

bool NecessaryObjectsByNameSceneObject::is_in_flight(const ItemByNameSceneObject& item) const {
    return in_flight_holds(in_flight_, item);
}

void NecessaryObjectsByNameSceneObject::update(float dt) {
    LWSceneObject::update(dt);
    bool changed = false;
    if (!taken_.empty()) {
        changed = remove_taken(taken_, visible_, scene(), [this](size_t position) { on_removed_from_list(position); });
        if (!items_left()) dispatch(logic::BaseAction(necessary_objects_by_name_taked_action()));
    }
    refill(changed);
    if (control_) control_->update(dt);
    if (!just_loaded_) {
        commit_arrived(in_flight_, [this](const Item& item) {
            commit_take(item);
            erase_flight(*item);
        });
    }
    just_loaded_ = false;
    if (renderables_) renderables_->remove_finished();
}

void NecessaryObjectsByNameSceneObject::refill(bool changed) {
    const auto wanted = static_cast<size_t>(std::max(size_, 0));
    if (take_from_queue(visible_, queue_, wanted, false)) changed = true;
    if (visible_.size() < wanted) {
        BrevinorScene* own = task_scene();
        std::shared_ptr<KeyHolderSceneObject> marks = own ? own->key_holder() : nullptr;
        const bool with_manager = own && own->items_by_name_group_manager() && condition_queries().group_remaining;
        draw_at_random(visible_, wanted, scene(), [&](const ItemByNameSceneObject& item) {
            return is_item_eligible(item, marks.get(), with_manager);
        });
        if (control_) control_->mark_dirty();
    } else if (visible_.size() > wanted) {
        visible_.resize(wanted);
        if (control_) control_->mark_dirty();
    } else if (changed && control_) {
        control_->mark_dirty();
    }
}

bool NecessaryObjectsByNameSceneObject::is_item_eligible(const ItemByNameSceneObject& item,
                                                         const KeyHolderSceneObject* marks, bool with_manager) const {
    if (!item.is_takeable()) return false;
    if (item.task_context() != context_) return false;
    BrevinorScene* own = task_scene();
    if (with_manager && own) {
        const auto remaining = condition_queries().group_remaining(*own, item.group());
        if (remaining) {
            if (*remaining <= 0) return false;
            const auto same_group = std::count_if(visible_.begin(), visible_.end(),
                                                  [&](const Item& entry) { return entry->group() == item.group(); });
            if (*remaining - same_group <= 0) return false;
        }
    }
    if (marks) {
        for (const auto& mark : item.have_marks())
            if (!marks->has_mark(mark)) return false;
        for (const auto& mark : item.not_have_marks())
            if (marks->has_mark(mark)) return false;
    }
    if (scene()) {
        for (const auto& object : scene()->objects()) {
            const auto* takeable = dynamic_cast<const TakeableSceneObject*>(object.get());
            if (!takeable) continue;
            const auto& names = item.dependencies();
            if (std::find(names.begin(), names.end(), takeable->name()) != names.end()) return false;
        }
    }
    return true;
}

bool NecessaryObjectsByNameSceneObject::items_left() const {
    BrevinorScene* own = task_scene();
    if (!scene()) return false;
    const auto& complete = condition_queries().group_complete;
    const bool with_manager = own && own->items_by_name_group_manager() && complete;
    for (const auto& object : scene()->objects()) {
        const auto* item = dynamic_cast<const ItemByNameSceneObject*>(object.get());
        if (!item) continue;
        if (!with_manager || !complete(*own, item->group()).value_or(false)) return true;
    }
    return false;
}

Item NecessaryObjectsByNameSceneObject::find_list_entry(const ItemByNameSceneObject& clicked) const {
    for (const Item& entry : visible_)
        if (entry.get() == &clicked) return entry;
    for (const Item& entry : visible_) {
        const auto* multi = dynamic_cast<const MultiItemByNameSceneObject*>(entry.get());
        if (!multi) continue;
        for (size_t i = 0; i < multi->parts_count(); ++i)
            if (multi->part(i).lock().get() == &clicked) return entry;
    }
    return nullptr;
}

bool NecessaryObjectsByNameSceneObject::wants(const MaterialSceneObject& object) const {
    const auto* item = dynamic_cast<const ItemByNameSceneObject*>(&object);
    return item && find_list_entry(*item) != nullptr;
}

Item NecessaryObjectsByNameSceneObject::find_item_by_name(const logic::BaseScene& scene, const std::string& name) {
    return find_scene_item<ItemByNameSceneObject>(scene, name);
}

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"

#include <algorithm>
#include <cmath>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/saved_lists.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour_control.h"
#include "fw_game/lw_engine/actions/task_item_lists.h"
#include "fw_game/lw_engine/actions/task_records.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/interface_modes.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"
#include "fw_game/lw_engine/scenes/scene_helpers.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

using Item = NecessaryObjectsByContourSceneObject::Item;

}  // namespace

const logic::ActionType& take_object_by_contour_action() {
    static const logic::ActionType type("take_object_by_contour");
    return type;
}

ItemByContourSceneObject::ItemByContourSceneObject() = default;
ItemByContourSceneObject::ItemByContourSceneObject(std::string name, int32_t deep_level)
    : TakeableSceneObject(std::move(name), deep_level) {}
ItemByContourSceneObject::~ItemByContourSceneObject() = default;

void ItemByContourSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    TakeableSceneObject::save(s);
}

void ItemByContourSceneObject::load(io::IStream& s) {
    uint32_t version = 0;
    s >> version;
    TakeableSceneObject::load(s);
}

void ItemByContourSceneObject::on_attached() {
    TakeableSceneObject::on_attached();
    const auto& holder = property_holder();
    if (!holder) return;
    holder->value("contour_group", contour_group_, properties::make_value_updater(&contour_group_));
    holder->value("contour_image_id", contour_image_id_, properties::make_value_updater(&contour_image_id_));
    holder->bool_value("use_orig_image", use_orig_image_, properties::make_value_updater(&use_orig_image_));
}

NecessaryObjectsByContourSceneObject::NecessaryObjectsByContourSceneObject()
    : control_hidden_(!is_interface_mode_enabled("item_by_contour")) {}

NecessaryObjectsByContourSceneObject::~NecessaryObjectsByContourSceneObject() = default;

void NecessaryObjectsByContourSceneObject::save(io::OStream& s) const {
    s << version;
    write_item_list(s, visible_);
    s << enabled_groups_;
    write_item_list(s, taken_);
    write_in_flight(s, in_flight_);
    s << uint32_t(size_);
    io::write_byte(s, size_follows_default_);
    io::write_string(s, context_);
    write_context_lists(s, saved_contexts_);
    io::write_byte(s, control_hidden_);
    write_item_list(s, queue_);
}

void NecessaryObjectsByContourSceneObject::load(io::IStream& s) {
    uint32_t v = 0;
    s >> v;
    read_item_list(s, visible_);
    enabled_groups_.clear();
    uint32_t count = 0;
    if (io::read_array_count(s, count, 4)) {
        for (uint32_t i = 0; i < count && s.ok(); ++i) {
            std::string group;
            io::read_string(s, group);
            if (s.ok()) enabled_groups_.insert(std::move(group));
        }
    }
    read_item_list(s, taken_);
    read_in_flight(s, in_flight_);
    uint32_t size = 0;
    bool follows = size_follows_default_;
    s >> size;
    io::read_byte(s, follows);
    if (s.ok()) {
        size_ = static_cast<int>(std::min<uint32_t>(size, 0x7FFFFFFF));
        size_follows_default_ = follows;
    }
    io::read_string(s, context_);
    read_context_lists(s, saved_contexts_);
    bool hidden = control_hidden_;
    io::read_byte(s, hidden);
    if (s.ok()) control_hidden_ = hidden;
    queue_.clear();
    if (v >= 1) read_item_list(s, queue_);
    just_loaded_ = true;
}

void NecessaryObjectsByContourSceneObject::dispatch(const logic::BaseAction& action) {
    if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this)) dispatcher->dispatch(action);
}

void NecessaryObjectsByContourSceneObject::activate() {
    LWSceneObject::activate();
    const auto* own = dynamic_cast<const BrevinorScene*>(scene());
    if (own && has_property_manager(own->name())) {
        params_holder_ = std::make_shared<fw::FwPropertyHolder>(scene_params_key(own->name()), own->name());
        params_holder_->int_value("contour_task_list_size", default_size_, properties::make_value_updater(&default_size_));
    }
    if (size_follows_default_) size_ = default_size_;
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (dispatcher) {
        subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
        const auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
        subscriptions_->subscribe(click_takeable_object_action(), handler);
        subscriptions_->subscribe(custom_action_action(), handler);
        renderables_ = std::make_shared<RenderablesHolder>(dispatcher);
    }
    control_ = make_control();
    if (control_ && !control_hidden_ && dispatcher) dispatcher->dispatch(logic::AttachControlAction(control_.get(), 1, 1));
}

void NecessaryObjectsByContourSceneObject::deactivate() {
    params_holder_.reset();
    renderables_.reset();
    links_.cut();
    if (control_) control_->detach();
    control_.reset();
    subscriptions_.reset();
    LWSceneObject::deactivate();
}

std::shared_ptr<NecessaryObjectsByContourControl> NecessaryObjectsByContourSceneObject::make_control() {
    return std::make_shared<NecessaryObjectsByContourControl>(*this);
}

void NecessaryObjectsByContourSceneObject::mark_control_dirty() {
    if (control_) control_->mark_dirty();
}

void NecessaryObjectsByContourSceneObject::handle_action(const logic::BaseAction& action) {
    if (action.type == click_takeable_object_action()) {
        const auto& object = static_cast<const ObjectAction&>(action).object;
        if (object) {
            if (Item item = find_visible(*object)) click(item);
        }
    } else if (action.type == custom_action_action()) {
        handle_custom(static_cast<const CustomAction&>(action).block);
    }
}

void NecessaryObjectsByContourSceneObject::click(const Item& item) {
    // Committed already (taken at once, not yet out of the scene): found only once.
    if (list_holds(taken_, item.get())) return;
    std::shared_ptr<Fw::MemoryImage> picture;
    if (const auto& renderable = item->renderable()) picture = renderable_to_image(*renderable);
    if (picture) {
        auto fader = std::make_shared<AlphaFaderImageRenderable>(picture, item->deep_level(), item->alpha(), 0.0f,
                                                                 0.5f, true);
        const auto at = item->float_position();
        fader->set_position(math::Point2<int>{int(std::lround(at.x)), int(std::lround(at.y))});
        std::weak_ptr<ItemByContourSceneObject> weak = item;
        auto alive = std::weak_ptr<logic::BaseSceneObject>(shared_self());
        fader->set_on_finished([this, weak, alive] {
            // The task may have left its scene while the item faded.
            if (alive.expired()) return;
            auto faded = weak.lock();
            if (!faded || !is_in_flight(*faded)) return;
            commit_take(faded);
            erase_fade(*faded);
        });
        if (!is_in_flight(*item)) in_flight_.push_back(Fade{item, false});
        item->hide();
        play_sound("take_item_by_contour");
        if (renderables_) {
            renderables_->add(fader, 1, 0, "");
            return;
        }
    } else {
        if (!is_in_flight(*item)) in_flight_.push_back(Fade{item, false});
        item->hide();
        play_sound("take_item_by_contour");
    }
    // Nothing to fade it on: the item is found at once.
    commit_take(item);
    erase_fade(*item);
}

void NecessaryObjectsByContourSceneObject::handle_custom(const NamedProperties& record) {
    const std::string& kind = record.name;
    if (kind == "enable_items_by_contour") {
        if (const std::string* group = record.find("group")) enabled_groups_.insert(*group);
    } else if (kind == "take_object") {
        take_items_of_record(*this, record, visible_);
    } else if (kind == "push_item_in_task") {
        push_items_of_record(*this, record, visible_, queue_);
    } else if (kind == "switch_interface_mode") {
        const std::string* modes = record.find("mode");
        if (modes && control_) switch_interface_mode(*modes);
    } else if (kind == "set_task_context") {
        if (const std::string* name = record.find("name")) set_task_context(*name);
    }
}

void NecessaryObjectsByContourSceneObject::switch_interface_mode(const std::string& modes) {
    follow_interface_mode(
        modes, "item_by_contour", control_hidden_,
        [this] {
            control_->mark_dirty();
            dispatch(logic::AttachControlAction(control_.get(), 1, 1));
        },
        [this] { control_->detach(); });
}

void NecessaryObjectsByContourSceneObject::set_task_context(const std::string& name) {
    if (!switch_task_context(name, context_, visible_, queue_, saved_contexts_)) return;
    mark_control_dirty();
}

void NecessaryObjectsByContourSceneObject::commit_take(const Item& item) {
    taken_.push_back(item);
    dispatch(ObjectAction(take_object_action(), item));
    dispatch(ObjectAction(take_object_by_contour_action(), item));
}

bool NecessaryObjectsByContourSceneObject::is_in_flight(const ItemByContourSceneObject& item) const {
    return in_flight_holds(in_flight_, item);
}

void NecessaryObjectsByContourSceneObject::erase_fade(const ItemByContourSceneObject& item) {
    erase_in_flight(in_flight_, item);
}

void NecessaryObjectsByContourSceneObject::update(float dt) {
    LWSceneObject::update(dt);
    bool changed = false;
    if (!taken_.empty()) {
        changed = remove_taken(taken_, visible_, scene(), [](size_t) {});
        bool left = false;
        if (scene())
            for (const auto& object : scene()->objects())
                if (dynamic_cast<const ItemByContourSceneObject*>(object.get())) left = true;
        if (!left) dispatch(logic::BaseAction(necessary_objects_by_contour_taked_action()));
    }
    refill(changed);
    if (control_) control_->update(dt);
    if (!just_loaded_) {
        commit_arrived(in_flight_, [this](const Item& item) {
            commit_take(item);
            erase_fade(*item);
        });
    }
    just_loaded_ = false;
    if (renderables_) renderables_->remove_finished();
}

void NecessaryObjectsByContourSceneObject::refill(bool changed) {
    const auto wanted = static_cast<size_t>(std::max(size_, 0));
    if (take_from_queue(visible_, queue_, wanted, true)) changed = true;
    if (visible_.size() < wanted) {
        draw_at_random(visible_, wanted, scene(), [this](const ItemByContourSceneObject& item) {
            return item.task_context() == context_ && enabled_groups_.count(item.contour_group()) != 0;
        });
        mark_control_dirty();
    } else if (visible_.size() > wanted) {
        visible_.resize(wanted);
        mark_control_dirty();
    } else if (changed) {
        mark_control_dirty();
    }
}

Item NecessaryObjectsByContourSceneObject::find_item_by_name(const logic::BaseScene& scene, const std::string& name) {
    return find_scene_item<ItemByContourSceneObject>(scene, name);
}

Item NecessaryObjectsByContourSceneObject::find_visible(const logic::BaseSceneObject& object) const {
    for (const Item& entry : visible_)
        if (entry.get() == &object) return entry;
    return nullptr;
}

std::shared_ptr<NecessaryObjectsByContourSceneObject> find_contour_task(const logic::BaseScene& scene) {
    for (const auto& object : scene.objects())
        if (auto task = std::dynamic_pointer_cast<NecessaryObjectsByContourSceneObject>(object)) return task;
    return nullptr;
}

void install_contour_condition_queries() {
    condition_queries().contour_task_lists = [](BrevinorScene& scene, const std::string& name) {
        const auto task = find_contour_task(scene);
        if (!task) return false;
        for (size_t i = 0; i < task->visible_count(); ++i)
            if (task->visible_item(i)->name() == name) return true;
        return false;
    };
}

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/game_objects/tasks_game_object.h"

#include <algorithm>
#include <stdexcept>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/interface_modes.h"
#include "fw_game/lw_engine/game_objects/tasks_control.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The task's hint actions at their holder, "actions" created empty when missing.
ActionList task_hint_actions(fw::FwPropertyHolder& holder, const std::string& manager_id) {
    return enum_actions(holder.value("actions", ""), holder.path(), manager_id);
}

// Design mode: a task without hint actions starts with "set_hint" and the default text.
void seed_task_hint(fw::FwPropertyHolder& holder, const std::string& manager_id) {
    if (!holder.properties() || holder.properties()->property("actions")) return;
    const std::string first = holder.value("actions", "set_hint");
    const ActionList actions = task_hint_actions(holder, manager_id);
    if (actions.size() != 1 || actions.front()->name != first) return;
    const std::string* base = actions.front()->find("prop_base");
    const std::string* manager = actions.front()->find("property_manager_id");
    if (!base || !manager || !has_property_manager(*manager)) return;
    fw::FwPropertyHolder action(*base, *manager);
    if (auto* name = action.properties() ? action.properties()->property("name") : nullptr)
        name->set_value("root/hints/@default_task_hint");
}

}  // namespace

TasksGameObject::TasksGameObject() : panel_detached_(!is_interface_mode_enabled("tasks")) {}

TasksGameObject::~TasksGameObject() = default;

void TasksGameObject::save(io::OStream& s) const {
    s << version;
    s << active_tasks_ << completed_tasks_;
    io::write_byte(s, panel_detached_);
}

void TasksGameObject::load(io::IStream& s) {
    active_tasks_.clear();
    completed_tasks_.clear();
    uint32_t stored_version = 0;
    s >> stored_version;
    uint32_t count = 0;
    if (!io::read_array_count(s, count, 4)) return;
    std::list<std::string> active;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (s.ok()) active.push_back(std::move(name));
    }
    // The set's count has no long-count marker.
    s >> count;
    if (!s.ok() || !s.count_fits(uint64_t(count) * 4)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    std::set<std::string> completed;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (s.ok()) completed.insert(std::move(name));
    }
    bool detached = false;
    io::read_byte(s, detached);
    if (!s.ok()) return;
    // A name is never both active and completed, and active names are unique.
    for (const std::string& name : active)
        if (!completed.count(name) && std::find(active_tasks_.begin(), active_tasks_.end(), name) == active_tasks_.end())
            active_tasks_.push_back(name);
    completed_tasks_ = std::move(completed);
    panel_detached_ = detached;
    notify_control();
}

logic::ActionDispatcher* TasksGameObject::dispatcher() const {
    return game() && game()->session() ? &game()->action_dispatcher() : nullptr;
}

void TasksGameObject::activate() {
    logic::ActionDispatcher* actions = dispatcher();
    if (!actions) return;
    subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*actions);
    subscriptions_->subscribe(custom_action_action(),
                              [this](const logic::BaseAction& action) { handle_action(action); });
    control_ = create_control();
    if (control_ && !panel_detached_) attach_control(*actions, *control_);
}

void TasksGameObject::deactivate() {
    links_.cut();
    if (control_) control_->detach();
    control_.reset();
    subscriptions_.reset();
}

std::shared_ptr<BaseTasksControl> TasksGameObject::create_control() { return std::make_shared<TasksControl>(*this); }

void TasksGameObject::attach_control(logic::ActionDispatcher& dispatcher, fw::Control& control) {
    dispatcher.dispatch(logic::AttachControlAction(&control, 1, 1));
}

bool TasksGameObject::is_task_active(const std::string& name) const {
    return std::find(active_tasks_.begin(), active_tasks_.end(), name) != active_tasks_.end();
}

const std::string& TasksGameObject::task_at(uint32_t index) const {
    if (index >= active_tasks_.size()) throw std::out_of_range("invalid list<T> subscript");
    return *std::next(active_tasks_.begin(), index);
}

void TasksGameObject::notify_control() {
    if (control_) control_->tasks_changed();
}

void TasksGameObject::handle_action(const logic::BaseAction& action) {
    if (action.type == custom_action_action()) handle_custom_action(static_cast<const CustomAction&>(action).block);
}

bool TasksGameObject::handle_custom_action(const NamedProperties& block) {
    const std::string& kind = block.name;
    if (kind == "activate_task") {
        const std::string* name = block.find("name");
        if (!name || name->empty() || is_task_active(*name) || is_task_complete(*name)) return true;
        active_tasks_.push_back(*name);
        notify_control();
    } else if (kind == "set_task_complete") {
        const std::string* name = block.find("name");
        if (!name || !is_task_active(*name)) return true;
        active_tasks_.remove(*name);
        completed_tasks_.insert(*name);
        notify_control();
    } else if (kind == "switch_interface_mode") {
        const std::string* modes = block.find("mode");
        if (!modes || !control_) return true;
        follow_interface_mode(
            *modes, "tasks", panel_detached_,
            [this] {
                if (logic::ActionDispatcher* actions = dispatcher()) attach_control(*actions, *control_);
            },
            [this] { control_->detach(); });
    } else {
        return false;
    }
    return true;
}

void TasksGameObject::show_task_hint(const Line& line) {
    const auto hint = find_hint_object(game());
    const auto scene = current_scene_of(game());
    if (!hint || !scene) return;
    if (hint->energy() != 1.0f) {
        auto low = std::make_shared<NamedProperties>("set_hint");
        low->parameters["name"] = "root/hints/@cant_hint_low_battery";
        dispatch_custom_actions(ActionList{low}, *scene);
        return;
    }
    const std::string& manager = scene->name();
    if (!has_property_manager(manager)) return;
    fw::FwPropertyHolder holder("root/scenes/" + manager + "/tasks/" + line.task + "/hint", manager);
    if (is_design_mode()) seed_task_hint(holder, manager);
    const ActionList actions = task_hint_actions(holder, manager);
    if (actions.empty()) return;
    dispatch_custom_actions(actions, *scene);
    hint->add_energy(-1.0f);
}

std::shared_ptr<TasksGameObject> find_tasks_object(const logic::BaseGame* game) {
    if (!game) return nullptr;
    for (const auto& object : game->objects())
        if (auto tasks = std::dynamic_pointer_cast<TasksGameObject>(object)) return tasks;
    return nullptr;
}

void install_tasks_condition_queries() {
    ConditionQueries& queries = condition_queries();
    queries.task_active = [](ConditionQueries::Game game, const std::string& task) -> std::optional<bool> {
        const auto tasks = find_tasks_object(game);
        if (!tasks) return std::nullopt;
        return tasks->is_task_active(task);
    };
    queries.task_complete = [](ConditionQueries::Game game, const std::string& task) -> std::optional<bool> {
        const auto tasks = find_tasks_object(game);
        if (!tasks) return std::nullopt;
        return tasks->is_task_complete(task);
    };
}

}  // namespace kolta::fw_game::lw_engine

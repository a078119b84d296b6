#include "verdane/quests/properties_tasks.h"

#include "framework/fw_app_base.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/config/config_keys.h"
#include "kolta/config/config_value.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_wnd.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw::properties_tasks {
namespace {

constexpr std::int32_t key_d = 0x44;

// The smallest saved task: the version, four empty strings and the status.
constexpr std::uint64_t min_task_bytes = 6 * 4;

// A holder on the path, or none when the manager is not registered: a saved game may
// name a manager the files no longer have.
std::shared_ptr<FwPropertyHolder> make_holder(const std::string& path, const std::string& manager_id) {
    if (!property_manager(manager_id)) return nullptr;
    return std::make_shared<FwPropertyHolder>(path, manager_id);
}

std::string holder_path(const std::shared_ptr<FwPropertyHolder>& holder) { return holder ? holder->path() : std::string(); }

properties::UpdaterPtr text_updater(std::function<void(const std::string&)> setter) {
    return properties::make_property_value_updater<const std::string&>(std::move(setter));
}

// Sets a design-mode property of the holder to the text and keeps it out of the file.
void set_transient_text(FwPropertyHolder& holder, const std::string& name, const std::string& text) {
    holder.value(name, text);
    properties::Properties* set = holder.properties();
    properties::Property* property = set ? set->own_property(name) : nullptr;
    if (!property) return;
    property->set_value(text);
    property->set_transient(true);
}

}  // namespace

std::string task_status_to_string(TaskStatus status) {
    switch (status) {
        case task_status_none: return "task_status_none";
        case task_status_active: return "task_status_active";
        case task_status_done: return "task_status_done";
    }
    return "task_status_unknown";
}

ConfigValueReadOnly<bool>& debug_tasks_value() { return settings::config_keys().properties_task_debug_debug_tasks; }

bool debug_tasks() { return debug_tasks_value().get(); }

PropertiesBaseTask::PropertiesBaseTask() = default;

// The holders go first, so that no updater reaches a task being destroyed.
PropertiesBaseTask::~PropertiesBaseTask() {
    conditions_holder_.reset();
    complete_holder_.reset();
    activate_holder_.reset();
    prop_base_.reset();
}

void PropertiesBaseTask::init(const std::string& name, const std::string& base_path, std::string manager_id,
                              const std::string& parent_path) {
    base_path_ = base_path;
    manager_id_ = std::move(manager_id);
    name_ = name;
    parent_path_ = parent_path;
    conditions_holder_.reset();
    activate_holder_.reset();
    complete_holder_.reset();
    prop_base_ = make_holder(base_path_ + "/" + name_, manager_id_);
    const std::string node = holder_path(prop_base_);
    conditions_holder_ = prop_base_ ? make_holder(node + "/conditions", manager_id_) : nullptr;
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    if (conditions_holder_) {
        if (selecters && conditions_selecter_) selecters->set(conditions_holder_->path(), "conditions", conditions_selecter_);
        conditions_holder_->value("conditions", "",
                                  text_updater([this](const std::string& value) { on_conditions_changed(value); }));
    } else {
        on_conditions_changed("");
    }
    activate_holder_ = prop_base_ ? make_holder(node + "/activate_actions", manager_id_) : nullptr;
    if (activate_holder_) {
        activate_holder_->value(
            "actions", "", text_updater([this](const std::string& value) { on_activate_actions_changed(value); }));
    } else {
        activate_actions_.clear();
    }
    complete_holder_ = prop_base_ ? make_holder(node + "/complete_actions", manager_id_) : nullptr;
    if (complete_holder_) {
        complete_holder_->value(
            "actions", "", text_updater([this](const std::string& value) { on_complete_actions_changed(value); }));
    } else {
        complete_actions_.clear();
    }
    if (debug_tasks()) show_debug_status();
}

void PropertiesBaseTask::show_debug_status() {
    refresh_debug_view();
    if (prop_base_) {
        set_transient_text(*prop_base_, "task_path", parent_path_ + "/" + name_);
        set_transient_text(*prop_base_, "debug_status", task_status_to_string(status_));
    }
    debug_parent_path_ = parent_path_;
}

void PropertiesBaseTask::refresh_debug_view() {
    properties::PropertyWndStyleHolder* styles = properties::PropertyWndStyleHolder::instance();
    if (!styles || !prop_base_) return;
    properties::PropertyWndStyle style;
    style.flag5 = true;
    if (status_ == task_status_active) {
        style.color = 0xFF0000;
    } else if (status_ == task_status_done) {
        style.color = 0x969696;
        style.flag3 = true;
    }
    styles->set_style(prop_base_->path(), style);
    property_wnd().refresh(prop_base_->path());
}

void PropertiesBaseTask::on_conditions_changed(const std::string& value) {
    conditions_ = fw_game::NamedProperties();
    conditions_.parameters["conditions"] = value;
    conditions_.parameters["conditions_prop_base"] = holder_path(conditions_holder_);
    conditions_.parameters["prop_base"] = holder_path(prop_base_);
    conditions_.parameters["property_manager_id"] = manager_id_;
    check_conditions(conditions_);
}

void PropertiesBaseTask::on_activate_actions_changed(const std::string& value) {
    read_actions(value, activate_holder_.get(), activate_actions_);
}

void PropertiesBaseTask::on_complete_actions_changed(const std::string& value) {
    read_actions(value, complete_holder_.get(), complete_actions_);
}

void PropertiesBaseTask::read_actions(const std::string& value, FwPropertyHolder* holder, ActionList& list) {
    if (!holder) return;
    if (actions_reader_) actions_reader_(value, holder->path(), holder->manager_id(), list);
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    if (selecters && actions_selecter_) selecters->set(holder->path(), "actions", actions_selecter_);
}

void PropertiesBaseTask::activate() {
    const TaskStatus old_status = status_;
    status_ = task_status_active;
    if (dispatcher_) dispatcher_->dispatch(activate_actions_);
    if (old_status != task_status_active) on_activated();
    if (debug_tasks() && prop_base_) {
        refresh_debug_view();
        set_transient_text(*prop_base_, "debug_status", task_status_to_string(status_));
    }
}

void PropertiesBaseTask::complete() {
    if (status_ != task_status_active) return;
    status_ = task_status_done;
    if (dispatcher_) dispatcher_->dispatch(complete_actions_);
    on_completed();
    if (debug_tasks() && prop_base_) {
        refresh_debug_view();
        set_transient_text(*prop_base_, "debug_status", task_status_to_string(status_));
    }
}

bool PropertiesBaseTask::can_complete() {
    if (debug_tasks()) {
        Fw::FwAppBase* app = Fw::GetApp();
        Fw::WidgetManager* widgets = app ? app->GetWidgetManager() : nullptr;
        if (widgets && widgets->IsKeyDown(key_d)) return true;
    }
    return status_ == task_status_active && check_conditions(conditions_);
}

void PropertiesBaseTask::write(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, name_);
    io::write_string(s, base_path_);
    io::write_string(s, manager_id_);
    io::write_string(s, parent_path_);
    s << static_cast<std::int32_t>(status_);
    write_extra(s);
}

void PropertiesBaseTask::read(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    std::string name, base_path, manager_id, parent_path;
    io::read_string(s, name);
    io::read_string(s, base_path);
    io::read_string(s, manager_id);
    io::read_string(s, parent_path);
    if (!s.ok()) return;
    init(name, base_path, manager_id, parent_path);
    std::int32_t status = task_status_none;
    s >> status;
    if (!s.ok()) return;
    status_ = static_cast<TaskStatus>(status);
    if (debug_tasks()) show_debug_status();
    read_extra(s);
}

PropertiesTasksManager::PropertiesTasksManager(const ActionsReader& reader,
                                               std::shared_ptr<PropertiesBaseTaskBuilder> builder,
                                               std::shared_ptr<PropertiesTasksActionDispatcher> dispatcher)
    : actions_reader_(reader), builder_(std::move(builder)), dispatcher_(std::move(dispatcher)) {}

PropertiesTasksManager::~PropertiesTasksManager() = default;

PropertiesBaseTaskPtr PropertiesTasksManager::make_task() {
    PropertiesBaseTaskPtr task = builder_ ? builder_->create() : nullptr;
    if (!task) return nullptr;
    task->set_dispatcher(dispatcher_);
    task->set_actions_reader(actions_reader_);
    return task;
}

PropertiesBaseTask* PropertiesTasksManager::create_task(const std::string& base_path, std::string manager_id,
                                                        const std::string& name, const std::string& parent_path) {
    PropertiesBaseTaskPtr task = make_task();
    if (!task) return nullptr;
    PropertiesBaseTaskPtr& slot = tasks_[parent_path + "/" + name];
    slot = std::move(task);
    slot->init(name, base_path, std::move(manager_id), parent_path);
    return slot.get();
}

PropertiesBaseTask* PropertiesTasksManager::task_by_path(const std::string& path) const {
    const auto found = tasks_.find(path);
    return found == tasks_.end() ? nullptr : found->second.get();
}

void PropertiesTasksManager::write(io::OStream& s) const {
    s << std::uint32_t(0) << static_cast<std::int32_t>(tasks_.size());
    for (const auto& [path, task] : tasks_) {
        if (!s.ok()) break;
        io::write_string(s, path);
        task->write(s);
    }
}

void PropertiesTasksManager::read(io::IStream& s) {
    std::uint32_t version = 0;
    std::int32_t count = 0;
    s >> version >> count;
    if (!s.ok() || count <= 0) return;
    // Each entry holds at least its path's length and the smallest task: a damaged
    // count fails here instead of reading for ever.
    if (!s.count_fits(std::uint64_t(count) * (4 + min_task_bytes))) {
        s.set_state(io::Stream::failbit);
        return;
    }
    for (std::int32_t i = 0; i < count && s.ok(); ++i) {
        std::string path;
        io::read_string(s, path);
        if (!s.ok()) return;
        PropertiesBaseTaskPtr task = make_task();
        if (!task) {
            s.set_state(io::Stream::failbit);
            return;
        }
        task->read(s);
        // A task cut short is left out: its record is not whole.
        if (s.ok()) tasks_[path] = std::move(task);
    }
}

}  // namespace kolta::fw::properties_tasks

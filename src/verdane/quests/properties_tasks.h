#pragma once
// Tasks: small objectives inside a quest, defined in the property files below the
// quest's node "tasks". A task has a status (none, active, done), a condition list that
// decides whether it may be completed and two action lists, handed to the game when it
// becomes active and when it is completed. A town keeps its tasks in a tasks manager
// under their task path (the quest's path, "/", the task's name) and saves them with the
// game. Generic: the game supplies the task class (builder), the dispatcher, the
// condition check and the actions reader. Main thread only. (The file lives beside the
// game's quests; the namespace is the studio's property layer.)
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fw_game/named_properties.h"
#include "verdane/quests/action_list.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::properties {
class PropertyValueSelecter;
}

namespace kolta::fw {
class FwPropertyHolder;
template <class T>
class ConfigValueReadOnly;
}  // namespace kolta::fw

namespace kolta::fw::properties_tasks {

using fw::ActionList;
using fw::ActionsReader;

// Saved as a 32-bit value; values other than these read from a save are kept as they are.
enum TaskStatus : std::int32_t { task_status_none = 0, task_status_active = 1, task_status_done = 2 };

// "task_status_none", "task_status_active", "task_status_done", else "task_status_unknown".
std::string task_status_to_string(TaskStatus status);

// "properties_task_debug/@debug_tasks" (false by default): tasks show their path and
// status in the design-mode property window, and the D key held completes any task.
ConfigValueReadOnly<bool>& debug_tasks_value();
bool debug_tasks();

class PropertiesTasksActionDispatcher {
public:
    virtual ~PropertiesTasksActionDispatcher() = default;
    virtual void dispatch(ActionList& actions) = 0;
};

class PropertiesBaseTask {
public:
    PropertiesBaseTask();
    virtual ~PropertiesBaseTask();
    PropertiesBaseTask(const PropertiesBaseTask&) = delete;
    PropertiesBaseTask& operator=(const PropertiesBaseTask&) = delete;

    // Binds the task to its node base_path + "/" + name in the manager: the condition
    // record and both action lists are read now and again on every change of their
    // values. Without a registered manager the task keeps empty lists.
    void init(const std::string& name, const std::string& base_path, std::string manager_id,
              const std::string& parent_path);

    // none or active -> active; the activate actions are handed over every time,
    // on_activated runs only when the task was not active yet.
    void activate();
    // active -> done with the complete actions handed over and on_completed; nothing in
    // any other status.
    void complete();
    bool is_active() const { return status_ == task_status_active; }
    // Active and its conditions hold (or, in task debug mode, the D key is held).
    bool can_complete();

    const std::string& name() const { return name_; }
    const std::string& base_path() const { return base_path_; }
    const std::string& manager_id() const { return manager_id_; }
    const std::string& parent_path() const { return parent_path_; }
    std::string path() const { return parent_path_ + "/" + name_; }
    const fw_game::NamedProperties& conditions() const { return conditions_; }
    TaskStatus status() const { return status_; }
    const ActionList& activate_actions() const { return activate_actions_; }
    const ActionList& complete_actions() const { return complete_actions_; }

    void set_dispatcher(std::shared_ptr<PropertiesTasksActionDispatcher> dispatcher) {
        dispatcher_ = std::move(dispatcher);
    }
    void set_actions_reader(const ActionsReader& reader) { actions_reader_ = reader; }
    void set_actions_selecter(std::shared_ptr<properties::PropertyValueSelecter> selecter) {
        actions_selecter_ = std::move(selecter);
    }
    void set_conditions_selecter(std::shared_ptr<properties::PropertyValueSelecter> selecter) {
        conditions_selecter_ = std::move(selecter);
    }

    // The property updaters that init binds.
    void on_conditions_changed(const std::string& value);
    void on_activate_actions_changed(const std::string& value);
    void on_complete_actions_changed(const std::string& value);

    // u32 version 0, name, base path, manager id, parent path, u32 status, then
    // write_extra.
    void write(io::OStream& s) const;
    // Reads the record, binds the task again (init) and takes the saved status without
    // handing over any action; then read_extra. Stops when the stream fails.
    void read(io::IStream& s);

protected:
    virtual void write_extra(io::OStream& s) const = 0;
    virtual void read_extra(io::IStream& s) = 0;
    virtual void on_activated() {}
    virtual void on_completed() {}
    virtual bool check_conditions(const fw_game::NamedProperties& record) { return true; }

private:
    void read_actions(const std::string& value, FwPropertyHolder* holder, ActionList& list);
    void refresh_debug_view();
    void show_debug_status();

    std::string name_;
    std::string manager_id_;
    std::string base_path_;
    std::string parent_path_;
    std::string debug_parent_path_;
    ActionList activate_actions_;
    ActionList complete_actions_;
    fw_game::NamedProperties conditions_;
    ActionsReader actions_reader_;
    std::shared_ptr<PropertiesTasksActionDispatcher> dispatcher_;
    std::shared_ptr<FwPropertyHolder> prop_base_;
    std::shared_ptr<FwPropertyHolder> activate_holder_;
    std::shared_ptr<FwPropertyHolder> complete_holder_;
    std::shared_ptr<FwPropertyHolder> conditions_holder_;
    std::shared_ptr<properties::PropertyValueSelecter> actions_selecter_;
    std::shared_ptr<properties::PropertyValueSelecter> conditions_selecter_;
    TaskStatus status_ = task_status_none;
};

using PropertiesBaseTaskPtr = std::shared_ptr<PropertiesBaseTask>;

class PropertiesBaseTaskBuilder {
public:
    virtual ~PropertiesBaseTaskBuilder() = default;
    // A new task of the game's class, not initialised yet.
    virtual PropertiesBaseTaskPtr create() = 0;
};

class PropertiesTasksManager {
public:
    using Tasks = std::map<std::string, PropertiesBaseTaskPtr>;

    PropertiesTasksManager(const ActionsReader& reader, std::shared_ptr<PropertiesBaseTaskBuilder> builder,
                           std::shared_ptr<PropertiesTasksActionDispatcher> dispatcher);
    virtual ~PropertiesTasksManager();
    PropertiesTasksManager(const PropertiesTasksManager&) = delete;
    PropertiesTasksManager& operator=(const PropertiesTasksManager&) = delete;

    // Creates the task parent_path + "/" + name (replacing one of that path), gives it
    // the dispatcher and the reader and binds it to base_path + "/" + name. Null when the
    // builder makes no task.
    PropertiesBaseTask* create_task(const std::string& base_path, std::string manager_id, const std::string& name,
                                    const std::string& parent_path);
    // Null when no task has the path.
    PropertiesBaseTask* task_by_path(const std::string& path) const;
    const Tasks& tasks() const { return tasks_; }

    // u32 version 0, u32 count, then per task in path order the path and the task.
    void write(io::OStream& s) const;
    // Adds the saved tasks, each replacing a task of its path; others stay. A count of 0
    // or less reads none; a count the bytes left cannot hold, or a task that fails to
    // read, fails the stream and leaves the tasks read before it.
    void read(io::IStream& s);

private:
    PropertiesBaseTaskPtr make_task();

    Tasks tasks_;
    ActionsReader actions_reader_;
    std::shared_ptr<PropertiesBaseTaskBuilder> builder_;
    std::shared_ptr<PropertiesTasksActionDispatcher> dispatcher_;
};

}  // namespace kolta::fw::properties_tasks

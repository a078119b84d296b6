#pragma once
// The player's current tasks by name: scenes and scripts activate and complete them with
// catalogue actions, the conditions ask about them, and a panel on the game screen lists
// the active ones as lines of text; a click on a line runs that task's hint. Saved with
// the game. Main thread only.
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/game/owner_link.h"
#include "fw_game/named_properties.h"
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw_game::logic {
class ActionDispatcher;
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class TasksGameObject;

// A panel of the tasks: it lays itself out again after tasks_changed.
class BaseTasksControl : public fw::Control {
public:
    virtual void tasks_changed() = 0;
};

class TasksGameObject : public logic::BaseGameObject {
public:
    static constexpr uint32_t version = 0;

    // One line of the panel, in the panel's coordinates.
    struct Line {
        std::string task;
        std::wstring text;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        bool contains(int32_t px, int32_t py) const {
            return px >= x && px < x + width && py >= y && py < y + height;
        }
    };

    TasksGameObject();
    ~TasksGameObject() override;

    void save(io::OStream& s) const override;
    // Every field whatever the stored version; a short block fails the stream.
    void load(io::IStream& s) override;

    // Subscribes the handler, makes the panel and attaches it unless detached.
    void activate() override;
    // Releases the panel (which is orphaned) and the subscription.
    void deactivate() override;

    virtual std::shared_ptr<BaseTasksControl> create_control();
    // "attach_control" with the panel on the interface layer, order 1.
    virtual void attach_control(logic::ActionDispatcher& dispatcher, fw::Control& control);

    bool is_task_active(const std::string& name) const;
    bool is_task_complete(const std::string& name) const { return completed_tasks_.count(name) != 0; }
    uint32_t tasks_count() const { return static_cast<uint32_t>(active_tasks_.size()); }
    // Throws std::out_of_range past the end.
    const std::string& task_at(uint32_t index) const;
    const std::list<std::string>& active_tasks() const { return active_tasks_; }
    const std::set<std::string>& completed_tasks() const { return completed_tasks_; }
    bool panel_detached() const { return panel_detached_; }
    const std::shared_ptr<BaseTasksControl>& control() const { return control_; }

    // A click on the line: the task's hint when the hint is fully charged, the low-battery
    // hint otherwise.
    void show_task_hint(const Line& line);
    // The link a panel holds; cut on deactivation.
    OwnerLink<TasksGameObject> link() { return links_.link(); }

    // The catalogue actions; false for kinds it does not handle.
    bool handle_custom_action(const NamedProperties& block);

private:
    void handle_action(const logic::BaseAction& action);
    logic::ActionDispatcher* dispatcher() const;
    void notify_control();

    std::list<std::string> active_tasks_;
    std::set<std::string> completed_tasks_;
    bool panel_detached_;
    std::shared_ptr<BaseTasksControl> control_;
    std::shared_ptr<logic::ActionSubscriptions> subscriptions_;
    OwnerLinks<TasksGameObject> links_{this};
};

// The first tasks object of the game; null without one.
std::shared_ptr<TasksGameObject> find_tasks_object(const logic::BaseGame* game);
// The conditions' questions about tasks. Called by register_lw_engine.
void install_tasks_condition_queries();

}  // namespace kolta::fw_game::lw_engine

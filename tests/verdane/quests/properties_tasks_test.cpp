#include "verdane/quests/properties_tasks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "kolta/config/config.h"
#include "kolta/config/config_value.h"
#include "kolta/io/stream.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "verdane/quests/read_actions.h"

namespace {

namespace fs = std::filesystem;
using namespace kolta::fw::properties_tasks;
using kolta::fw::ActionList;

constexpr const char* manager_id = "quests_test";
constexpr const char* tasks_path = "root/quests/q1/tasks";

// What the game would get: the kinds of each handed-over list, in order.
struct FakeDispatcher : PropertiesTasksActionDispatcher {
    void dispatch(ActionList& actions) override {
        std::string kinds;
        for (const auto& action : actions) kinds += action->name + ";";
        handed.push_back(kinds);
    }
    std::vector<std::string> handed;
};

// The game's task class: counts its hooks, answers its conditions as told and saves one
// number of its own.
struct FakeTask : PropertiesBaseTask {
    void write_extra(kolta::io::OStream& s) const override { s << extra; }
    void read_extra(kolta::io::IStream& s) override { s >> extra; }
    void on_activated() override { ++activated; }
    void on_completed() override { ++completed; }
    bool check_conditions(const kolta::fw_game::NamedProperties& record) override {
        ++checks;
        last_conditions = record.parameters.at("conditions");
        return conditions_hold;
    }
    std::int32_t extra = 0;
    int activated = 0, completed = 0, checks = 0;
    bool conditions_hold = true;
    std::string last_conditions;
};

struct FakeBuilder : PropertiesBaseTaskBuilder {
    PropertiesBaseTaskPtr create() override { return std::make_shared<FakeTask>(); }
};

class TasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("vd_tasks_" + std::to_string(::getpid()) + ".xml");
        std::ofstream(file_, std::ios::binary) << R"(<root><quests><q1><tasks>
            <collect><conditions conditions="have_items_1"/>
              <activate_actions actions="set_mark; add_exp"/><complete_actions actions="add_exp_2"/></collect>
            <talk/>
          </tasks></q1></quests></root>)";
        kolta::fw::PropertyManagerSelecter::set_instance(&registry_);
        registry_.register_property_manager(manager_id, file_.string());
    }
    void TearDown() override {
        registry_.unregister_property_manager(manager_id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        std::error_code ignored;
        fs::remove(file_, ignored);
    }
    PropertiesTasksManager make_manager() {
        return PropertiesTasksManager(kolta::verdane::utils::read_actions, std::make_shared<FakeBuilder>(), dispatcher_);
    }
    static FakeTask& fake(PropertiesBaseTask* task) { return *dynamic_cast<FakeTask*>(task); }
    static std::string bytes(const PropertiesTasksManager& manager) {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        manager.write(out);
        return buffer.str();
    }
    static bool read_bytes(PropertiesTasksManager& manager, const std::string& bytes) {
        std::stringbuf buffer(bytes, std::ios::in);
        kolta::io::IStream in(&buffer);
        manager.read(in);
        return in.ok();
    }
    std::string stored(const std::string& path, const std::string& name) {
        kolta::properties::Properties* set = registry_.manager(manager_id)->properties(path);
        kolta::properties::Property* property = set ? set->own_property(name) : nullptr;
        return property ? property->value() : "<none>";
    }

    kolta::fw::PropertyManagerSelecter registry_;
    fs::path file_;
    std::shared_ptr<FakeDispatcher> dispatcher_ = std::make_shared<FakeDispatcher>();
};

TEST_F(TasksTest, ATaskOfAQuestReadsItsNodeBelowTheQuestsTasks) {
    PropertiesTasksManager manager = make_manager();
    PropertiesBaseTask* task = manager.create_task(tasks_path, manager_id, "collect", "q1/q2");
    ASSERT_EQ(manager.task_by_path("q1/q2/collect"), task);
    EXPECT_EQ(manager.task_by_path("q1/collect"), nullptr);
    EXPECT_EQ(task->status(), task_status_none);
    EXPECT_EQ(task->activate_actions().size(), 2u);
    EXPECT_EQ(task->complete_actions().size(), 1u);
    const std::map<std::string, std::string> conditions = {
        {"conditions", "have_items_1"},
        {"conditions_prop_base", "root/quests/q1/tasks/collect/conditions"},
        {"prop_base", "root/quests/q1/tasks/collect"},
        {"property_manager_id", manager_id},
    };
    EXPECT_EQ(task->conditions().parameters, conditions);
    EXPECT_EQ(fake(task).checks, 1);
    // Debug mode is off: no design-mode keys appear.
    EXPECT_EQ(stored("root/quests/q1/tasks/collect", "task_path"), "<none>");
    EXPECT_EQ(stored("root/quests/q1/tasks/collect", "debug_status"), "<none>");
}

TEST_F(TasksTest, ASecondActivateHandsTheActionsOverAgainButRunsTheHookOnce) {
    PropertiesTasksManager manager = make_manager();
    PropertiesBaseTask* task = manager.create_task(tasks_path, manager_id, "collect", "q1");
    task->activate();
    task->activate();
    EXPECT_EQ(dispatcher_->handed, (std::vector<std::string>{"set_mark;add_exp;", "set_mark;add_exp;"}));
    EXPECT_EQ(fake(task).activated, 1);
    EXPECT_TRUE(task->is_active());
}

TEST_F(TasksTest, CompleteWorksOnlyOnAnActiveTaskAndOnlyOnce) {
    PropertiesTasksManager manager = make_manager();
    PropertiesBaseTask* task = manager.create_task(tasks_path, manager_id, "collect", "q1");
    task->complete();
    EXPECT_TRUE(dispatcher_->handed.empty());
    EXPECT_EQ(task->status(), task_status_none);
    task->activate();
    task->complete();
    task->complete();
    EXPECT_EQ(dispatcher_->handed, (std::vector<std::string>{"set_mark;add_exp;", "add_exp;"}));
    EXPECT_EQ(fake(task).completed, 1);
    EXPECT_EQ(task->status(), task_status_done);
    task->activate();
    EXPECT_EQ(fake(task).activated, 2) << "done is not active: activating again runs the hook";
}

TEST_F(TasksTest, CanCompleteNeedsAnActiveTaskWhoseConditionsHold) {
    PropertiesTasksManager manager = make_manager();
    PropertiesBaseTask* task = manager.create_task(tasks_path, manager_id, "collect", "q1");
    EXPECT_FALSE(task->can_complete());
    task->activate();
    EXPECT_TRUE(task->can_complete());
    fake(task).conditions_hold = false;
    EXPECT_FALSE(task->can_complete());
    EXPECT_EQ(fake(task).last_conditions, "have_items_1");
}

TEST_F(TasksTest, EditedValuesReplaceTheListsAndTheConditions) {
    PropertiesTasksManager manager = make_manager();
    PropertiesBaseTask* task = manager.create_task(tasks_path, manager_id, "collect", "q1");
    auto* set = registry_.manager(manager_id)->properties("root/quests/q1/tasks/collect/activate_actions");
    set->own_property("actions")->set_value("set_money");
    ASSERT_EQ(task->activate_actions().size(), 1u);
    EXPECT_EQ(task->activate_actions()[0]->name, "set_money");
    set->own_property("actions")->set_value("");
    EXPECT_TRUE(task->activate_actions().empty());
    registry_.manager(manager_id)
        ->properties("root/quests/q1/tasks/collect/conditions")
        ->own_property("conditions")
        ->set_value("day_2");
    EXPECT_EQ(task->conditions().parameters.at("conditions"), "day_2");
}

TEST_F(TasksTest, CreatingAPathAgainReplacesTheTask) {
    PropertiesTasksManager manager = make_manager();
    PropertiesBaseTask* first = manager.create_task(tasks_path, manager_id, "collect", "q1");
    first->activate();
    PropertiesBaseTask* second = manager.create_task(tasks_path, manager_id, "collect", "q1");
    EXPECT_NE(first, second);
    EXPECT_EQ(manager.task_by_path("q1/collect"), second);
    EXPECT_EQ(second->status(), task_status_none);
    EXPECT_EQ(manager.tasks().size(), 1u);
}

TEST_F(TasksTest, RecordsReadBackWithTheirStatusWithoutRunningActionsAndWriteTheSameBytes) {
    PropertiesTasksManager manager = make_manager();
    manager.create_task(tasks_path, manager_id, "collect", "q1")->activate();
    PropertiesBaseTask* talk = manager.create_task(tasks_path, manager_id, "talk", "q1");
    fake(talk).extra = 77;
    const std::string saved = bytes(manager);
    dispatcher_->handed.clear();

    PropertiesTasksManager loaded = make_manager();
    loaded.create_task(tasks_path, manager_id, "talk", "other");
    ASSERT_TRUE(read_bytes(loaded, saved));
    EXPECT_TRUE(dispatcher_->handed.empty());
    ASSERT_EQ(loaded.tasks().size(), 3u) << "tasks of other paths stay";
    PropertiesBaseTask* collect = loaded.task_by_path("q1/collect");
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->status(), task_status_active);
    EXPECT_EQ(fake(collect).activated, 0);
    EXPECT_EQ(collect->activate_actions().size(), 2u);
    EXPECT_EQ(fake(loaded.task_by_path("q1/talk")).extra, 77);

    PropertiesTasksManager again = make_manager();
    ASSERT_TRUE(read_bytes(again, saved));
    EXPECT_EQ(bytes(again), saved);
}

TEST_F(TasksTest, UnknownStatusesAndManagersAreKept) {
    PropertiesTasksManager manager = make_manager();
    manager.create_task(tasks_path, "gone_manager", "x", "q9");
    std::string saved = bytes(manager);
    // The status is the last field before the task's own number.
    saved[saved.size() - 8] = 7;
    PropertiesTasksManager loaded = make_manager();
    ASSERT_TRUE(read_bytes(loaded, saved));
    PropertiesBaseTask* task = loaded.task_by_path("q9/x");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->status(), 7);
    EXPECT_EQ(task->manager_id(), "gone_manager");
    EXPECT_TRUE(task->activate_actions().empty());
    EXPECT_EQ(task_status_to_string(task->status()), "task_status_unknown");
    EXPECT_EQ(bytes(loaded), saved);
}

TEST_F(TasksTest, DamagedManagerRecordsFailWithoutReadingTasks) {
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
    };
    const std::string zero(4, '\0');
    const std::vector<Case> cases = {
        {"count 0", zero + zero, true},
        {"negative count", zero + std::string("\xff\xff\xff\xff", 4), true},
        {"count past the bytes left", zero + std::string("\xff\xff\xff\x7f", 4), false},
        {"cut in the first task", zero + std::string("\x01\x00\x00\x00", 4) + std::string("\x02\x00\x00\x00q1", 6), false},
    };
    for (const Case& c : cases) {
        PropertiesTasksManager manager = make_manager();
        EXPECT_EQ(read_bytes(manager, c.bytes), c.ok) << c.what;
        EXPECT_TRUE(manager.tasks().empty()) << c.what;
    }
}

TEST_F(TasksTest, DebugModeShowsThePathAndTheStatusAsTransientKeys) {
    kolta::fw::app_config().set("properties_task_debug/@debug_tasks", true);
    debug_tasks_value().read();
    PropertiesTasksManager manager = make_manager();
    PropertiesBaseTask* task = manager.create_task(tasks_path, manager_id, "collect", "q1");
    task->activate();
    const std::string path = "root/quests/q1/tasks/collect";
    EXPECT_EQ(stored(path, "task_path"), "q1/collect");
    EXPECT_EQ(stored(path, "debug_status"), "task_status_active");
    EXPECT_TRUE(registry_.manager(manager_id)->properties(path)->own_property("debug_status")->is_transient());
    kolta::fw::app_config().set("properties_task_debug/@debug_tasks", false);
    debug_tasks_value().read();
}

}  // namespace

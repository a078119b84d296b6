#include "fw_game/lw_engine/game_objects/tasks_game_object.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/game_objects/tasks_control.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"

namespace {

using namespace lw_engine_fakes;

const char* const task_hints = R"(<tasks><a><hint actions="set_mark_1"><set_mark_1 name="hinted"/></hint></a></tasks>)";

TasksGameObject::Line line(const std::string& task) {
    TasksGameObject::Line made;
    made.task = task;
    return made;
}

class TasksTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("", task_hints);
        open_scene();
        hint = std::make_shared<HintGameObject>();
        game->add_object(hint);
        tasks = std::make_shared<TasksGameObject>();
        game->add_object(tasks);
        seen = std::make_unique<ActionsByType>(session.action_dispatcher(),
                                               std::initializer_list<kolta::fw_game::logic::ActionType>{
                                                   custom_action_action()});
        session.action_dispatcher().subscribe(kolta::fw_game::logic::attach_control_action(),
                                              [this](const kolta::fw_game::logic::BaseAction& action) {
                                                  const auto& attach =
                                                      static_cast<const kolta::fw_game::logic::AttachControlAction&>(
                                                          action);
                                                  attached.push_back({attach.layer, attach.order});
                                              });
    }
    void TearDown() override {
        seen.reset();
        condition_queries() = ConditionQueries{};
        SceneObjectsTest::TearDown();
    }
    void run(const std::string& kind, const std::string& key, const std::string& value) {
        kolta::fw_game::NamedProperties block(kind);
        block.parameters[key] = value;
        session.action_dispatcher().dispatch(CustomAction(block));
    }
    std::vector<std::string> active() const {
        return {tasks->active_tasks().begin(), tasks->active_tasks().end()};
    }
    std::string saved() const {
        std::stringbuf buffer{std::ios::in | std::ios::out};
        kolta::io::OStream out(&buffer);
        tasks->save(out);
        return buffer.str();
    }

    std::shared_ptr<HintGameObject> hint;
    std::shared_ptr<TasksGameObject> tasks;
    std::unique_ptr<ActionsByType> seen;
    std::vector<std::pair<int, int>> attached;
};

TEST_F(TasksTest, ActivatedOnceCompletedNeverAgain) {
    run("activate_task", "name", "a");
    run("activate_task", "name", "a");
    run("activate_task", "name", "");
    run("activate_task", "name", "b");
    EXPECT_EQ(active(), (std::vector<std::string>{"a", "b"}));
    run("set_task_complete", "name", "ghost");
    EXPECT_TRUE(tasks->completed_tasks().empty()) << "a task never activated is not completed";
    run("set_task_complete", "name", "a");
    EXPECT_EQ(active(), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(tasks->is_task_complete("a"));
    run("activate_task", "name", "a");
    EXPECT_FALSE(tasks->is_task_active("a")) << "a completed task never returns";
    EXPECT_EQ(tasks->tasks_count(), 1u);
    EXPECT_EQ(tasks->task_at(0), "b");
    EXPECT_THROW(tasks->task_at(1), std::out_of_range);
}

TEST_F(TasksTest, ConditionsAskTheGamesTasks) {
    install_tasks_condition_queries();
    run("activate_task", "name", "a");
    EXPECT_EQ(condition_queries().task_active(game.get(), "a"), std::optional<bool>(true));
    EXPECT_EQ(condition_queries().task_complete(game.get(), "a"), std::optional<bool>(false));
    kolta::fw_game::logic::BaseGame empty;
    EXPECT_EQ(condition_queries().task_active(&empty, "a"), std::nullopt) << "no tasks object";
}

TEST_F(TasksTest, ThePanelGoesOnTheInterfaceAndFollowsTheInterfaceMode) {
    ASSERT_TRUE(tasks->control());
    run("switch_interface_mode", "mode", "inventory");
    EXPECT_TRUE(tasks->panel_detached());
    EXPECT_TRUE(attached.empty());
    run("switch_interface_mode", "mode", "inventory; tasks");
    EXPECT_FALSE(tasks->panel_detached());
    EXPECT_EQ(attached, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(TasksTest, LowBatteryRunsTheRefusalAndKeepsTheCharge) {
    hint->set_energy(0.5f);
    tasks->show_task_hint(line("a"));
    ASSERT_EQ(seen->seen.size(), 1u);
    EXPECT_EQ(seen->seen[0], "custom_action:set_hint name=root/hints/@cant_hint_low_battery");
    EXPECT_EQ(hint->energy(), 0.5f);
}

TEST_F(TasksTest, AFullChargeRunsTheTasksHintAndCostsOne) {
    tasks->show_task_hint(line("a"));
    ASSERT_FALSE(seen->seen.empty());
    EXPECT_EQ(seen->seen[0].rfind("custom_action:set_mark", 0), 0u) << seen->seen[0];
    EXPECT_EQ(hint->energy(), 0.0f);
    hint->set_energy(1.0f);
    seen->seen.clear();
    tasks->show_task_hint(line("no_hint"));
    EXPECT_TRUE(seen->seen.empty()) << "a task without hint actions does nothing";
    EXPECT_EQ(hint->energy(), 1.0f) << "and costs nothing";
}

TEST_F(TasksTest, SavedListsRoundTripInOrder) {
    for (const char* name : {"b", "a", "c"}) run("activate_task", "name", name);
    run("set_task_complete", "name", "a");
    const std::string bytes = saved();
    TasksGameObject loaded;
    std::stringbuf buffer{bytes, std::ios::in};
    kolta::io::IStream in(&buffer);
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(std::vector<std::string>(loaded.active_tasks().begin(), loaded.active_tasks().end()),
              (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(loaded.is_task_complete("a"));
    EXPECT_EQ(loaded.panel_detached(), tasks->panel_detached());
}

TEST_F(TasksTest, ShortBlocksFailAndOverlapsAreDropped) {
    run("activate_task", "name", "a");
    run("set_task_complete", "name", "a");
    run("activate_task", "name", "b");
    const std::string bytes = saved();
    for (size_t size = 0; size < bytes.size(); ++size) {
        TasksGameObject loaded;
        std::stringbuf buffer{bytes.substr(0, size), std::ios::in};
        kolta::io::IStream in(&buffer);
        loaded.load(in);
        EXPECT_FALSE(in.ok()) << size;
    }
    // A damaged block naming one task both active and complete keeps it complete only.
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    out << uint32_t(0) << uint32_t(0xFFFFFFFE) << uint32_t(2);
    kolta::io::write_string(out, "x");
    kolta::io::write_string(out, "y");
    out << uint32_t(1);
    kolta::io::write_string(out, "x");
    kolta::io::write_byte(out, false);
    TasksGameObject loaded;
    kolta::io::IStream in(&buffer);
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(std::vector<std::string>(loaded.active_tasks().begin(), loaded.active_tasks().end()),
              (std::vector<std::string>{"y"}));
    EXPECT_TRUE(loaded.is_task_complete("x"));
}

TEST_F(TasksTest, APanelOutlivingItsObjectIsOrphaned) {
    const std::shared_ptr<BaseTasksControl> panel = tasks->control();
    ASSERT_TRUE(panel);
    game->remove_object(tasks.get());
    tasks.reset();
    auto* standard = dynamic_cast<TasksControl*>(panel.get());
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->owner(), nullptr);
    panel->tasks_changed();
    panel->run_own_update(0.1f);
    EXPECT_TRUE(standard->lines().empty());
    auto canvas = filled_image(8, 8, 0);
    Fw::Graphics graphics(canvas.get());
    panel->on_draw(&graphics);
    kolta::fw::Input input;
    EXPECT_FALSE(panel->process_event(kolta::fw::SelectPressEvent(input)));
}

}  // namespace

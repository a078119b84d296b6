#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour_control.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "kolta/fw_helpers/rand.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;
namespace logic = kolta::fw_game::logic;

namespace {

class FindByContourTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("", "<params contour_task_list_size=\"2\"/>");
        open_scene();
        Fw::SeedRand(11);
        for (const char* name : {"cup", "key", "lamp"}) {
            auto item = picture_object<ItemByContourSceneObject>(name, 3, {10, 20});
            scene->add_object(item);
            items[name] = item;
        }
        for (const char* name : {"take_object", "take_object_by_contour", "necessary_objects_by_contour_taked"})
            recorder.subscribe(logic::ActionType(name), [this](const logic::BaseAction& action) {
                std::string entry = action.type.str();
                if (action.type != necessary_objects_by_contour_taked_action())
                    entry += " " + std::static_pointer_cast<ItemByContourSceneObject>(
                                       static_cast<const ObjectAction&>(action).object)->name();
                log.push_back(entry);
            });
    }
    void TearDown() override {
        recorder.clear();
        task.reset();
        condition_queries() = ConditionQueries{};
        SceneObjectsTest::TearDown();
    }
    void add_task() {
        task = std::make_shared<NecessaryObjectsByContourSceneObject>();
        scene->add_object(task);
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < task->visible_count(); ++i) names.push_back(task->visible_item(i)->name());
        return names;
    }
    void run(const std::string& kind, std::map<std::string, std::string> parameters) {
        NamedProperties record(kind);
        record.parameters = std::move(parameters);
        session.action_dispatcher().dispatch(CustomAction(record));
    }
    void click(const std::string& name) {
        session.action_dispatcher().dispatch(ObjectAction(click_takeable_object_action(), items.at(name)));
    }
    std::shared_ptr<AlphaFaderImageRenderable> last_fader() const {
        for (auto it = announced.rbegin(); it != announced.rend(); ++it)
            if (auto fader = std::dynamic_pointer_cast<AlphaFaderImageRenderable>(*it)) return fader;
        return nullptr;
    }

    std::map<std::string, std::shared_ptr<ItemByContourSceneObject>> items;
    std::shared_ptr<NecessaryObjectsByContourSceneObject> task;
    logic::ActionSubscriptions recorder{session.action_dispatcher()};
    std::vector<std::string> log;
};

TEST_F(FindByContourTest, WithoutAnEnabledGroupOnlyTheQueueFills) {
    add_task();
    EXPECT_EQ(task->size(), 2) << "\"contour_task_list_size\"";
    scene->update(0.1f);
    EXPECT_TRUE(listed().empty()) << "\"default_contour\" must be enabled too";
    run("push_item_in_task", {{"name", "lamp; lamp; ghost"}});
    EXPECT_EQ(task->queue().size(), 2u) << "pushed twice, queued twice";
    scene->update(0.1f);
    EXPECT_EQ(listed(), (std::vector<std::string>{"lamp"})) << "shown once";
    EXPECT_TRUE(task->queue().empty());
}

TEST_F(FindByContourTest, TheRandomFillTakesEnabledGroupsOfTheCurrentContext) {
    items["key"]->set_task_context("cellar");
    items["lamp"]->set_contour_group("other");
    add_task();
    run("enable_items_by_contour", {{"group", "default_contour"}});
    scene->update(0.1f);
    EXPECT_EQ(listed(), (std::vector<std::string>{"cup"}));
    run("set_task_context", {{"name", "cellar"}});
    scene->update(0.1f);
    EXPECT_EQ(listed(), (std::vector<std::string>{"key"}));
    run("set_task_context", {{"name", ""}});
    EXPECT_EQ(listed(), (std::vector<std::string>{"cup"})) << "the context's list comes back";
    EXPECT_TRUE(task->find_visible(*items["cup"]));
    EXPECT_FALSE(task->find_visible(*items["key"]));
    EXPECT_TRUE(task->wants(*items["cup"]));
}

TEST_F(FindByContourTest, AClickFadesTheItemOutAndTheLastFindCompletes) {
    add_task();
    run("enable_items_by_contour", {{"group", "default_contour"}});
    scene->update(0.1f);
    run("take_object", {{"name", "key; lamp"}, {"instantly", "true"}});
    scene->update(0.1f);
    const std::string shown = listed()[0];
    ASSERT_TRUE(items.count(shown));
    log.clear();
    click(shown);
    EXPECT_FALSE(items[shown]->is_visible());
    EXPECT_TRUE(task->is_in_flight(*items[shown]));
    const auto fader = last_fader();
    ASSERT_TRUE(fader);
    EXPECT_EQ(fader->duration(), 0.5f);
    EXPECT_EQ(fader->end_alpha(), 0.0f);
    EXPECT_TRUE(log.empty()) << "found only when the fade ends";
    fader->update(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"take_object " + shown, "take_object_by_contour " + shown}));
    EXPECT_FALSE(task->is_in_flight(*items[shown]));
    scene->update(0.1f);
    EXPECT_EQ(log.back(), "necessary_objects_by_contour_taked");
    EXPECT_TRUE(listed().empty());
}

TEST_F(FindByContourTest, TakeObjectByNameFadesShownItemsAndTakesOthersAtOnce) {
    add_task();
    run("push_item_in_task", {{"name", "cup"}});
    scene->update(0.1f);
    run("take_object", {{"name", "key"}});
    EXPECT_TRUE(log.empty()) << "\"instantly\" is required";
    run("take_object", {{"name", "key"}, {"instantly", "false"}});
    EXPECT_EQ(log, (std::vector<std::string>{"take_object key", "take_object_by_contour key"}));
    run("take_object", {{"name", "cup"}, {"instantly", "false"}});
    EXPECT_TRUE(task->is_in_flight(*items["cup"])) << "a shown item fades";
}

TEST_F(FindByContourTest, TheListSizeCutsTheShownItems) {
    add_task();
    run("set_task_context", {{"name", "x"}});
    run("push_item_in_task", {{"name", "cup; key"}});
    scene->update(0.1f);
    run("set_task_context", {{"name", ""}});
    run("push_item_in_task", {{"name", "lamp"}});
    scene->update(0.1f);
    run("set_task_context", {{"name", "x"}});
    EXPECT_EQ(listed(), (std::vector<std::string>{"cup", "key"}));
}

TEST_F(FindByContourTest, SavedMidFadeItCommitsOnTheSecondUpdateAfterLoadAndTheQueueIsKept) {
    add_task();
    run("push_item_in_task", {{"name", "cup; key; lamp"}});
    scene->update(0.1f);
    const std::string before = saved_reference(task);
    EXPECT_EQ(saved_reference(read_reference<NecessaryObjectsByContourSceneObject>(before)), before)
        << "read and saved again, the same bytes";
    click("cup");
    auto loaded = read_reference<NecessaryObjectsByContourSceneObject>(saved_reference(task));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->queue().size(), 1u);
    EXPECT_EQ(loaded->queue().front()->name(), "lamp");
    scene->remove_object(task.get());
    task = loaded;
    log.clear();
    scene->add_object(loaded);
    scene->update(0.1f);
    EXPECT_TRUE(log.empty()) << "not on the first update";
    scene->update(0.1f);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "take_object cup");
}

TEST_F(FindByContourTest, VersionZeroBlocksLoadWithoutAQueue) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << uint32_t(0) << uint32_t(0) << uint32_t(1);
        kolta::io::write_string(out, "g");
        out << uint32_t(0) << uint32_t(0) << uint32_t(3);
        kolta::io::write_byte(out, false);
        kolta::io::write_string(out, "ctx");
        out << uint32_t(0);
        kolta::io::write_byte(out, true);
    }
    kolta::io::IStream in(&buffer);
    NecessaryObjectsByContourSceneObject old;
    old.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in.bytes_left(), 0);
    EXPECT_EQ(old.size(), 3);
    EXPECT_EQ(old.context(), "ctx");
    EXPECT_TRUE(old.enabled_groups().count("g"));
    EXPECT_TRUE(old.control_hidden());
    EXPECT_TRUE(old.queue().empty());
}

TEST_F(FindByContourTest, InterfaceModeHidesAndShowsThePanel) {
    add_task();
    ASSERT_TRUE(task->control());
    run("switch_interface_mode", {{"mode", "inventory; tasks"}});
    EXPECT_TRUE(task->control_hidden());
    task->control()->update(0.1f);
    EXPECT_FALSE(task->control()->is_dirty());
    run("switch_interface_mode", {{"mode", "item_by_contour"}});
    EXPECT_FALSE(task->control_hidden());
    EXPECT_TRUE(task->control()->is_dirty()) << "shown again, it is rebuilt";
}

TEST_F(FindByContourTest, ConditionsAndTheClickPenaltyAskWhetherAnItemIsShown) {
    install_contour_condition_queries();
    add_task();
    run("push_item_in_task", {{"name", "key"}});
    scene->update(0.1f);
    EXPECT_TRUE(condition_queries().contour_task_lists(*scene, "key"));
    EXPECT_FALSE(condition_queries().contour_task_lists(*scene, "cup"));
    EXPECT_EQ(find_contour_task(*scene), task);
}

}  // namespace

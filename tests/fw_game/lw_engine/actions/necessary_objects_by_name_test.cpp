#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "fw_game/base_renderable.h"
#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/actions/conditions.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "kolta/crt_rand.h"
#include "kolta/fw_helpers/rand.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;
namespace logic = kolta::fw_game::logic;

namespace {

// A picture that flies until the test lands it.
class HeldFlight : public kolta::fw_game::BaseRenderable {
public:
    explicit HeldFlight(std::function<void()> arrived) : arrived_(std::move(arrived)) {}
    void draw(Fw::Graphics&) override {}
    void land() {
        finish();
        if (arrived_) arrived_();
    }

private:
    std::function<void()> arrived_;
};

// A panel of one slot per visible name, whose slots finish at once.
class FakePanel : public ByNameListPanel {
public:
    explicit FakePanel(NecessaryObjectsByNameSceneObject& task) : task_(task) {}
    size_t slot_index(const ItemByNameSceneObject& item) const override {
        for (size_t i = 0; i < task_.visible_count(); ++i)
            if (task_.visible_item(i).get() == &item) return i;
        return slots_count();
    }
    size_t slots_count() const override { return task_.visible_count(); }
    kolta::math::Point2<int> slot_position(size_t index) const override { return {0, int(index) * 30}; }
    kolta::math::Dimensions2<int> slot_size(size_t) const override { return {60, 30}; }
    kolta::math::Point2<int> absolute_position() const override { return {700, 500}; }
    void mark_dirty() override { ++dirty; }
    void update(float) override {}
    void refresh_title(const std::string&) override {}
    void finish_slot(size_t, std::function<void()> done) override { done(); }
    kolta::fw::Control* control() override { return nullptr; }
    void detach() override { detached = true; }
    int dirty = 0;
    bool detached = false;

private:
    NecessaryObjectsByNameSceneObject& task_;
};

class FindByNameTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("", "<params task_list_size=\"2\"/>");
        open_scene();
        // Both generators: outside a deterministic section the draws come from the C
        // runtime's, which earlier tests in the process have moved on.
        Fw::SeedRand(7);
        kolta::crt_srand(1);
        for (const char* name : {"cup", "key", "lamp", "book", "coin"}) {
            auto item = std::make_shared<ItemByNameSceneObject>(name);
            scene->add_object(item);
            items[name] = item;
        }
        set_by_name_list_panel_factory([this](NecessaryObjectsByNameSceneObject& task) {
            auto made = std::make_shared<FakePanel>(task);
            panel = made;
            return made;
        });
        set_take_renderable_factory([this](auto&, const auto&, auto, auto, auto, std::function<void()> arrived) {
            auto flight = std::make_shared<HeldFlight>(std::move(arrived));
            flights.push_back(flight);
            return flight;
        });
        for (const char* name : {"take_object", "take_object_by_name", "necessary_objects_by_name_taked",
                                 "click_takeable_object"})
            recorder.subscribe(logic::ActionType(name), [this](const logic::BaseAction& action) {
                std::string entry = action.type.str();
                if (action.type != necessary_objects_by_name_taked_action())
                    entry += " " + std::static_pointer_cast<ItemByNameSceneObject>(
                                       static_cast<const ObjectAction&>(action).object)->name();
                log.push_back(entry);
            });
    }
    void TearDown() override {
        set_by_name_list_panel_factory({});
        set_take_renderable_factory({});
        recorder.clear();
        SceneObjectsTest::TearDown();
    }
    std::shared_ptr<NecessaryObjectsByNameSceneObject> add_task() {
        auto made = std::make_shared<NecessaryObjectsByNameSceneObject>();
        scene->add_object(made);
        return made;
    }
    static std::vector<std::string> listed(const NecessaryObjectsByNameSceneObject& task) {
        std::vector<std::string> names;
        for (size_t i = 0; i < task.visible_count(); ++i) names.push_back(task.visible_item(i)->name());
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

    std::map<std::string, std::shared_ptr<ItemByNameSceneObject>> items;
    std::shared_ptr<FakePanel> panel;
    std::vector<std::shared_ptr<HeldFlight>> flights;
    logic::ActionSubscriptions recorder{session.action_dispatcher()};
    std::vector<std::string> log;
};

TEST_F(FindByNameTest, RandomFillQueueFirstAndRefillWithoutRepeats) {
    auto task = add_task();
    EXPECT_EQ(task->size(), 2) << "from the scene's parameters";
    scene->update(0.1f);
    const auto first = listed(*task);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], first[1]);
    click(first[0]);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_TRUE(task->is_in_flight(*items[first[0]]));
    EXPECT_FALSE(items[first[0]]->visible_flag());
    flights[0]->land();
    EXPECT_EQ(log, (std::vector<std::string>{"click_takeable_object " + first[0], "take_object " + first[0],
                                             "take_object_by_name " + first[0]}));
    scene->update(0.1f);
    const auto second = listed(*task);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], first[1]);
    EXPECT_NE(second[1], first[0]);
    EXPECT_NE(second[1], first[1]);
    EXPECT_FALSE(items[first[0]]->scene()) << "the found item left the scene";
    // The queue goes before any random choice, even in another context; listed or
    // untakeable items are not queued.
    items["coin"]->set_task_context("elsewhere");
    items["book"]->set_takeable(false);
    run("clear_task_list", {});
    run("push_item_in_task", {{"name", "coin; book"}});
    EXPECT_EQ(task->queue_count(), 1u);
    scene->update(0.1f);
    EXPECT_EQ(listed(*task)[0], "coin");
}

TEST_F(FindByNameTest, DependenciesMarksAndContexts) {
    items["cup"]->set_dependencies({"key"});
    items["lamp"]->set_have_marks({"lit"});
    scene->add_object(std::make_shared<KeyHolderSceneObject>());
    auto task = add_task();
    run("task_list_size", {{"size", "5"}});
    scene->update(0.1f);
    auto names = listed(*task);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"key", "book", "coin"}));
    // Context "" -> "b" -> "" restores the first list and queue exactly.
    items["cup"]->set_dependencies({});
    run("push_item_in_task", {{"name", "cup"}});
    const auto before = listed(*task);
    run("set_task_context", {{"name", "b"}});
    EXPECT_EQ(task->visible_count(), 0u);
    EXPECT_EQ(task->queue_count(), 0u);
    scene->update(0.1f);
    EXPECT_EQ(task->visible_count(), 0u) << "no item lives in context b";
    run("set_task_context", {{"name", ""}});
    EXPECT_EQ(listed(*task), before);
    EXPECT_EQ(task->queue_count(), 1u);
    // Size -1 follows the configured default again.
    run("task_list_size", {{"size", "-1"}});
    EXPECT_EQ(task->size(), 2);
}

TEST_F(FindByNameTest, LastFindCompletesOnTheNextUpdate) {
    for (const char* name : {"key", "lamp", "book", "coin"}) scene->remove_object(items[name].get());
    auto task = add_task();
    scene->update(0.1f);
    ASSERT_EQ(listed(*task), (std::vector<std::string>{"cup"}));
    run("take_object", {{"name", "cup; nothing"}, {"instantly", "true"}});
    EXPECT_EQ(log, (std::vector<std::string>{"take_object cup", "take_object_by_name cup"}));
    scene->update(0.1f);
    EXPECT_EQ(log.back(), "necessary_objects_by_name_taked");
    EXPECT_EQ(task->visible_count(), 0u);
}

TEST_F(FindByNameTest, SavedBlockRoundTripsAndFlightsCommitAfterLoad) {
    auto task = add_task();
    scene->update(0.1f);
    run("set_task_context", {{"name", "b"}});
    run("push_item_in_task", {{"name", "cup"}});
    run("set_task_context", {{"name", ""}});
    const std::string bytes = saved_reference(task);
    auto copy = read_reference<NecessaryObjectsByNameSceneObject>(bytes);
    ASSERT_TRUE(copy);
    EXPECT_EQ(saved_reference(copy), bytes);
    const std::string flying = listed(*task)[0];
    click(flying);
    auto loaded = read_reference<NecessaryObjectsByNameSceneObject>(saved_reference(task));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->has_in_flight());
    scene->remove_object(task.get());
    log.clear();
    scene->add_object(loaded);
    scene->update(0.1f);
    EXPECT_TRUE(log.empty()) << "not on the first update";
    scene->update(0.1f);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "take_object " + flying);
    EXPECT_FALSE(loaded->has_in_flight());
}

TEST_F(FindByNameTest, AFlightSavedTwiceIsCommittedOnce) {
    // A damaged or edited save that lists one item in the air twice.
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << NecessaryObjectsByNameSceneObject::version << uint32_t(0) << uint32_t(0) << uint32_t(0) << uint32_t(2);
        for (int i = 0; i < 2; ++i) {
            out << items["cup"];
            kolta::io::write_byte(out, true);
        }
        out << int32_t(2);
        kolta::io::write_byte(out, true);
        kolta::io::write_string(out, "");
        out << uint32_t(0);
        kolta::io::write_byte(out, false);
    }
    kolta::io::IStream in(&buffer);
    in.read_header();
    auto task = add_task();
    task->load(in);
    ASSERT_TRUE(in.ok());
    scene->update(0.1f);
    scene->update(0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "take_object cup"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "take_object_by_name cup"), 1);
    EXPECT_FALSE(task->has_in_flight());
}

// A load over a live task keeps none of its old contexts, also when the stream fails
// before the contexts.
TEST_F(FindByNameTest, LoadOverALiveTaskDropsItsOldContexts) {
    struct Case {
        const char* what;
        size_t cut;
    };
    for (const Case& c : {Case{"whole block", 0}, Case{"block cut inside the size", 12}}) {
        SCOPED_TRACE(c.what);
        items["coin"]->set_task_context("b");
        auto task = add_task();
        run("set_task_context", {{"name", "b"}});
        scene->update(0.1f);
        ASSERT_EQ(listed(*task), (std::vector<std::string>{"coin"}));
        run("set_task_context", {{"name", ""}});
        std::stringbuf saved{std::ios::in | std::ios::out};
        {
            kolta::io::OStream out(&saved);
            out.write_header();
            NecessaryObjectsByNameSceneObject().save(out);
        }
        std::string bytes = saved.str();
        bytes.resize(bytes.size() - c.cut);
        std::stringbuf buffer{bytes, std::ios::in | std::ios::out};
        kolta::io::IStream in(&buffer);
        in.read_header();
        task->load(in);
        EXPECT_EQ(in.ok(), c.cut == 0);
        run("set_task_context", {{"name", "b"}});
        EXPECT_EQ(task->visible_count(), 0u) << "no list kept from before the load";
        scene->remove_object(task.get());
    }
}

TEST_F(FindByNameTest, VersionZeroBlocksAndUpdatesWithoutPanel) {
    set_by_name_list_panel_factory({});
    auto task = add_task();
    EXPECT_FALSE(task->get_control());
    scene->update(0.1f);
    EXPECT_EQ(task->visible_count(), 2u) << "runs without a panel";
    // Version 0: the lists, the flights and the size only.
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out << uint32_t(0) << uint32_t(0) << uint32_t(0) << uint32_t(0) << uint32_t(0) << int32_t(3);
        kolta::io::write_byte(out, false);
    }
    kolta::io::IStream in(&buffer);
    NecessaryObjectsByNameSceneObject old;
    old.load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(old.size(), 3);
    EXPECT_EQ(old.context(), "");
    // Updated outside its game, the task touches no panel.
    NecessaryObjectsByNameSceneObject detached;
    detached.update(0.1f);
}

}  // namespace

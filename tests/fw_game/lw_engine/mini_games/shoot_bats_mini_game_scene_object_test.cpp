#include "fw_game/lw_engine/mini_games/shoot_bats_mini_game_scene_object.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"

using namespace lw_engine_fakes;
namespace logic = kolta::fw_game::logic;

namespace {

class ShootBatsTest : public MiniGameSceneTest {
protected:
    void SetUp() override {
        MiniGameSceneTest::SetUp();
        set_by_name_list_panel_factory([](NecessaryObjectsByNameSceneObject& task) {
            return std::make_shared<ByNameTaskListPanel>(task);
        });
    }
    void TearDown() override {
        set_by_name_list_panel_factory({});
        taken.reset();
        MiniGameSceneTest::TearDown();
    }
    // Bats of 20 x 20 pixels, hidden until the game shows them, and the scene's task.
    // A bat named in plain is a picture of the scene but no item of the task.
    void open_with(const std::string& bats, std::initializer_list<std::pair<const char*, int>> deep_levels,
                   const std::string& plain = "") {
        open("<bats bats=\"" + bats + "\"/>");
        if (!plain.empty()) {
            auto other = picture_object(plain, 30, {600, 200}, filled_image(20, 20, 0xFF202020u));
            other->set_visible(false);
            scene->add_object(other);
        }
        int x = 100;
        for (const auto& [name, deep_level] : deep_levels) {
            auto bat = picture_object<ItemByNameSceneObject>(name, deep_level, {x, 200}, filled_image(20, 20, 0xFF202020u));
            bat->set_visible(false);
            scene->add_object(bat);
            objects[name] = bat;
            x += 100;
        }
        task = std::make_shared<NecessaryObjectsByNameSceneObject>();
        scene->add_object(task);
        taken = std::make_unique<logic::ActionSubscriptions>(session.action_dispatcher());
        taken->subscribe(take_object_action(), [this](const logic::BaseAction& action) {
            log.push_back(std::static_pointer_cast<ItemByNameSceneObject>(static_cast<const ObjectAction&>(action).object)->name());
        });
        taken->subscribe(necessary_objects_by_name_taked_action(), [this](const logic::BaseAction&) { log.push_back("all"); });
        frame();
        handler = scene->input_handler();
        scene->start_mini_game("shoot_bats", "bats");
        game_object = find_bats();
    }
    std::shared_ptr<ShootBatsMiniGameSceneObject> find_bats() const {
        for (const auto& object : scene->objects())
            if (auto found = std::dynamic_pointer_cast<ShootBatsMiniGameSceneObject>(object)) return found;
        return nullptr;
    }
    bool in_scene(const std::shared_ptr<logic::BaseSceneObject>& object) const {
        const auto& list = scene->objects();
        return std::find(list.begin(), list.end(), object) != list.end();
    }
    void press(kolta::math::Point2<int> at, bool context = false) {
        game_object->move_cursor(at.x, at.y, false);
        game_object->on_button_down(context);
    }
    // Plays every take flight announced so far to its end.
    void land_flights() {
        for (const auto& renderable : announced)
            if (auto flight = std::dynamic_pointer_cast<TakeObjectRenderable>(renderable))
                for (int i = 0; i < 40 && !flight->is_finished(); ++i) flight->update(0.1f);
    }

    std::map<std::string, std::shared_ptr<ItemByNameSceneObject>> objects;
    std::shared_ptr<NecessaryObjectsByNameSceneObject> task;
    std::shared_ptr<logic::BaseInputHandler> handler;
    std::shared_ptr<ShootBatsMiniGameSceneObject> game_object;
    std::unique_ptr<logic::ActionSubscriptions> taken;
    std::vector<std::string> log;
};

TEST_F(ShootBatsTest, AnEmptyListGivesTheInputBackAtTheFirstUpdate) {
    open_with("", {});
    ASSERT_TRUE(game_object);
    ASSERT_TRUE(handler);
    EXPECT_FALSE(in_scene(handler)) << "the scene's handler is out while the game runs";
    EXPECT_EQ(game_object->saved_input_handler(), handler);
    frame();
    EXPECT_FALSE(find_bats());
    EXPECT_TRUE(in_scene(handler));
    EXPECT_EQ(scene->input_handler(), handler);
}

// Started again after it was won, the game found its bats gone and kept the input.
TEST_F(ShootBatsTest, NamesOfNoObjectInTheSceneAreNoBatsToShoot) {
    open_with("bat_a; gone; ", {{"bat_a", 10}});
    EXPECT_EQ(game_object->bats(), (std::set<std::string>{"bat_a"}));
    auto removed = scene->remove_object(game_object.get());
    auto bat = scene->remove_object(objects["bat_a"].get());
    scene->start_mini_game("shoot_bats", "bats");
    game_object = find_bats();
    ASSERT_TRUE(game_object);
    EXPECT_TRUE(game_object->bats().empty());
    frame();
    EXPECT_FALSE(find_bats());
    EXPECT_TRUE(in_scene(handler));
}

TEST_F(ShootBatsTest, TheTopBatIsShotFliesToItsPlaceAndIsTaken) {
    // Both bats at one place; bat_b lies above bat_a.
    open_with("bat_a; bat_b", {{"bat_a", 10}, {"bat_b", 20}});
    objects["bat_b"]->set_position(kolta::math::Point2<int>{100, 200});
    ASSERT_TRUE(game_object);
    EXPECT_EQ(game_object->bats(), (std::set<std::string>{"bat_a", "bat_b"}));
    EXPECT_TRUE(objects["bat_a"]->is_visible() && objects["bat_b"]->is_visible()) << "the game shows its bats";
    ASSERT_EQ(task->visible_count(), 2u);

    press({300, 300});
    EXPECT_TRUE(game_object->in_flight().empty()) << "a miss does nothing";
    press({105, 205}, true);
    EXPECT_TRUE(game_object->in_flight().empty()) << "a right press never shoots";
    EXPECT_TRUE(objects["bat_b"]->is_visible());

    press({105, 205});
    ASSERT_EQ(game_object->in_flight().size(), 1u);
    EXPECT_EQ(game_object->in_flight()[0].bat, objects["bat_b"]);
    EXPECT_FALSE(game_object->in_flight()[0].take_at_once);
    EXPECT_FALSE(objects["bat_b"]->is_visible());
    EXPECT_TRUE(objects["bat_a"]->is_visible());
    EXPECT_EQ(game_object->bats(), (std::set<std::string>{"bat_a"}));
    frame();
    EXPECT_TRUE(log.empty()) << "taken when its picture lands";

    land_flights();
    EXPECT_EQ(log, (std::vector<std::string>{"bat_b"}));
    EXPECT_TRUE(game_object->in_flight().empty());
    frame();
    EXPECT_TRUE(find_bats()) << "a bat is left";
    EXPECT_FALSE(in_scene(handler));

    press({105, 205});
    land_flights();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"bat_b", "bat_a", "all"}));
    EXPECT_FALSE(find_bats());
    EXPECT_TRUE(in_scene(handler)) << "the scene's input is back";
}

TEST_F(ShootBatsTest, ABatWithoutAPlaceInTheListCannotBeShot) {
    open_with("bat_a; owl", {{"bat_a", 10}}, "owl");
    press({605, 205});
    EXPECT_TRUE(game_object->in_flight().empty());
    EXPECT_EQ(game_object->bats().size(), 2u);
}

TEST_F(ShootBatsTest, ABatInFlightAtASaveIsTakenAtOnceAfterLoading) {
    open_with("bat_a; bat_b", {{"bat_a", 10}, {"bat_b", 10}});
    press({105, 205});
    ASSERT_EQ(game_object->in_flight().size(), 1u);
    const std::string saved = saved_reference(game_object);

    auto removed = scene->remove_object(game_object.get());
    EXPECT_TRUE(in_scene(handler));
    auto loaded = read_reference<ShootBatsMiniGameSceneObject>(saved);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->in_flight().size(), 1u);
    EXPECT_TRUE(loaded->in_flight()[0].take_at_once);
    EXPECT_EQ(loaded->bats(), (std::set<std::string>{"bat_b"}));
    EXPECT_EQ(loaded->name(), "bats");

    game_object = loaded;
    scene->add_object(game_object);
    EXPECT_FALSE(in_scene(handler));
    EXPECT_EQ(game_object->bats(), (std::set<std::string>{"bat_b"})) << "the loaded list stands";
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"bat_a"})) << "without waiting for a flight";
    EXPECT_TRUE(game_object->in_flight().empty());
}

// A second attach used to read the list again and bring back bats already shot, shown
// anew: once taken they could no longer be shot, the game never ended and kept the
// scene's input.
TEST_F(ShootBatsTest, ASecondAttachKeepsTheBatsAlreadyShot) {
    open_with("bat_a; bat_b", {{"bat_a", 10}, {"bat_b", 10}});
    press({105, 205});
    ASSERT_EQ(game_object->in_flight().size(), 1u);

    auto removed = scene->remove_object(game_object.get());
    scene->add_object(game_object);
    EXPECT_EQ(game_object->bats(), (std::set<std::string>{"bat_b"}));
    EXPECT_FALSE(objects["bat_a"]->is_visible()) << "a shot bat stays hidden";
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"bat_a"}));
    press({205, 205});
    land_flights();
    frame();
    frame();
    EXPECT_FALSE(find_bats()) << "the game ends";
    EXPECT_TRUE(in_scene(handler));
}

TEST_F(ShootBatsTest, LeavingTheGameMidFlightTakesTheBatWhenItComesBack) {
    open_with("bat_a; bat_b", {{"bat_a", 10}, {"bat_b", 10}});
    press({105, 205});
    scene->deactivate();
    land_flights();
    EXPECT_TRUE(log.empty()) << "a dropped flight takes nothing";
    ASSERT_EQ(game_object->in_flight().size(), 1u);
    EXPECT_TRUE(game_object->in_flight()[0].take_at_once);
    scene->activate();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"bat_a"}));
}

TEST_F(ShootBatsTest, TheHintFollowsAMovingBatAndCostsNothingWithoutAHintObject) {
    open_with("bat_a", {{"bat_a", 10}});
    const auto announced_before = announced.size();
    EXPECT_EQ(game_object->hint(objects["bat_a"]), 0.0f);
    EXPECT_EQ(announced.size(), announced_before) << "nothing shown";

    BatsHintRenderable hint(objects["bat_a"]);
    objects["bat_a"]->set_position(kolta::math::Point2<float>{300.5f, 40.0f});
    hint.update(0.1f);
    EXPECT_EQ(hint.position(), (kolta::math::Point2<int>{311, 50}));
    EXPECT_FALSE(hint.is_finished());

    auto bare = std::make_shared<ItemByNameSceneObject>("bare");
    BatsHintRenderable none(bare);
    EXPECT_TRUE(none.is_finished()) << "a target without a picture";
}

}  // namespace

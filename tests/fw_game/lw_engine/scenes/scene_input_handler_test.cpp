#include "fw_game/lw_engine/scenes/scene_input_handler.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/scenes/item_in_hand_renderables.h"
#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;
namespace logic = kolta::fw_game::logic;
using kolta::fw_game::NamedProperties;

namespace {

std::vector<std::string>* event_log = nullptr;

// Logs its hover calls.
class HoverObject : public MaterialSceneObject {
public:
    using MaterialSceneObject::MaterialSceneObject;
    void on_mouse_over() override {
        if (event_log) event_log->push_back("enter " + name());
    }
    void on_mouse_leave() override {
        if (event_log) event_log->push_back("leave " + name());
    }
    void on_click(Point) override {
        if (event_log) event_log->push_back("click " + name());
    }
};

// Cancels every press it is offered.
class CancellingScript : public ScriptSceneObject {
public:
    using ScriptSceneObject::ScriptSceneObject;
    void on_lb_down(Point) override {
        if (event_log) event_log->push_back("script down");
        dynamic_cast<BrevinorSceneInputHandler&>(*scene_of(this)).cancel_event();
    }
    void on_lb_up(Point) override {
        if (event_log) event_log->push_back("script up");
    }
    static logic::BaseInputHandler* scene_of(const logic::BaseSceneObject* object) {
        return static_cast<BrevinorScene*>(object->scene())->input_handler().get();
    }
};

// Shows the same 40 x 40 picture in every state.
class PictureObjectInHand : public ObjectInHandSceneObject {
public:
    using ObjectInHandSceneObject::ObjectInHandSceneObject;
    std::shared_ptr<SceneObjectRenderableInterface> create_renderable(SceneResourcesObject*) override {
        return std::make_shared<SceneObjectRenderable>(filled_image(40, 40, 0xFF0000FFu));
    }
};

class CountingHandler : public BrevinorSceneInputHandler {
public:
    void on_miss_click() override {
        if (event_log) event_log->push_back("miss");
    }
};

class CountingScene : public BrevinorScene {
public:
    using BrevinorScene::BrevinorScene;
    std::shared_ptr<logic::BaseInputHandler> create_input_handler() override {
        return std::make_shared<CountingHandler>();
    }
};

}  // namespace

class SceneInputHandlerTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        event_log = &log;
        write_level("",
                    "<exit_rects rects=\"door\"><door position=\"500; 0\" dimensions=\"100; 100\" "
                    "exit_to_scene=\"engine_garden\" change_scene_effect=\"fade\"/></exit_rects>");
        scene = std::make_shared<CountingScene>("engine_hall");
        game = std::make_shared<logic::BaseGame>();
        game->add_object(scene);
        subscriptions = std::make_unique<logic::ActionSubscriptions>(session.action_dispatcher());
        subscriptions->subscribe(lb_down_action(), [this](const logic::BaseAction& action) {
            const auto& object = static_cast<const ObjectAction&>(action).object;
            const auto* named = dynamic_cast<const LWSceneObject*>(object.get());
            log.push_back("lb_down " + (named ? named->name() : std::string("none")));
        });
        subscriptions->subscribe(custom_action_action(), [this](const logic::BaseAction& action) {
            const auto& block = static_cast<const CustomAction&>(action).block;
            std::string entry = "custom " + block.name;
            for (const auto& [key, value] : block.parameters) entry += " " + key + "=" + value;
            log.push_back(entry);
        });
        subscriptions->subscribe(logic::set_cursor_action(), [this](const logic::BaseAction& action) {
            cursors.push_back(static_cast<const logic::SetCursorAction&>(action).cursor);
        });
        session.attach_game(game, false);
        // What the scene's own attach ran is not the handler's.
        log.clear();
        handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
        ASSERT_TRUE(handler);
    }
    void TearDown() override {
        subscriptions.reset();
        handler.reset();
        event_log = nullptr;
        SceneObjectsTest::TearDown();
    }

    template <class T = HoverObject>
    std::shared_ptr<T> place(const std::string& name, int32_t level, Point at, int size = 40) {
        auto object = picture_object<T>(name, level, at, filled_image(size, size, 0xFF00FF00u));
        scene->add_object(object);
        return object;
    }
    void move(Point at, bool processed = false) { handler->move_cursor(at.x, at.y, processed); }
    void press(Point at, bool processed = false) {
        move(at, processed);
        handler->on_lb_down(processed);
    }
    void release(Point at, bool processed = false) {
        move(at, processed);
        handler->on_lb_up(processed);
    }

    std::vector<std::string> log;
    std::vector<std::string> cursors;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions;
    std::shared_ptr<BrevinorSceneInputHandler> handler;
};

TEST_F(SceneInputHandlerTest, TheLaterOfOverlappingObjectsIsFoundAndHiddenOrExcludedOnesArePassedOver) {
    auto low = place("low", 1, {0, 0});
    auto first = place("first", 3, {0, 0});
    auto second = place("second", 3, {0, 0});
    auto high = place("high", 5, {0, 0});
    EXPECT_EQ(find_object_at(*scene, {10, 10}), high);
    high->set_visible(false);
    EXPECT_EQ(find_object_at(*scene, {10, 10}), second) << "equal levels: the one added last";
    EXPECT_EQ(find_object_at(*scene, {10, 10}, second.get()), first);
    EXPECT_EQ(find_object_at(*scene, {10, 10}, nullptr, true), nullptr) << "nothing lies above the interface";
    EXPECT_EQ(find_object_at(*scene, {100, 100}), nullptr);
    press({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"enter second", "click second", "miss", "lb_down second"}))
        << "a click without actions on an object no task wants is a miss";
}

TEST_F(SceneInputHandlerTest, HoverLeavesTheOldObjectBeforeEnteringTheNewOne) {
    place("a", 1, {0, 0});
    place("b", 1, {100, 0});
    move({10, 10});
    move({20, 20});
    move({110, 10});
    move({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave b"}));
    EXPECT_EQ(cursors, (std::vector<std::string>{"normal"})) << "the cursor is dispatched only when it changes";
}

TEST_F(SceneInputHandlerTest, AnObjectInADropFlightIsClickedOnlyWhenClickEnabled) {
    for (const bool click_enabled : {true, false}) {
        log.clear();
        auto object = place("flying" + std::to_string(click_enabled), 1, {0, 0});
        scene->drop_controllers().drop(object, {0, 0}, 10.0f, {}, click_enabled);
        press({10, 10});
        const std::string name = object->name();
        if (click_enabled)
            EXPECT_EQ(log, (std::vector<std::string>{"enter " + name, "click " + name, "miss", "lb_down " + name}));
        else
            EXPECT_EQ(log, (std::vector<std::string>{"enter " + name, "miss", "lb_down " + name})) << "busy: not clicked";
        scene->remove_object(object.get());
    }
}

TEST_F(SceneInputHandlerTest, APressOnAnExitChangesSceneOnceThenMissesThenReportsAnEmptyPress) {
    move({550, 50});
    EXPECT_EQ(handler->exit_under_pointer(), "door");
    handler->on_lb_down(false);
    ASSERT_EQ(scene->delayed_actions().size(), 1u) << "the change waits for the scene's next update";
    const NamedProperties& change = scene->delayed_actions().front().action;
    EXPECT_EQ(change.name, "change_scene");
    EXPECT_EQ(change.parameters.at("name"), "engine_garden");
    EXPECT_EQ(change.parameters.at("effect"), "fade");
    EXPECT_EQ(change.parameters.at("start_new"), "false");
    float delay = 0;
    ASSERT_TRUE(change.get_float("action_delay", delay));
    EXPECT_EQ(delay, -1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"miss", "lb_down none"}));
}

TEST_F(SceneInputHandlerTest, AnObjectInHandStaysNearThePressAndDropsFurtherAway) {
    for (const int distance : {10, 25}) {
        auto object = place<PictureObjectInHand>("key" + std::to_string(distance), 1, {100, 100});
        press({110, 110});
        ASSERT_EQ(handler->object_in_hand(), object);
        EXPECT_EQ(object->state(), "in_hand");
        EXPECT_EQ(object->renderable()->deep_level(), 2147483647);
        EXPECT_EQ(handler->grab_offset(), (Point{20, 20})) << "held by the centre";
        EXPECT_EQ(object->renderable()->position(), (Point{90, 90}));
        release({110 + distance, 110});
        if (distance == 10) {
            EXPECT_EQ(handler->object_in_hand(), object) << "a click picks the object up";
            move({200, 200});
            EXPECT_EQ(object->renderable()->position(), (Point{180, 180})) << "it follows the pointer";
            press({200, 200});
        }
        EXPECT_EQ(handler->object_in_hand(), nullptr);
        EXPECT_EQ(object->state(), "normal");
        ASSERT_TRUE(handler->object_fly_back_renderable()) << "it flies back to its place";
        EXPECT_FALSE(object->renderable()->is_visible()) << "its own picture waits for the fly-back";
        scene->remove_object(object.get());
    }
}

TEST_F(SceneInputHandlerTest, ACancelledPressEndsThereAndItsReleaseIsIgnored) {
    place("a", 1, {0, 0});
    scene->add_object(std::make_shared<CancellingScript>("script"));
    press({10, 10});
    release({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "script down"}));
    log.clear();
    scene->remove_object(scene->script_object(0).lock().get());
    press({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"click a", "miss", "lb_down a"})) << "the next press is whole again";
}

TEST_F(SceneInputHandlerTest, InputLocksBlockThePointerAndTheSavedOnesSurviveASave) {
    place("a", 1, {0, 0});
    handler->enable_input(false, true);
    handler->enable_input(false, true);
    handler->enable_input(true, true);
    handler->enable_input(false, false);
    handler->enable_input(true, false);
    press({10, 10});
    release({10, 10});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(cursors.empty());
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    handler->save(out);
    kolta::io::IStream in(&buffer);
    BrevinorSceneInputHandler loaded;
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded.saved_input_lock(), 1);
    EXPECT_EQ(loaded.input_lock(), 0);
    NamedProperties enable("enable_input");
    enable.parameters["enable"] = "true";
    session.action_dispatcher().dispatch(CustomAction(enable));
    press({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"custom enable_input enable=true", "enter a", "click a", "miss", "lb_down a"}));
}

TEST_F(SceneInputHandlerTest, AProcessedPressClicksOnlyWhatLiesAboveTheInterface) {
    place("a", 1, {0, 0});
    press({10, 10}, true);
    release({10, 10}, true);
    EXPECT_TRUE(log.empty()) << "no lb_down for a press on the interface";
}

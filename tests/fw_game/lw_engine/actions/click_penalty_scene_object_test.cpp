#include "fw_game/lw_engine/actions/click_penalty_scene_object.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/fakes.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/difficult_rules.h"
#include "fw_game/lw_engine/scenes/object_in_hand_scene_object.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/io/stream.h"

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;
namespace logic = kolta::fw_game::logic;
using kolta::fw_game::NamedProperties;

namespace {

std::shared_ptr<kolta::fw::a3d::Animation> timed_animation(float seconds) {
    return a3d_test::timed_animation("fog", seconds);
}

// The penalty with a fog of one second and a cursor animation of half a second (none when
// fog_seconds is 0); it records the names it asked for.
class TestPenalty : public ClickPenaltySceneObject {
public:
    std::shared_ptr<kolta::fw_game::BaseRenderable> create_penalty_renderable() override {
        if (!ClickPenaltySceneObject::create_penalty_renderable()) return nullptr;
        return std::make_shared<ClickPenaltyRenderable>(
            [this](const std::string& name) -> std::shared_ptr<kolta::fw::a3d::Animation> {
                asked.push_back(name);
                if (fog_seconds <= 0) return nullptr;
                return name == ClickPenaltyRenderable::cursor_animation ? timed_animation(0.5f)
                                                                        : timed_animation(fog_seconds);
            },
            Point{10, 20});
    }
    float fog_seconds = 1.0f;
    std::vector<std::string> asked;
};

class ClickPenaltyTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        if (!common_xml.empty()) {
            write_file("common.xml", common_xml);
            registry.unregister_property_manager(kolta::fw::common_property_manager_id);
            registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        }
        write_level("",
                    "<exit_rects rects=\"door\"><door position=\"500; 0\" dimensions=\"100; 100\"/></exit_rects>");
        open_scene();
        handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
        ASSERT_TRUE(handler);
        penalty = std::make_shared<TestPenalty>();
        scene->add_object(penalty);
        subscriptions = std::make_unique<logic::ActionSubscriptions>(session.action_dispatcher());
        subscriptions->subscribe(logic::set_cursor_action(), [this](const logic::BaseAction& action) {
            cursors.push_back(static_cast<const logic::SetCursorAction&>(action).cursor);
        });
        announced.clear();
        layers.clear();
    }
    void TearDown() override {
        subscriptions.reset();
        handler.reset();
        penalty.reset();
        SceneObjectsTest::TearDown();
    }

    // A press in the scene, as the input handler reports it.
    void click(const std::shared_ptr<logic::BaseSceneObject>& object = nullptr) {
        session.action_dispatcher().dispatch(ObjectAction(lb_down_action(), object));
    }
    void misses(int count) {
        for (int i = 0; i < count; ++i) click();
    }
    std::shared_ptr<ObjectInHandSceneObject> object_for_hand(const char* condition) {
        auto object = add<ObjectInHandSceneObject>(std::string("tool_") + condition);
        object->on_can_take_conditions_changed(condition);
        return object;
    }

    std::string common_xml;
    std::shared_ptr<BrevinorSceneInputHandler> handler;
    std::shared_ptr<TestPenalty> penalty;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions;
    std::vector<std::string> cursors;
};

TEST_F(ClickPenaltyTest, UsefulClicksAndIdleTimeLowerTheCounterAndTheFifthQuickMissStartsThePenalty) {
    EXPECT_EQ(penalty->max_miss_clicks(), 5u);
    EXPECT_FLOAT_EQ(penalty->dec_miss_click_time(), 5.0f);
    EXPECT_EQ(penalty->settings_path(), "root/common/click_penalty");
    misses(4);
    EXPECT_EQ(penalty->miss_count(), 4u);
    // A click on the exit is useful.
    handler->move_cursor(550, 50, false);
    click();
    EXPECT_EQ(penalty->miss_count(), 3u);
    scene->update(4.9f);
    EXPECT_EQ(penalty->miss_count(), 3u);
    scene->update(0.2f);
    EXPECT_EQ(penalty->miss_count(), 2u);

    handler->move_cursor(100, 100, false);
    cursors.clear();
    misses(2);
    EXPECT_FALSE(penalty->penalty());
    EXPECT_TRUE(announced.empty());
    click();
    EXPECT_EQ(penalty->miss_count(), 0u);
    ASSERT_TRUE(penalty->penalty());
    EXPECT_EQ(cursors, std::vector<std::string>{"none"});
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], penalty->penalty());
    EXPECT_EQ(layers, std::vector<int>{2});
    EXPECT_EQ(penalty->asked,
              (std::vector<std::string>{"game/click_penalty_overed_fog", "game/click_penalty_cursor_dissapear"}));
    auto* renderable = dynamic_cast<ClickPenaltyRenderable*>(penalty->penalty().get());
    ASSERT_NE(renderable, nullptr);
    ASSERT_TRUE(renderable->cursor_vanish());
    EXPECT_EQ(renderable->cursor_vanish()->get_position().x, 10.0f);

    // The unsaved lock: a save taken now loads with the input free.
    EXPECT_EQ(handler->input_lock(), 1);
    EXPECT_EQ(handler->saved_input_lock(), 0);
    std::stringbuf saved{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&saved);
        handler->save(out);
    }
    BrevinorSceneInputHandler restored;
    kolta::io::IStream in(&saved);
    restored.load(in);
    EXPECT_FALSE(restored.input_locked());

    // Presses go nowhere while the fog plays.
    std::vector<std::string> pressed;
    logic::ActionSubscriptions presses(session.action_dispatcher());
    presses.subscribe(lb_down_action(), [&](const logic::BaseAction&) { pressed.push_back("press"); });
    handler->on_lb_down(false);
    EXPECT_TRUE(pressed.empty());

    auto running = penalty->penalty();
    for (int i = 0; i < 6; ++i) {
        running->update(0.1f);
        scene->update(0.1f);
    }
    EXPECT_TRUE(penalty->penalty()) << "the fog plays for a second";
    EXPECT_FALSE(renderable->cursor_vanish()) << "the cursor has vanished after half a second";
    for (int i = 0; i < 6; ++i) {
        running->update(0.1f);
        scene->update(0.1f);
    }
    EXPECT_FALSE(penalty->penalty());
    EXPECT_FALSE(handler->input_locked());
    EXPECT_EQ(cursors, (std::vector<std::string>{"none", "normal"}));
}

TEST_F(ClickPenaltyTest, ExitsAndAnythingInHandNeverMissAndAnObjectForTheHandMissesWhenItCannotBeTaken) {
    misses(2);
    click(object_for_hand("true"));
    EXPECT_EQ(penalty->miss_count(), 1u) << "may be taken: no miss";
    click(object_for_hand("false"));
    EXPECT_EQ(penalty->miss_count(), 2u) << "cannot be taken: a miss";
    // A plain object without actions is a miss; one with an active action is not.
    auto vase = add<MaterialSceneObject>("vase");
    click(vase);
    EXPECT_EQ(penalty->miss_count(), 3u);
    handler->move_cursor(510, 10, false);
    click();
    click(vase);
    EXPECT_EQ(penalty->miss_count(), 1u) << "every click on an exit lowers the count";
}

TEST_F(ClickPenaltyTest, ChangingSceneOrDetachingEndsThePenaltyAndLowersOnlyItsOwnLock) {
    misses(5);
    ASSERT_TRUE(penalty->penalty());
    NamedProperties change("change_scene");
    session.action_dispatcher().dispatch(CustomAction(change));
    EXPECT_FALSE(penalty->penalty());
    EXPECT_FALSE(handler->input_locked());
    EXPECT_EQ(cursors, (std::vector<std::string>{"none", "normal"}));

    // Another handler's lock is not touched by a penalty that ends at detach.
    misses(5);
    ASSERT_TRUE(penalty->penalty());
    handler->enable_input(false, false);
    EXPECT_EQ(handler->input_lock(), 2);
    auto running = penalty->penalty();
    penalty->deactivate();
    EXPECT_FALSE(penalty->penalty());
    EXPECT_TRUE(running->is_finished());
    EXPECT_EQ(handler->input_lock(), 1);
    EXPECT_EQ(cursors.back(), "normal");
    penalty->update(5.0f);
    EXPECT_EQ(handler->input_lock(), 1);
}

TEST_F(ClickPenaltyTest, WithoutTheFogNoPenaltyStartsAndTheCounterIsReset) {
    penalty->fog_seconds = 0;
    misses(5);
    EXPECT_FALSE(penalty->penalty());
    EXPECT_EQ(penalty->miss_count(), 0u);
    EXPECT_FALSE(handler->input_locked());
    EXPECT_TRUE(cursors.empty());
}

class ClickPenaltySettingsTest : public ClickPenaltyTest {
protected:
    void SetUp() override {
        common_xml = "<root><common><click_penalty max_miss_clicks=\"1\" dec_miss_click_time=\"2\"/></common></root>";
        ClickPenaltyTest::SetUp();
    }
};

TEST_F(ClickPenaltySettingsTest, SettingsComeFromTheCommonDatabaseAndOneMissCanBeEnough) {
    EXPECT_EQ(penalty->max_miss_clicks(), 1u);
    EXPECT_FLOAT_EQ(penalty->dec_miss_click_time(), 2.0f);
    click();
    EXPECT_TRUE(penalty->penalty());
}

TEST_F(ClickPenaltyTest, TheSavedBlockIsAVersionAndTheObjectAndARestoredOneStartsAfresh) {
    misses(3);
    std::stringbuf saved{std::ios::in | std::ios::out};
    std::stringbuf expected{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&saved);
        penalty->save(out);
        kolta::io::OStream plain(&expected);
        plain << uint32_t(0);
        penalty->LWSceneObject::save(plain);
    }
    EXPECT_EQ(saved.str(), expected.str());
    TestPenalty restored;
    kolta::io::IStream in(&saved);
    restored.load(in);
    EXPECT_EQ(restored.miss_count(), 0u);
    EXPECT_FALSE(restored.penalty());
}

// A 16:9 screen asks for the wide fog.
TEST(ClickPenaltyRenderable, AWideScreenAsksForTheWideFog) {
    EXPECT_EQ(ClickPenaltyRenderable::fog_name(), "game/click_penalty_overed_fog");
    class WideApp : public fw_test::TestApp {
    public:
        WideApp() {
            width_ = 1280;
            height_ = 720;
        }
    } app;
    EXPECT_EQ(ClickPenaltyRenderable::fog_name(), "game/click_penalty_overed_fog_wide");
}

}  // namespace

#include "fw_game/lw_engine/objects/tasks/circles_scene_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "framework/images/graphics.h"
#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/controls/circles_control.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/take_renderables.h"
#include "fw_game/resources_loader.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/io/stream.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;
using kolta::math::Point2;

namespace {

// The sample data's circle, shadow and fan-out animation as game resources, icons 7, 7
// into their circles, and a basket at 100, 200 of 60 x 40 wanting a, b and c, three green
// squares standing in the scene.
class CirclesTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        kolta::fw::a3d::register_a3d(manager);
        kolta::fw_game::set_animation_of_resource([](const std::shared_ptr<kolta::resources::Resource>& resource) {
            auto a3d = std::dynamic_pointer_cast<kolta::fw::ResourceA3d>(resource);
            return a3d ? a3d->animation() : nullptr;
        });
        write_file("circles_common.xml", R"(<root><gui><circles icon_offset="7; 7"/></gui></root>)");
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "circles_common.xml");
    }
    void TearDown() override {
        recorder.reset();
        basket.reset();
        items.clear();
        SceneObjectsTest::TearDown();
        kolta::fw_game::set_animation_of_resource(nullptr);
    }

    // circles: more XML inside the basket's "circles" node; objects: more scene objects.
    void open_basket(const std::string& circles = "", const std::string& objects = "") {
        write_level(R"(<basket object_type="circles"><circles items="a; b; c">)" + circles + "</circles></basket>" + objects);
        session.game_resources = std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        open_scene();
        recorder = std::make_unique<ActionsByType>(session.action_dispatcher(),
                                                   std::initializer_list<ActionsByType::ActionType>{custom_action_action()});
        int x = 300;
        for (const char* name : {"a", "b", "c"}) {
            items[name] = picture_object(name, 10, {x, 100}, filled_image(20, 20, 0xFF00FF00u));
            scene->add_object(items[name]);
            x += 100;
        }
        basket = add<CirclesSceneObject>("basket", 5);
        scene->update(0);
        basket->set_position(Point2<int>{100, 200});
        basket->set_dimensions({60, 40});
        ASSERT_TRUE(basket->control());
        ASSERT_TRUE(basket->control()->position_controller()) << "the sample's fan-out animation";
    }
    CirclesControl& panel() { return *basket->control(); }
    void custom(const std::string& kind, std::initializer_list<std::pair<const char*, const char*>> parameters) {
        NamedProperties block(kind);
        for (const auto& [key, value] : parameters) block.parameters[key] = value;
        session.action_dispatcher().dispatch(CustomAction(block));
    }
    // Plays every flight announced so far to its end.
    void land_flights() {
        for (const auto& renderable : announced)
            if (auto flight = std::dynamic_pointer_cast<TakeObjectRenderable>(renderable))
                for (int i = 0; i < 100 && !flight->is_finished(); ++i) flight->update(0.1f);
    }
    size_t flights_announced() const {
        return size_t(std::count_if(announced.begin(), announced.end(), [](const auto& renderable) {
            return std::dynamic_pointer_cast<TakeObjectRenderable>(renderable) != nullptr;
        }));
    }
    // Custom actions of a kind with that name among their parameters (loaded records carry
    // their paths too).
    size_t seen(const std::string& kind, const std::string& name) const {
        return size_t(std::count_if(recorder->seen.begin(), recorder->seen.end(), [&](const std::string& line) {
            return line.rfind("custom_action:" + kind + " ", 0) == 0 && (line + " ").find(" name=" + name + " ") != std::string::npos;
        }));
    }
    // The panel fully opened (its times are one second).
    void open_fully() {
        basket->open();
        panel().on_update(2.0f);
        ASSERT_EQ(panel().state(), CirclesState::opened);
    }

    std::unique_ptr<ActionsByType> recorder;
    std::map<std::string, std::shared_ptr<MaterialSceneObject>> items;
    std::shared_ptr<CirclesSceneObject> basket;
};

TEST_F(CirclesTest, AClickedItemOpensThePanelFliesInAndACloseWaitsForTheLanding) {
    open_basket();
    ASSERT_EQ(panel().state(), CirclesState::closed);
    items["a"]->on_click({0, 0});
    EXPECT_EQ(panel().state(), CirclesState::opening);
    EXPECT_EQ(basket->in_flight_count(), 1u);
    EXPECT_FALSE(items["a"]->visible_flag()) << "hidden at once";
    EXPECT_EQ(panel().flights_in_progress(), 1);
    EXPECT_EQ(flights_announced(), 1u);
    basket->on_click({0, 0});
    EXPECT_TRUE(panel().close_requested());
    basket->open();
    panel().on_update(2.0f);
    EXPECT_EQ(panel().state(), CirclesState::opened) << "the close waits for the flight, the open is ignored";
    EXPECT_TRUE(panel().close_requested());
    EXPECT_FALSE(basket->taken_item("a"));
    land_flights();
    EXPECT_EQ(basket->taken_item("a"), items["a"]);
    EXPECT_EQ(basket->in_flight_count(), 0u);
    EXPECT_EQ(panel().flights_in_progress(), 0);
    EXPECT_TRUE(items["a"]->scene()) << "it leaves the scene at the next update";
    panel().on_update(0.5f);
    EXPECT_EQ(panel().state(), CirclesState::closing);
    panel().on_update(1.0f);
    EXPECT_EQ(panel().state(), CirclesState::closed);
    EXPECT_TRUE(panel().items().empty());
    scene->update(0.1f);
    EXPECT_FALSE(items["a"]->scene());
    EXPECT_FALSE(basket->is_complete());
}

TEST_F(CirclesTest, TheLastTakeCompletesOnceAtTheNextUpdateAndLaterClicksDoNothing) {
    open_basket(R"(<on_complete actions="set_global_mark"><set_global_mark name="basket_full"/></on_complete>
                   <items><b><on_take actions="set_global_mark"><set_global_mark name="b_in"/></on_take></b></items>)");
    custom("take_object", {{"name", "a; b; x"}, {"instantly", "true"}});
    EXPECT_EQ(flights_announced(), 0u) << "an instant take does not fly";
    EXPECT_TRUE(basket->taken_item("b"));
    EXPECT_EQ(seen("set_global_mark", "b_in"), 1u);
    EXPECT_TRUE(items["b"]->scene());
    items["c"]->on_click({0, 0});
    land_flights();
    EXPECT_TRUE(basket->all_taken());
    EXPECT_FALSE(basket->is_complete()) << "completion waits for the update";
    EXPECT_EQ(seen("set_global_mark", "basket_full"), 0u);
    scene->update(0.1f);
    EXPECT_TRUE(basket->is_complete());
    EXPECT_FALSE(basket->is_enabled());
    EXPECT_EQ(seen("set_global_mark", "basket_full"), 1u);
    EXPECT_TRUE(panel().close_requested()) << "the panel closes";
    for (const char* name : {"a", "b", "c"}) EXPECT_FALSE(items[name]->scene()) << name;
    scene->update(0.1f);
    EXPECT_EQ(seen("set_global_mark", "basket_full"), 1u) << "once";
    panel().on_update(2.0f);
    panel().on_update(2.0f);
    const size_t flights = flights_announced();
    auto d = picture_object("a", 10, {0, 0});
    scene->add_object(d);
    d->on_click({0, 0});
    basket->on_click({0, 0});
    EXPECT_EQ(flights_announced(), flights);
    EXPECT_EQ(panel().state(), CirclesState::closed);
    EXPECT_TRUE(d->visible_flag());
}

TEST_F(CirclesTest, TakeObjectNeedsBothParametersAndSkipsWhatItCannotTake) {
    open_basket();
    custom("take_object", {{"name", "a"}});
    custom("take_object", {{"instantly", "true"}});
    EXPECT_FALSE(basket->taken_item("a"));
    custom("take_object", {{"name", "a"}, {"instantly", "false"}});
    EXPECT_EQ(basket->in_flight_count(), 1u) << "a take that flies";
    custom("take_object", {{"name", "a; c"}, {"instantly", "true"}});
    EXPECT_EQ(basket->in_flight_count(), 1u);
    EXPECT_TRUE(basket->taken_item("c"));
    EXPECT_EQ(basket->removals_count(), 2u) << "a, flying, is taken at once as named";
    custom("take_object", {{"name", "c"}, {"instantly", "true"}});
    EXPECT_EQ(basket->removals_count(), 2u) << "taken already";
}

TEST_F(CirclesTest, OpenCirclesOpensByNameOrAllEnabledObjectsWithAnEmptyName) {
    open_basket("", R"(<box object_type="circles"><circles items="x"/></box>)");
    auto box = add<CirclesSceneObject>("box", 5);
    scene->update(0);
    custom("enable_circles", {{"name", "box"}, {"enable", "false"}});
    custom("open_circles", {});
    EXPECT_EQ(panel().state(), CirclesState::closed) << "without a name nothing";
    custom("open_circles", {{"name", "other; thing"}});
    EXPECT_EQ(panel().state(), CirclesState::closed);
    custom("open_circles", {{"name", "other; basket"}});
    EXPECT_EQ(panel().state(), CirclesState::opening);
    custom("close_circles", {{"name", ""}});
    panel().on_update(0.1f);
    EXPECT_EQ(panel().state(), CirclesState::closing);
    custom("open_circles", {{"name", ""}});
    EXPECT_EQ(panel().state(), CirclesState::opening);
    EXPECT_EQ(box->control()->state(), CirclesState::closed) << "a disabled object stays closed";
    custom("enable_circles", {{"name", "box"}, {"enable", "true"}});
    custom("open_circles", {{"name", "box"}});
    EXPECT_EQ(box->control()->state(), CirclesState::opening);
}

TEST_F(CirclesTest, EnableCirclesLeavesACompletedObjectDisabled) {
    open_basket();
    custom("take_object", {{"name", "a; b; c"}, {"instantly", "true"}});
    scene->update(0.1f);
    ASSERT_TRUE(basket->is_complete());
    custom("enable_circles", {{"name", "basket"}, {"enable", "true"}});
    EXPECT_FALSE(basket->is_enabled());
    custom("enable_circles", {{"enable", "true"}});
    EXPECT_FALSE(basket->is_enabled());
}

TEST_F(CirclesTest, TheFadersArrivalClosesThePanel) {
    open_basket();
    open_fully();
    session.action_dispatcher().dispatch(kolta::fw_game::logic::BaseAction(container_fader_attached_action()));
    panel().on_update(0.1f);
    EXPECT_EQ(panel().state(), CirclesState::closing);
}

TEST_F(CirclesTest, APanelFansItsCirclesAroundTheOwnersCentre) {
    open_basket();
    EXPECT_EQ(panel().centre(), (Point2<int>{130, 220}));
    open_fully();
    EXPECT_EQ(panel().circle_centre(0), (Point2<int>{210, 220}));
    EXPECT_EQ(panel().circle_centre(1), (Point2<int>{187, 277}));
    EXPECT_EQ(panel().circle_centre(2), (Point2<int>{130, 300}));
    EXPECT_EQ(panel().item_target_position("a"), (Point2<int>{185, 195}));
    EXPECT_EQ(panel().item_target_position("x"), (Point2<int>{0, 0}));
    basket->set_position(Point2<int>{110, 200});
    EXPECT_EQ(panel().circle_centre(0), (Point2<int>{220, 220})) << "the fan follows its owner";
}

TEST_F(CirclesTest, HalfWayCirclesAndIconsAreHalfSizedAndHalfFadedShadowsAQuarter) {
    open_basket();
    basket->open();
    panel().on_update(0.5f);
    ASSERT_FLOAT_EQ(panel().position_controller()->progress(), 0.5f);
    const auto draws = panel().draw_list();
    ASSERT_EQ(draws.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(draws[i].scale, 0.5f) << i;
        EXPECT_FLOAT_EQ(draws[i].alpha, i < 3 ? 0.25f : 0.5f) << i;
    }
    // Circle 0 stands at 130 + 40, 220; the 64 x 64 pictures are 32 wide now.
    EXPECT_EQ(draws[0].image, panel().circle_shadow_image().get());
    EXPECT_EQ(draws[0].at, (Point2<int>{154 + 5, 204 + 5})) << "the shadow offset scaled";
    EXPECT_EQ(draws[3].image, panel().circle_grey_image().get()) << "not received, not hovered";
    EXPECT_EQ(draws[3].at, (Point2<int>{154, 204}));
    EXPECT_EQ(draws[6].image, panel().items()[0]->grey_icon.get());
    EXPECT_EQ(draws[6].at, (Point2<int>{158, 208})) << "the icon offset scaled";
    auto canvas = filled_image(400, 400, 0xFF000000u);
    Fw::Graphics graphics(canvas.get());
    panel().on_draw(&graphics);
    EXPECT_NE(canvas->GetBits()[230 * 400 + 180], 0xFF000000u) << "the ring of circle 0 is drawn";
    EXPECT_EQ(canvas->GetBits()[220 * 400 + 300], 0xFF000000u) << "nothing beyond it";
}

TEST_F(CirclesTest, ACloseDuringTheOpeningPlaysBackFromWhereItIs) {
    open_basket();
    basket->open();
    panel().on_update(0.25f);
    basket->close();
    panel().on_update(0);
    EXPECT_EQ(panel().state(), CirclesState::closing);
    EXPECT_FLOAT_EQ(panel().position_controller()->progress(), 0.25f);
    panel().on_update(0.125f);
    EXPECT_FLOAT_EQ(panel().position_controller()->progress(), 0.125f);
    basket->open();
    EXPECT_EQ(panel().state(), CirclesState::opening) << "an open during the closing plays forward";
    EXPECT_EQ(panel().items().size(), 3u);
    panel().on_update(0.125f);
    EXPECT_FLOAT_EQ(panel().position_controller()->progress(), 0.25f);
}

TEST_F(CirclesTest, HoverColoursACircleAndAClickOnOneRunsItsHint) {
    open_basket(R"(<items><b><on_hint actions="set_global_mark"><set_global_mark name="hint_b"/></on_hint></b>
                   <a><on_hint actions="set_global_mark"><set_global_mark name="hint_a"/></on_hint></a></items>)");
    open_fully();
    kolta::fw::Input input;
    input.set_cursor_position({210, 220});
    const kolta::fw::PositionEvent move(input, 0, 0);
    EXPECT_TRUE(panel().catch_event(move));
    EXPECT_TRUE(panel().process_event(move));
    EXPECT_EQ(panel().hovered_item(), "a");
    EXPECT_EQ(panel().draw_list()[3].image, panel().circle_image().get()) << "the hovered circle in colour";
    input.set_cursor_position({187, 277});
    const kolta::fw::SelectPressEvent press(input);
    EXPECT_TRUE(panel().process_event(press));
    EXPECT_EQ(seen("set_global_mark", "hint_b"), 1u);
    custom("take_object", {{"name", "a"}, {"instantly", "true"}});
    input.set_cursor_position({210, 220});
    EXPECT_TRUE(panel().process_event(press));
    EXPECT_EQ(seen("set_global_mark", "hint_a"), 0u) << "a taken item has no hint";
    input.set_cursor_position({5, 5});
    EXPECT_FALSE(panel().process_event(move));
    EXPECT_EQ(panel().hovered_item(), "");
    EXPECT_FALSE(panel().process_event(press)) << "a press on no circle is left to others";
    basket->close();
    panel().on_update(0.1f);
    EXPECT_FALSE(panel().catch_event(move)) << "no input while closing";
}

TEST_F(CirclesTest, ASaveDuringAFlightTakesTheItemAtOnceWhenLoaded) {
    open_basket();
    items["a"]->on_click({0, 0});
    ASSERT_EQ(basket->in_flight_count(), 1u);
    auto loaded = read_reference<CirclesSceneObject>(saved_reference(basket));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->in_flight_count(), 1u);
    scene->remove_object(basket.get());
    scene->add_object(loaded);
    EXPECT_EQ(loaded->in_flight_count(), 0u);
    EXPECT_TRUE(loaded->taken_item("a"));
    EXPECT_EQ(loaded->removals_count(), 1u);
}

// The body of a new basket, saved alone.
std::string body_of(const CirclesSceneObject& object) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    object.save(out);
    return buffer.str();
}

bool loads(const std::string& bytes, CirclesSceneObject& into) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    into.load(in);
    return in.ok();
}

TEST_F(CirclesTest, SavedBlocksOfOtherVersionsAndDamagedCountsLoadOrFailCleanly) {
    CirclesSceneObject made("basket");
    const std::string body = body_of(made);
    {
        CirclesSceneObject read;
        EXPECT_TRUE(loads(body, read));
        EXPECT_TRUE(read.is_enabled());
    }
    {
        std::string older = body.substr(0, body.size() - 1);
        older[0] = 0;
        older[older.size() - 1] = 1;
        CirclesSceneObject read;
        EXPECT_TRUE(loads(older, read)) << "version 0 has no completed byte";
        EXPECT_TRUE(read.all_taken());
        EXPECT_FALSE(read.is_complete());
    }
    {
        std::string newer = body;
        newer[0] = 2;
        CirclesSceneObject read;
        EXPECT_FALSE(loads(newer, read));
    }
    for (size_t from_end : {15u, 11u, 7u}) {
        std::string damaged = body;
        const uint32_t huge = 0x7FFFFFF0u;
        std::memcpy(&damaged[damaged.size() - from_end], &huge, 4);
        CirclesSceneObject read;
        EXPECT_FALSE(loads(damaged, read)) << "a count beyond the bytes left, " << from_end;
    }
}

TEST_F(CirclesTest, FlightsThatOutliveThePanelOrTheObjectLandNowhere) {
    open_basket();
    items["a"]->on_click({0, 0});
    scene->remove_object(basket.get());
    EXPECT_FALSE(basket->control());
    land_flights();
    EXPECT_EQ(basket->in_flight_count(), 1u) << "nothing heard of the landing";
    scene->add_object(basket);
    EXPECT_TRUE(basket->taken_item("a")) << "taken at once when it comes back";

    items["b"]->on_click({0, 0});
    scene->remove_object(basket.get());
    basket.reset();
    land_flights();
}

TEST_F(CirclesTest, WithoutAPanelAFlyingTakeIsRefused) {
    open_basket();
    CirclesSceneObject loose("loose");
    loose.take_into_circles(items["a"], false);
    EXPECT_EQ(loose.in_flight_count(), 0u);
    EXPECT_TRUE(items["a"]->visible_flag());
    EXPECT_FALSE(loose.fly_into_circles(items["a"], filled_image(4, 4, 0xFFFFFFFFu), {0, 0}));
    EXPECT_TRUE(basket->fly_into_circles(items["a"], filled_image(4, 4, 0xFFFFFFFFu), {0, 0}));
    EXPECT_FALSE(basket->fly_into_circles(items["a"], filled_image(4, 4, 0xFFFFFFFFu), {0, 0})) << "flying already";
    EXPECT_FALSE(basket->fly_into_circles(items["a"] = picture_object("x", 1), nullptr, {0, 0})) << "not listed";
}

TEST_F(CirclesTest, AnObjectItsOwnCompletionTakesOutOfTheSceneLivesUntilItsUpdateReturns) {
    open_basket(R"(<on_complete actions="set_global_mark"><set_global_mark name="drop_basket"/></on_complete>)");
    CirclesSceneObject* raw = basket.get();
    kolta::fw_game::logic::ActionSubscriptions drop(session.action_dispatcher());
    drop.subscribe(custom_action_action(), [&](const kolta::fw_game::logic::BaseAction& action) {
        const auto& block = static_cast<const CustomAction&>(action).block;
        if (block.name == "set_global_mark" && block.parameters.count("name") && block.parameters.at("name") == "drop_basket")
            scene->remove_object(raw);
    });
    custom("take_object", {{"name", "a; b; c"}, {"instantly", "true"}});
    std::weak_ptr<CirclesSceneObject> watch = basket;
    basket.reset();
    raw->update(0.1f);
    EXPECT_TRUE(watch.expired()) << "gone once its update returned";
    for (const auto& object : scene->objects()) EXPECT_NE(object.get(), static_cast<void*>(raw));
}

}  // namespace

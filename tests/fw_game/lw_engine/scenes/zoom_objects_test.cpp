#include "fw_game/lw_engine/scenes/zoom_objects.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "properties/fw_property_holder.h"

using namespace lw_engine_fakes;

namespace {

using kolta::fw_game::NamedProperties;
using kolta::fw_game::logic::BaseAction;

// The hall with three zoomable objects: "vase" shows the vase picture over a veil, "ball"
// shows the ball and allows hints, "lid" has no content type.
class ZoomObjectsTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("<vase object_type=\"material\" content_type=\"static_image\" image=\"vase\" fader=\"true\""
                    " position=\"100; 50\"/>"
                    "<ball object_type=\"material\" content_type=\"static_image\" image=\"ball\" allow_hint=\"true\"/>"
                    "<lid object_type=\"material\"/>");
        auto with_factory = std::make_shared<kolta::fw_game::logic::BaseGame>();
        factory = std::make_shared<ZoomedContentFactory>();
        with_factory->add_object(factory);
        open_scene(with_factory);
        subscriptions = std::make_unique<kolta::fw_game::logic::ActionSubscriptions>(session.action_dispatcher());
        subscriptions->subscribe(kolta::fw_game::logic::attach_control_action(), [this](const BaseAction& action) {
            const auto& attach = static_cast<const kolta::fw_game::logic::AttachControlAction&>(action);
            attached.push_back(attach.control);
            seen.push_back("attach_control " + std::to_string(attach.layer) + "," + std::to_string(attach.order));
        });
        subscriptions->subscribe(kolta::fw_game::logic::set_cursor_action(), [this](const BaseAction& action) {
            seen.push_back("set_cursor " + static_cast<const kolta::fw_game::logic::SetCursorAction&>(action).cursor);
        });
    }
    void TearDown() override {
        subscriptions.reset();
        SceneObjectsTest::TearDown();
    }
    void run(const std::string& kind, const std::string& object = "") {
        NamedProperties block(kind);
        if (!object.empty()) block.parameters["object"] = object;
        session.action_dispatcher().dispatch(CustomAction(block));
    }
    static std::string key(const std::string& object) { return "root/scenes/engine_hall/objects/" + object; }
    ZoomObjectsManager& zooms() { return scene->zoom_objects(); }

    std::shared_ptr<ZoomedContentFactory> factory;
    std::unique_ptr<kolta::fw_game::logic::ActionSubscriptions> subscriptions;
    std::vector<kolta::fw::Control*> attached;
    std::vector<std::string> seen;
};

TEST_F(ZoomObjectsTest, ZoomObjectOpensAFramedCloseUpOverAVeil) {
    run("zoom_object", "vase");
    ASSERT_EQ(zooms().open_count(), 1u);
    const auto view = zooms().view(key("vase"));
    ASSERT_TRUE(view && view->tooltip && view->fader && view->close_button);
    EXPECT_EQ(seen, (std::vector<std::string>{"attach_control 0,0", "set_cursor normal", "attach_control 0,0"}));
    ASSERT_EQ(attached.size(), 2u);
    EXPECT_EQ(attached[0], view->fader.get()) << "the veil first";
    EXPECT_EQ(attached[1], view->tooltip.get());
    EXPECT_EQ(view->fader->get_dimensions(), (kolta::math::Dimensions2<int>{application_width(), application_height()}));

    auto* picture = dynamic_cast<kolta::fw::StaticImage*>(view->tooltip->get_content().get());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->get_image_size(), (std::pair<int, int>{64, 96})) << "the vase picture, sized to it";
    EXPECT_EQ(view->tooltip->get_position(), (kolta::math::Point2<int>{100, 50})) << "placed by the object's key";
    const auto size = view->tooltip->get_dimensions();
    kolta::fw::FwPropertyHolder settings(key("vase"), "engine_hall");
    EXPECT_EQ(settings.dimensions_value("dimensions", {0, 0}), size) << "the panel's size is written back";
    EXPECT_EQ(view->close_button->get_position(), (kolta::math::Point2<int>{size.width, 0}));
    EXPECT_EQ(view->close_button->get_parent(), view->tooltip.get());
    EXPECT_FALSE(view->allow_hint);
    EXPECT_FALSE(zooms().hints_allowed());
}

TEST_F(ZoomObjectsTest, UnknownOrMissingContentOpensNothing) {
    run("zoom_object", "lid");
    run("zoom_object", "nothing_there");
    EXPECT_EQ(zooms().open_count(), 0u);
    EXPECT_TRUE(seen.empty()) << "nothing is dispatched";
    EXPECT_TRUE(zooms().hints_allowed()) << "with no view open";
    EXPECT_FALSE(factory->create("", key("vase")));
    EXPECT_FALSE(factory->create("print_password", key("vase")));
}

TEST_F(ZoomObjectsTest, ZoomingTwiceKeepsOneViewTheSecond) {
    run("zoom_object", "vase");
    const auto first = zooms().view(key("vase"));
    run("zoom_object", "vase");
    EXPECT_EQ(zooms().open_count(), 1u);
    EXPECT_NE(zooms().view(key("vase")), first);
}

TEST_F(ZoomObjectsTest, TheVeilSwallowsInputAndClosesOnAPressAtTheNextUpdate) {
    run("zoom_object", "vase");
    auto fader = zooms().view(key("vase"))->fader;
    kolta::fw::Input input;
    kolta::fw::SelectReleaseEvent release(input);
    EXPECT_TRUE(fader->process_event(release));
    EXPECT_EQ(release.processed_by(), fader.get()) << "taken from the controls behind";
    scene->update(0.02f);
    EXPECT_EQ(zooms().open_count(), 1u) << "other events do not close it";

    kolta::fw::SelectPressEvent taken(input);
    kolta::fw::Control other;
    taken.set_processed_by(&other);
    EXPECT_FALSE(fader->process_event(taken)) << "an event another control took passes";
    EXPECT_TRUE(zooms().close_queue().empty());

    kolta::fw::SelectPressEvent press(input);
    fader->process_event(press);
    EXPECT_EQ(zooms().open_count(), 1u) << "closed through the queue";
    scene->update(0.02f);
    EXPECT_EQ(zooms().open_count(), 0u);
    EXPECT_EQ(fader->get_parent(), nullptr);
}

TEST_F(ZoomObjectsTest, TheCloseButtonQueuesItsView) {
    run("zoom_object", "ball");
    const auto view = zooms().view(key("ball"));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->fader) << "no veil unless asked";
    EXPECT_TRUE(view->allow_hint);
    EXPECT_TRUE(zooms().hints_allowed());
    view->close_button->on_click();
    EXPECT_EQ(zooms().close_queue(), (std::list<std::string>{key("ball")}));
    zooms().close("not_open");
    scene->update(0.02f);
    EXPECT_EQ(zooms().open_count(), 0u);
    EXPECT_TRUE(zooms().close_queue().empty());
}

TEST_F(ZoomObjectsTest, HideAllClosesEveryViewAndDeactivationDropsThem) {
    run("zoom_object", "vase");
    run("zoom_object", "ball");
    EXPECT_FALSE(zooms().hints_allowed()) << "one view forbids hints";
    run("hide_all_zoomed");
    EXPECT_EQ(zooms().close_queue(), (std::list<std::string>{key("ball"), key("vase")})) << "in ascending order";
    scene->update(0.02f);
    EXPECT_EQ(zooms().open_count(), 0u);

    run("zoom_object", "ball");
    zooms().close(key("ball"));
    scene->deactivate();
    EXPECT_EQ(zooms().open_count(), 0u);
    EXPECT_TRUE(zooms().close_queue().empty());
}

TEST_F(ZoomObjectsTest, AllowHintStaysBoundWhileTheViewIsOpen) {
    run("zoom_object", "ball");
    kolta::fw::FwPropertyHolder settings(key("ball"), "engine_hall");
    settings.properties()->property("allow_hint")->set_value("false");
    EXPECT_FALSE(zooms().view(key("ball"))->allow_hint);
    EXPECT_FALSE(zooms().hints_allowed());
}

TEST_F(ZoomObjectsTest, ACloseUpThatForbidsHintsRefusesAndClearsHints) {
    auto hint = std::make_shared<HintGameObject>();
    game->add_object(hint);
    std::vector<std::string> messages;
    kolta::fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(custom_action_action(), [&](const BaseAction& action) {
        const auto& block = static_cast<const CustomAction&>(action).block;
        std::string name;
        block.get_string("name", name);
        if (block.name == "set_hint") messages.push_back(name);
    });
    auto vase = picture_object<TakeableSceneObject>("vase", 5);
    scene->add_object(vase);
    run("zoom_object", "vase");
    hint->want_hint(vase);
    EXPECT_EQ(messages, (std::vector<std::string>{"root/hints/@item_in_other_scene"}));
    EXPECT_FLOAT_EQ(hint->energy(), 1.0f) << "nothing is charged";
}

TEST(FaderControlTest, DrawsBlackAtAlpha150AndKeepsTheColour) {
    FaderControl fader;
    fader.set_dimensions({8, 4});
    auto canvas = filled_image(8, 4, 0xFFFFFFFFu);
    Fw::Graphics graphics(canvas.get());
    graphics.SetColor(Fw::Color(1, 2, 3));
    fader.on_draw(&graphics);
    EXPECT_EQ(graphics.GetColor().mBlue, 3);
    const uint32_t pixel = canvas->GetBits()[2 * 8 + 3];
    // White under black at 150 / 255.
    EXPECT_NEAR(int(pixel & 0xFF), 255 - 150, 1);
}

TEST(FaderControlTest, WithoutAFunctionAPressIsOnlySwallowed) {
    FaderControl fader;
    kolta::fw::Input input;
    kolta::fw::SelectPressEvent press(input);
    EXPECT_TRUE(fader.process_event(press));
    int calls = 0;
    fader.set_on_click([&] { ++calls; });
    kolta::fw::SelectPressEvent second(input);
    fader.process_event(second);
    EXPECT_EQ(calls, 1);
}

}  // namespace

#include "fw_game/lw_engine/actions/necessary_objects_by_contour_control.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/fakes.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;
namespace logic = kolta::fw_game::logic;

namespace {

TEST(ContourCellFit, ACellSizedImageIsDrawnUnscaledOthersAreFittedAndCentred) {
    struct Case {
        int width, height;
        int fitted_width, fitted_height;
        kolta::math::Point2<int> offset;
    };
    for (const Case& c : {Case{50, 50, 50, 50, {0, 0}}, Case{100, 50, 50, 25, {0, 12}}, Case{25, 50, 25, 50, {12, 0}}}) {
        int width = c.width;
        int height = c.height;
        kolta::math::Point2<int> offset{-1, -1};
        NecessaryObjectsByContourControl::fit_in_cell({50, 50}, width, height, offset);
        EXPECT_EQ(width, c.fitted_width) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.fitted_height) << c.width << "x" << c.height;
        EXPECT_EQ(offset, c.offset) << c.width << "x" << c.height;
    }
}

class ContourPanelTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_file("common.xml",
                   "<root><gui><necessary_objects_by_contour position=\"100; 600\" dimensions=\"300; 60\" "
                   "cell_dim=\"50; 50\"><cells><cell_1 position=\"5; 5\"/><cell_2 position=\"60; 5\"/></cells>"
                   "</necessary_objects_by_contour></gui></root>");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_level("");
        open_scene();
        for (const char* name : {"cup", "key"}) {
            auto item = picture_object<ItemByContourSceneObject>(name, 3, {0, 0}, filled_image(100, 50, 0xFF203040u));
            scene->add_object(item);
            items[name] = item;
        }
        task = std::make_shared<NecessaryObjectsByContourSceneObject>();
        scene->add_object(task);
        wanted.subscribe(logic::ActionType("want_hint"), [this](const logic::BaseAction& action) {
            hints.push_back(std::static_pointer_cast<ItemByContourSceneObject>(
                                static_cast<const ObjectAction&>(action).object)->name());
        });
    }
    void TearDown() override {
        wanted.clear();
        task.reset();
        SceneObjectsTest::TearDown();
    }
    void show(const std::string& names) {
        NamedProperties record("push_item_in_task");
        record.parameters["name"] = names;
        session.action_dispatcher().dispatch(CustomAction(record));
        scene->update(0.1f);
        scene->update(0.1f);
    }
    NecessaryObjectsByContourControl& panel() { return *task->control(); }
    bool press(int x, int y) {
        input.set_cursor_position({x, y});
        return panel().process_event(kolta::fw::SelectPressEvent(input));
    }
    void draw() {
        auto canvas = filled_image(300, 60, 0);
        Fw::Graphics graphics(canvas.get());
        panel().on_draw(&graphics);
    }

    std::map<std::string, std::shared_ptr<ItemByContourSceneObject>> items;
    std::shared_ptr<NecessaryObjectsByContourSceneObject> task;
    logic::ActionSubscriptions wanted{session.action_dispatcher()};
    std::vector<std::string> hints;
    kolta::fw::Input input;
};

TEST_F(ContourPanelTest, ShownItemsGetWhiteSilhouettesOfTheCellsSize) {
    items["key"]->set_contour_image_id("no_such_picture");
    show("cup; key");
    ASSERT_EQ(panel().contours().size(), 2u);
    EXPECT_EQ(panel().pending_count(), 0u);
    for (const auto& entry : panel().contours()) {
        ASSERT_TRUE(entry->image) << "a missing ready-made picture falls back to the silhouette";
        EXPECT_EQ(entry->image->GetWidth(), 50);
        EXPECT_EQ(entry->image->GetHeight(), 50);
    }
}

TEST_F(ContourPanelTest, TheOriginalPictureIsShownInColour) {
    items["cup"]->set_use_orig_image(true);
    show("cup");
    ASSERT_EQ(panel().contours().size(), 1u);
    ASSERT_TRUE(panel().contours()[0]->image);
    EXPECT_EQ(panel().contours()[0]->image->GetWidth(), 100);
}

TEST_F(ContourPanelTest, WhileResourcesLoadTheOldCellsStay) {
    show("cup");
    resources->prepare_load("engine_hall");
    show("key");
    EXPECT_EQ(panel().contours().size(), 1u);
    EXPECT_TRUE(panel().is_dirty());
}

TEST_F(ContourPanelTest, AClickOnACellAsksForAHintUnlessItsItemIsGone) {
    show("cup; key");
    draw();
    EXPECT_TRUE(press(100 + 60 + 10, 600 + 10));
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], task->visible_item(1)->name());
    EXPECT_FALSE(press(100 + 200, 600 + 10)) << "inside the panel, outside every cell";
    EXPECT_FALSE(press(10, 10)) << "outside the panel";
}

TEST_F(ContourPanelTest, ACellWhoseItemWasTakenIsConsumedWithoutAHint) {
    show("cup");
    draw();
    const auto panel_held = task->control();
    ASSERT_EQ(panel_held->contours().size(), 1u);
    ASSERT_TRUE(panel_held->contours()[0]->image);
    NamedProperties take("take_object");
    take.parameters = {{"name", "cup"}, {"instantly", "true"}};
    session.action_dispatcher().dispatch(CustomAction(take));
    items.erase("cup");
    scene->update(0.1f);
    input.set_cursor_position({110, 610});
    EXPECT_TRUE(panel_held->process_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_TRUE(hints.empty());
}

TEST_F(ContourPanelTest, APanelOutlivingItsTaskAnswersNothing) {
    show("cup");
    draw();
    const auto panel_held = task->control();
    scene->remove_object(task.get());
    task.reset();
    input.set_cursor_position({110, 610});
    EXPECT_FALSE(panel_held->process_event(kolta::fw::SelectPressEvent(input)));
    panel_held->update(0.1f);
    auto canvas = filled_image(300, 60, 0);
    Fw::Graphics graphics(canvas.get());
    panel_held->on_draw(&graphics);
    EXPECT_TRUE(hints.empty());
}

}  // namespace

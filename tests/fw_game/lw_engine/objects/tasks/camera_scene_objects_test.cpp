#include "fw_game/lw_engine/objects/tasks/camera_scene_objects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/engine_actions.h"

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;

namespace {

const kolta::fw_game::logic::ActionType mode_click("find_camera_mode_click_material_object");

class CameraTest : public SceneObjectsTest {
protected:
    void open(const std::string& camera_keys) {
        write_level("<ball " + camera_keys + "/>");
        open_scene();
        recorder = std::make_unique<ActionRecorder>(session.action_dispatcher());
        customs = std::make_unique<ActionsByType>(session.action_dispatcher(),
                                                  std::initializer_list<kolta::fw_game::logic::ActionType>{custom_action_action()});
        other = add<MaterialSceneObject>("lid", 5);
        camera = add<CameraSceneObject>("ball", 10);
        scene->update(0.1f);
    }
    void click(const std::shared_ptr<kolta::fw_game::logic::BaseSceneObject>& object) {
        session.action_dispatcher().dispatch(ObjectAction(mode_click, object));
    }
    size_t count(const std::string& entry) const {
        return size_t(std::count(customs->seen.begin(), customs->seen.end(), entry));
    }
    // Loaded action records carry their common fields too.
    size_t count_starting(const std::string& start) const {
        return size_t(std::count_if(customs->seen.begin(), customs->seen.end(),
                                    [&](const std::string& entry) { return entry.rfind(start, 0) == 0; }));
    }

    std::unique_ptr<ActionRecorder> recorder;
    std::unique_ptr<ActionsByType> customs;
    std::shared_ptr<MaterialSceneObject> other;
    std::shared_ptr<CameraSceneObject> camera;
};

const char* const hint = "custom_action:hint_object infinite=true name=ball";

TEST_F(CameraTest, NoMissClicksToHintHintsOnTheFirstMissAndLaterMissesRunTheirActions) {
    open(R"(miss_clicks_to_hint="0"><miss_click_actions actions="set_mark"><set_mark name="missed"/></miss_click_actions></ball><x )");
    click(other);
    EXPECT_EQ(count(hint), 1u);
    EXPECT_EQ(count_starting("custom_action:set_mark"), 0u) << "the hinting miss runs no miss actions";
    click(other);
    EXPECT_EQ(count(hint), 1u);
    EXPECT_EQ(camera->miss_clicks(), 1u);
}

TEST_F(CameraTest, DefaultThreeMissesThenTheHintThenMissesAgain) {
    open("");
    for (int i = 0; i < 3; ++i) click(other);
    EXPECT_EQ(count(hint), 0u);
    EXPECT_EQ(camera->miss_clicks(), 3u);
    click(other);
    EXPECT_EQ(count(hint), 1u);
    click(other);
    EXPECT_EQ(camera->miss_clicks(), 4u);
}

TEST_F(CameraTest, TheHintTimerCountsDownToTheHint) {
    open(R"(time_to_hint="1")");
    scene->update(0.5f);
    EXPECT_EQ(count(hint), 0u);
    scene->update(0.6f);
    EXPECT_EQ(count(hint), 1u);
    scene->update(5);
    EXPECT_EQ(count(hint), 1u);
}

TEST_F(CameraTest, ClickingTheCameraFirstRunsTheTakeActionsOnceAndPutsTheSceneBack) {
    open(R"(><take_actions actions="set_mark"><set_mark name="found"/></take_actions></ball><x )");
    ASSERT_TRUE(camera->started());
    EXPECT_FALSE(scene->objects().end() !=
                 std::find(scene->objects().begin(), scene->objects().end(), scene->input_handler()))
        << "the scene's input handler is out while the mode runs";
    click(camera);
    EXPECT_TRUE(camera->camera_taken());
    scene->update(0.1f);
    scene->update(0.1f);
    EXPECT_EQ(count_starting("custom_action:set_mark"), 1u);
    EXPECT_EQ(camera->miss_clicks(), 0u);
    EXPECT_EQ(camera->scene(), nullptr) << "the camera left its scene";
    EXPECT_NE(std::find(scene->objects().begin(), scene->objects().end(), scene->input_handler()), scene->objects().end());
    for (const auto& object : scene->objects()) EXPECT_FALSE(dynamic_cast<CameraInputHandler*>(object.get()));
    EXPECT_EQ(std::count(recorder->log.begin(), recorder->log.end(), "show_control_layer(1,0)"), 1);
    EXPECT_EQ(std::count(recorder->log.begin(), recorder->log.end(), "show_control_layer(1,1)"), 0)
        << "the panel stays hidden unless the take actions show it";
}

TEST_F(CameraTest, TheModesInputHandlerReportsTheTopVisibleObjectAndNothingElse) {
    open("");
    CameraInputHandler* handler = nullptr;
    for (const auto& object : scene->objects())
        if (auto* found = dynamic_cast<CameraInputHandler*>(object.get())) handler = found;
    ASSERT_TRUE(handler);
    std::vector<std::string> hits;
    session.action_dispatcher().subscribe(mode_click, [&](const kolta::fw_game::logic::BaseAction& action) {
        hits.push_back(static_cast<const LWSceneObject*>(static_cast<const ObjectAction&>(action).object.get())->name());
    });
    other->set_renderable(std::make_shared<SceneObjectRenderable>(filled_image(20, 20, 0xFF000000u)));
    camera->set_renderable(std::make_shared<SceneObjectRenderable>(filled_image(10, 10, 0xFF000000u)));
    handler->move_cursor(5, 5, false);
    handler->on_select_press(false);
    handler->on_select_press(true);
    handler->move_cursor(15, 15, false);
    handler->on_select_press(false);
    handler->move_cursor(500, 500, false);
    handler->on_select_press(false);
    EXPECT_EQ(hits, (std::vector<std::string>{"ball", "lid"}));
}

TEST(CameraSavedForm, FlagsSurviveAndANewerVersionFailsTheLoad) {
    register_engine_classes();
    auto camera = std::make_shared<CameraSceneObject>("cam");
    auto read = read_reference<CameraSceneObject>(saved_reference(camera));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->started());
    EXPECT_EQ(read->name(), "cam");

    std::stringbuf buffer(std::string("\x01\x00\x00\x00", 4), std::ios::in);
    kolta::io::IStream in(&buffer);
    CameraSceneObject newer;
    newer.load(in);
    EXPECT_FALSE(in.ok());
}

TEST(CutPoints, StampsEveryStepFromTheStartAndOnceForNoLength) {
    const auto xs = [](const std::vector<Point>& points) {
        std::vector<int> out;
        for (const auto& p : points) out.push_back(p.x);
        return out;
    };
    EXPECT_EQ(xs(cut_points({0, 0}, {10, 0}, 3)), (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(xs(cut_points({0, 0}, {3, 0}, 0)), (std::vector<int>{0, 1, 2, 3})) << "a step of 0 counts as 1";
    EXPECT_EQ(cut_points({4, 5}, {4, 5}, 2).size(), 1u);
    const auto diagonal = cut_points({0, 0}, {-6, 8}, 5);
    ASSERT_EQ(diagonal.size(), 3u);
    EXPECT_EQ(diagonal[1].x, -3);
    EXPECT_EQ(diagonal[1].y, 4);
}

TEST(Stamp, ErasesByTheStampsOpacityAndNeverAddsAlpha) {
    auto grass = filled_image(4, 4, 0xC0112233u);
    auto eraser = filled_image(2, 2, 0x80000000u);
    eraser->GetBits()[0] = 0x00000000u;
    stamp(*grass, *eraser, {1, 1});
    const uint32_t* bits = grass->GetBits();
    EXPECT_EQ(bits[0], 0xC0112233u) << "a clear stamp pixel leaves the grass";
    EXPECT_EQ(bits[1], 0x7F112233u);
    EXPECT_EQ(bits[5], 0x7F112233u);
    EXPECT_EQ(bits[10], 0xC0112233u);
    stamp(*grass, *eraser, {100, 100});
    EXPECT_EQ(bits[5], 0x7F112233u) << "outside the picture nothing happens";
}

class GrassCutterTest : public SceneObjectsTest {
protected:
    void open(const std::string& keys) {
        write_level("<back><grasscutter " + keys + "/></back>");
        open_scene();
        cutter = add<GrassCutterSceneObject>("back");
        scene->update(0.1f);
    }
    std::shared_ptr<GrassCutterSceneObject> cutter;
};

TEST_F(GrassCutterTest, AClickWhileMovingIsIgnoredAndATargetStraightBelowHeadsPi) {
    open(R"(start_pos="20; 20")");
    ASSERT_EQ(cutter->path().size(), 1u);
    cutter->on_click({20, 70});
    ASSERT_TRUE(cutter->moving());
    EXPECT_FLOAT_EQ(cutter->heading(), 3.1415927f);
    cutter->on_click({90, 90});
    EXPECT_EQ(cutter->path().size(), 2u) << "not added to the path";
    scene->update(0.1f);
    EXPECT_LT(cutter->move()->current_angle, 0.0f) << "from 0 to pi the cutter turns through negative angles";
}

TEST_F(GrassCutterTest, ACutterFacingItsTargetJumpsThereAndMowsUpToIt) {
    open(R"(start_angle="3.1415927" dodge_image="ball" dodge_step="0" speed="100")");
    ASSERT_TRUE(cutter->cut_image());
    EXPECT_EQ(cutter->dodge_step(), 1u) << "a step of 0 would never end";
    const auto alpha = [&](int x, int y) { return cutter->cut_image()->GetBits()[y * 256 + x] >> 24; };
    ASSERT_EQ(alpha(100, 130), 255u);
    cutter->on_click({0, 30});
    scene->update(0.5f);
    EXPECT_FALSE(cutter->moving()) << "30 pixels at 100 per second take less than half a second";
    EXPECT_EQ(alpha(0, 30), 0u) << "the target itself is mown";
    EXPECT_EQ(alpha(0, 0), 0u);
    EXPECT_EQ(alpha(100, 130), 255u);
    ASSERT_TRUE(cutter->cutter_renderable());
    EXPECT_EQ(cutter->cutter_renderable()->position(), (Point{0, 30}));
}

TEST(GrassCutterSavedForm, PathAndHeadingSurviveAndDamagedCountsFail) {
    register_engine_classes();
    auto cutter = std::make_shared<GrassCutterSceneObject>("mower");
    cutter->on_click({3, 4});
    auto read = read_reference<GrassCutterSceneObject>(saved_reference(cutter));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->path(), (std::vector<Point>{{0, 0}, {3, 4}}));
    EXPECT_FLOAT_EQ(read->heading(), cutter->heading());
    EXPECT_FALSE(read->moving()) << "a move is not saved";

    std::stringbuf out_buffer;
    {
        kolta::io::OStream out(&out_buffer);
        GrassCutterSceneObject plain("mower");
        plain.save(out);
    }
    std::string bytes = out_buffer.str();
    // The point count sits before the last nine bytes (no points, the angle and a byte).
    bytes.replace(bytes.size() - 9, 4, std::string("\xFF\xFF\xFF\x0F", 4));
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    GrassCutterSceneObject damaged;
    damaged.load(in);
    EXPECT_FALSE(in.ok());
    EXPECT_TRUE(damaged.path().empty());
}

}  // namespace

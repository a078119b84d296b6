#include "fw_game/lw_engine/game_objects/scene_exits_shine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/objects/renderables/alpha_fader_image_renderable.h"
#include "properties/fw_property_holder.h"

namespace {

using namespace lw_engine_fakes;
using kolta::math::Point2;

// The hall with three touching exits: two with the sample's shine pictures (124 x 300 and
// 100 x 300) and one without a picture.
class SceneExitsShineTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("",
                    "<exit_rects rects=\"to_garden; to_hall; bare\">"
                    "<to_garden position=\"500; 0\" dimensions=\"100; 100\" exit_to_scene=\"engine_garden\"/>"
                    "<to_hall position=\"600; 0\" dimensions=\"100; 100\" exit_to_scene=\"engine_garden\"/>"
                    "<bare position=\"700; 0\" dimensions=\"100; 100\" exit_to_scene=\"engine_garden\"/>"
                    "</exit_rects>");
        // The hall's shine sits 10; 5 right of and below the exit's corner, centred on it
        // horizontally and standing on it.
        kolta::fw::FwPropertyHolder hall("root/common/exit_rects/to_hall/shine/mode_3_4",
                                         kolta::fw::common_property_manager_id);
        hall.point_value("offset", {10, 5});
        hall.value("h_align", "center");
        hall.value("v_align", "bottom");
        open_scene();
        // The game's resources walk their fonts first.
        const auto data = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
        std::filesystem::copy(data / "fonts", "data/fonts", std::filesystem::copy_options::recursive);
        session.game_resources =
            std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        shine = std::make_shared<SceneExitsShineGameObject>();
        game->add_object(shine);
        handler = std::dynamic_pointer_cast<BrevinorSceneInputHandler>(scene->input_handler());
        ASSERT_TRUE(handler);
    }
    void TearDown() override {
        handler.reset();
        shine.reset();
        SceneObjectsTest::TearDown();
    }
    void hover(int x, int y) {
        handler->move_cursor(x, y, false);
        game->update(0.0f);
    }
    std::shared_ptr<AlphaFaderImageRenderable> shown() const {
        return std::dynamic_pointer_cast<AlphaFaderImageRenderable>(shine->shine());
    }

    std::shared_ptr<SceneExitsShineGameObject> shine;
    std::shared_ptr<BrevinorSceneInputHandler> handler;
};

TEST_F(SceneExitsShineTest, ExitToExitReplacesTheShineAtOnce) {
    hover(550, 50);
    ASSERT_TRUE(shown());
    const auto first = shown();
    EXPECT_EQ(shine->current_exit(), "to_garden");
    EXPECT_EQ(first->position(), (Point2<int>{500, 0}));
    EXPECT_EQ(first->alpha(), 0.0f) << "the shine fades in from nothing";
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced.back(), first);
    EXPECT_EQ(layers.back(), 0);
    shine->shine()->update(0.25f);
    EXPECT_EQ(first->alpha(), 1.0f);

    hover(650, 50);
    EXPECT_TRUE(first->is_finished()) << "the old picture ends without a fade";
    ASSERT_TRUE(shown());
    EXPECT_EQ(shine->current_exit(), "to_hall");
    // 600 + 10 - 100 / 2, 0 + 5 - 300.
    EXPECT_EQ(shown()->position(), (Point2<int>{560, -295}));
    EXPECT_EQ(announced.size(), 2u);

    hover(10, 500);
    EXPECT_FALSE(shine->shine());
    EXPECT_EQ(shine->current_exit(), "");
}

TEST_F(SceneExitsShineTest, AnExitWithoutPictureShowsNothingAndDetachForgetsTheExit) {
    hover(750, 50);
    EXPECT_EQ(shine->current_exit(), "bare");
    EXPECT_FALSE(shine->shine());
    hover(760, 60);
    EXPECT_TRUE(announced.empty());

    hover(550, 50);
    const auto shown_before = shown();
    ASSERT_TRUE(shown_before);
    session.action_dispatcher().dispatch(SceneAction(detach_scene_action(), scene));
    EXPECT_TRUE(shown_before->is_finished());
    EXPECT_FALSE(shine->shine());
    EXPECT_EQ(shine->current_exit(), "");
    game->update(0.0f);
    EXPECT_FALSE(shine->shine()) << "without a scene's input handler nothing shines";
    session.action_dispatcher().dispatch(SceneAction(attach_scene_action(), scene));
    hover(550, 50);
    EXPECT_TRUE(shown()) << "the same exit in the next scene shines again";
}

TEST(SceneExitsShineAlignTest, OnlyTheExactWordsMoveThePicture) {
    struct Case {
        const char* h;
        const char* v;
        Point2<int> expected;
    };
    const Case cases[] = {
        {"left", "top", {100, 200}},     {"right", "bottom", {61, 170}}, {"center", "center", {81, 185}},
        {"Right", "Bottom", {100, 200}}, {"", "middle", {100, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneExitsShineGameObject::aligned_point({100, 200}, 39, 30, c.h, c.v), c.expected)
            << c.h << " / " << c.v;
}

TEST(SceneExitsShineSaveTest, OnlyTheVersionIsSaved) {
    register_engine_classes();
    auto object = std::make_shared<SceneExitsShineGameObject>();
    const std::string bytes = saved_reference(object);
    EXPECT_TRUE(read_reference<SceneExitsShineGameObject>(bytes));
}

}  // namespace

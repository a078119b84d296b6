// The town's quest holders: the small and the large holder find their placement and
// animation at their own paths; a holder fading in or out cannot be hovered or clicked
// and shows no tooltip; the rectangle is half-open; a holder without its animation takes
// presses and moves but never acts on them; a figure without height draws and hits
// nothing; a click over the figure reports the holder's name; the holder shows only
// while the town is on top; the depth is the bottom edge.
#include "verdane/screens/between_days/quest_holder_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace {

using kolta::verdane::QuestHolderControl;

constexpr const char* kSmallFigure = "data/game/towns/quests/small_talkers/location_1/Baker.a3d";
constexpr const char* kLargeFigure = "data/game/towns/quests/quest_a3d_talker/Baker.a3d";

std::shared_ptr<kolta::fw::a3d::Animation> figure(float width, float height) {
    std::shared_ptr<kolta::fw::a3d::Animation> animation =
        kolta::verdane::make_sample_plant_animation(width, height, "baker.png");
    animation->set_texture("baker.png", a3d_test::solid_image(4, 4, 0xFFFFFFFFu));
    return animation;
}

// The resource manager asks for its files by their lower-case names.
std::string resource_key(std::string path) {
    for (char& c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path;
}

class QuestHolderTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        Fw::InitTriangleFillers();
        use_layout(R"(<root><locations><location_1>
                        <quest_holders><Baker position="100; 200" dimensions="20; 40"/><Miller position="300; 200" dimensions="20; 40"/></quest_holders>
                        <large_quest_holders><Baker position="500; 100" dimensions="60; 120" height="120"/></large_quest_holders>
                      </location_1></locations></root>)",
                   "<root/>", R"(<root><characters Baker="The baker"/></root>)");
        resources.animations[resource_key(kSmallFigure)] = figure(20, 40);
        resources.animations[resource_key(kLargeFigure)] = figure(60, 120);
        town = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/town_screen", "town_screen");
        system().push(town);
        frame();
    }
    std::shared_ptr<QuestHolderControl> holder(const std::string& name, bool large = false) {
        auto made = std::make_shared<QuestHolderControl>(
            town.get(), "location_1", name, [this](const std::string& who) { clicks.push_back(who); }, large,
            fake_host().manager);
        town->control().add_child(*made);
        return made;
    }
    int cursor() { return kolta::verdane::farm_cursors(&system())->kind(); }

    std::shared_ptr<kolta::verdane::VDBasicScreen> town;
    std::vector<std::string> clicks;
};

TEST_F(QuestHolderTest, SmallAndLargeHoldersUseTheirOwnPlacementAndAnimation) {
    auto small = holder("Baker");
    auto large = holder("Baker", true);
    EXPECT_EQ(small->layout_path(), "root/locations/location_1/quest_holders/Baker");
    EXPECT_EQ(small->animation_path(), kSmallFigure);
    EXPECT_EQ(small->get_position(), kolta::math::Point2<int>(100, 200));
    EXPECT_EQ(large->layout_path(), "root/locations/location_1/large_quest_holders/Baker");
    EXPECT_EQ(large->animation_path(), kLargeFigure);
    EXPECT_EQ(large->get_position(), kolta::math::Point2<int>(500, 100));
    ASSERT_TRUE(small->has_animation());
    ASSERT_TRUE(large->has_animation());
    EXPECT_NEAR(small->visual_object().bounds_height(), 40, 1);
    EXPECT_EQ(small->visual_object().target_height(), small->visual_object().bounds_height())
        << "the height defaults to the figure's";
    EXPECT_EQ(large->visual_object().target_height(), 120);
    EXPECT_EQ(small->visual_object().depth_key(), 240);
}

TEST_F(QuestHolderTest, AClickOverTheFigureReportsTheNameAndTheCursorTalks) {
    auto baker = holder("Baker");
    // A click comes once the figure could be seen.
    frames(3);
    ASSERT_TRUE(baker->is_fully_shown());
    press(110, 220);
    release(110, 220);
    frame();
    EXPECT_EQ(cursor(), kolta::verdane::kCursorTalk);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Baker"}));
    EXPECT_TRUE(baker->get_tooltip()) << "a fully shown holder has its tooltip";
}

TEST_F(QuestHolderTest, TheRightAndBottomEdgesAreOutside) {
    auto baker = holder("Baker");
    frame();
    const std::pair<kolta::math::Point2<int>, bool> cases[] = {
        {{110, 220}, true}, {{120, 220}, false}, {{110, 240}, false}, {{99, 220}, false}, {{110, 199}, false},
    };
    for (const auto& [point, inside] : cases) EXPECT_EQ(baker->inside(point), inside) << point.x << ", " << point.y;
}

TEST_F(QuestHolderTest, AFadingHolderCannotBeHoveredOrClickedAndHasNoTooltip) {
    auto baker = holder("Baker");
    baker->set_show_progress(0.5f);
    frame();
    EXPECT_FALSE(baker->inside({110, 220}));
    EXPECT_FALSE(baker->get_tooltip());
    click(110, 220);
    frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(baker->hovered());
    // Fading in at one per second, it is whole again after half a second.
    baker->visual_object().update(0.5f);
    frame();
    EXPECT_TRUE(baker->is_fully_shown());
    EXPECT_TRUE(baker->get_tooltip());
    baker->disappear();
    EXPECT_FALSE(baker->get_tooltip());
    baker->visual_object().update(0.25f);
    EXPECT_NEAR(baker->show_progress(), 0.75f, 1e-5f);
    baker->appear();
    baker->visual_object().update(1.0f);
    EXPECT_FLOAT_EQ(baker->show_progress(), 1.0f) << "clamped";
}

TEST_F(QuestHolderTest, WithoutItsAnimationAHolderTakesEventsButNeverActs) {
    auto miller = holder("Miller");
    frame();
    ASSERT_FALSE(miller->has_animation());
    EXPECT_EQ(miller->visual_object().target_height(), 0);
    EXPECT_TRUE(miller->inside({310, 220}));
    click(310, 220);
    frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_NE(cursor(), kolta::verdane::kCursorTalk);
    Fw::MemoryImage canvas;
    canvas.Create(64, 64);
    Fw::Graphics g(&canvas);
    miller->visual_object().draw(g);
}

TEST_F(QuestHolderTest, AFigureWithoutHeightDrawsAndHitsNothing) {
    resources.animations[resource_key(kSmallFigure)] = std::make_shared<kolta::fw::a3d::Animation>();
    auto baker = holder("Baker");
    frame();
    ASSERT_TRUE(baker->has_animation());
    EXPECT_EQ(baker->visual_object().bounds_height(), 0);
    EXPECT_FALSE(baker->visual_object().placeable());
    EXPECT_FALSE(baker->inside({110, 220}));
    Fw::MemoryImage canvas;
    canvas.Create(1024, 768);
    const std::vector<std::uint32_t> before(canvas.GetBits(), canvas.GetBits() + 1024 * 768);
    {
        Fw::Graphics g(&canvas);
        baker->visual_object().draw(g);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), canvas.GetBits()));
    click(110, 220);
    frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(QuestHolderTest, TheFigureIsDrawnFadedByItsProgress) {
    auto baker = holder("Baker");
    frame();
    Fw::MemoryImage canvas;
    canvas.Create(1024, 768);
    {
        Fw::Graphics g(&canvas);
        baker->visual_object().draw(g);
    }
    EXPECT_NE(pixel(canvas, 110, 220) >> 24, 0u) << "drawn in its rectangle";
    EXPECT_EQ(baker->visual_object().render()->get_color().mAlpha, 255) << "the render's colour is put back";
}

TEST_F(QuestHolderTest, ShownOnlyWhileTheTownIsOnTop) {
    auto baker = holder("Baker");
    frame();
    EXPECT_TRUE(baker->is_visible());
    auto dialog = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/quest_screen", "quest_screen");
    system().push_over(dialog);
    frames(3);
    EXPECT_FALSE(baker->is_visible());
    EXPECT_FALSE(baker->is_on_top_screen());
    const float before = baker->show_progress();
    baker->set_show_progress(0.5f);
    baker->visual_object().update(0.1f);
    EXPECT_FLOAT_EQ(baker->show_progress(), 0.5f) << "a hidden holder does not fade";
    baker->set_show_progress(before);
    system().pop();
    frames(3);
    EXPECT_TRUE(baker->is_visible());
}

}  // namespace

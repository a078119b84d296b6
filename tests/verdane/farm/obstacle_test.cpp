#include "verdane/farm/obstacle.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/io/stream.h"
#include "verdane/farm/farm_data_fixture.h"

namespace {

using namespace farm_fakes;

std::string saved(const Obstacle& obstacle) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    obstacle.save(out);
    return buffer.str();
}

class ObstacleTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases("<root/>", R"(<root><locations><loc><farm><obstacles><rph>
            <well position="300; 200" dimensions="40; 30"/></rph></obstacles></farm></loc></locations></root>)");
    }
};

TEST_F(ObstacleTest, AnUnnamedObstacleRoundTripsByteForByte) {
    const Obstacle fence(PointI{12, -3}, SizeI{80, 20});
    const std::string bytes = saved(fence);
    EXPECT_EQ(bytes, u32(0) + u32(12) + u32(0xFFFFFFFD) + u32(80) + u32(20) + u32(0) + u32(0));
    std::stringbuf buffer(bytes);
    kolta::io::IStream in(&buffer);
    Obstacle loaded;
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_TRUE(loaded == fence);
    EXPECT_EQ(saved(loaded), bytes);
    EXPECT_FALSE(loaded.holder());
}

TEST_F(ObstacleTest, ANamedObstacleTakesItsConfiguredRectangleOrTheDefaults) {
    const Obstacle well(PointI{1, 1}, SizeI{2, 2}, "well", "loc");
    EXPECT_EQ(well.position(), (PointI{300, 200}));
    EXPECT_EQ(well.size(), (SizeI{40, 30}));
    // Missing: 0; 0 and 50; 50, and the entry is made with them.
    const Obstacle tree("tree", "loc");
    EXPECT_EQ(tree.position(), (PointI{0, 0}));
    EXPECT_EQ(tree.size(), (SizeI{50, 50}));
    ASSERT_TRUE(tree.holder());
    EXPECT_EQ(tree.holder()->dimensions(), (SizeI{50, 50}));
    // Missing with a rectangle given: the entry is made from it.
    const Obstacle cart(PointI{9, 8}, SizeI{7, 6}, "cart", "loc");
    EXPECT_EQ(cart.position(), (PointI{9, 8}));
    EXPECT_EQ(cart.holder()->dimensions(), (SizeI{7, 6}));
    // Half a name and location: no holder, the rectangle as given.
    const Obstacle half(PointI{9, 9}, SizeI{9, 9}, "tree", "");
    EXPECT_FALSE(half.holder());
    EXPECT_EQ(half.position(), (PointI{9, 9}));
}

TEST_F(ObstacleTest, MovingFollowsTheEditorAndLoadingTakesTheConfiguredRectangle) {
    Obstacle well("well", "loc");
    well.set_position({310, 210});
    EXPECT_EQ(well.holder()->position(), (PointI{310, 210}));
    std::string bytes = saved(well);
    // The saved rectangle says otherwise; the configuration wins.
    Obstacle moved(PointI{5, 5}, SizeI{6, 6});
    std::string other = saved(moved);
    bytes.replace(4, 16, other.substr(4, 16));
    std::stringbuf buffer(bytes);
    kolta::io::IStream in(&buffer);
    Obstacle loaded;
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded.name(), "well");
    EXPECT_EQ(loaded.position(), (PointI{310, 210}));
}

TEST_F(ObstacleTest, TheEditorOffersItOnlyOnTheShownFarmWhileAScreenIsUp) {
    Obstacle well("well", "loc");
    auto* holder = well.holder();
    ObstacleRectanglePropertyHolder::set_current_location("other");
    ObstacleRectanglePropertyHolder::set_game_screen_active(true);
    EXPECT_FALSE(holder->is_visible());
    ObstacleRectanglePropertyHolder::set_current_location("loc");
    EXPECT_TRUE(holder->is_visible());
    ObstacleRectanglePropertyHolder::set_game_screen_active(false);
    EXPECT_FALSE(holder->is_visible());
    ObstacleRectanglePropertyHolder::set_shop_screen_active(true);
    EXPECT_TRUE(holder->is_visible());
    ObstacleRectanglePropertyHolder::set_shop_screen_active(false);
    ObstacleRectanglePropertyHolder::set_current_location("");
}

}  // namespace

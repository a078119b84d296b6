#include "kolta/fw/gui/spots/basic_spot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LoggingSpot : public kolta::fw::BasicSpot {
public:
    std::string log;

protected:
    void on_draw(Fw::Graphics*) override { log += "draw;"; }
    void on_position_changed() override { log += "moved;"; }
    void on_dimensions_changed() override { log += "resized;"; }
};

TEST(BasicSpot, MovesResizeAndHooksFollowTheirRules) {
    LoggingSpot spot;
    spot.set_rect(10, 20, 40, 60);
    EXPECT_EQ(spot.log, "moved;resized;");
    spot.log.clear();

    // The same position still reports a move; the same size reports nothing.
    spot.set_position(10, 20);
    spot.set_dimensions(30, 40);
    EXPECT_EQ(spot.log, "moved;");
    spot.log.clear();

    spot.set_position(0, 5);
    EXPECT_EQ(spot.get_rect().right, 30);
    EXPECT_EQ(spot.get_rect().bottom, 45);
    spot.set_dimensions(7, 8);
    EXPECT_EQ(spot.get_dimensions(), std::make_pair(7, 8));
    EXPECT_EQ(spot.log, "moved;resized;");
    spot.log.clear();

    // A shift keeping the size moves only; the same rectangle calls nothing.
    spot.set_rect(1, 5, 8, 13);
    spot.set_rect(1, 5, 8, 13);
    EXPECT_EQ(spot.log, "moved;");
}

TEST(BasicSpot, AHiddenSpotDrawsNothing) {
    LoggingSpot spot;
    EXPECT_TRUE(spot.is_visible());
    spot.draw(nullptr);
    spot.hide();
    spot.draw(nullptr);
    EXPECT_FALSE(spot.is_visible());
    EXPECT_EQ(spot.log, "draw;");
    EXPECT_FALSE(spot.update(0.1f));
}

}  // namespace

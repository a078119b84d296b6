#include "fw_game/lw_engine/controls/star_sky_renderables.h"

#include <gtest/gtest.h>

#include "framework/image_files/image_lib.h"
#include "framework/images/graphics.h"
#include "fw_game/lw_engine/fakes.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"

using namespace lw_engine_fakes;

namespace {

class Star : public StarSkyStar {
public:
    explicit Star(kolta::math::Point2<int> at) : at(at) {}
    kolta::math::Point2<int> star_position() const override { return at; }
    kolta::math::Dimensions2<int> star_dimensions() const override { return {10, 10}; }
    kolta::math::Point2<int> at;
};

// A 2 x 2 white line picture in the hall; a star at "root/star" showing the ball.
class StarSkyTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        ImageLib::Image line(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) line.Row(y)[x] = 0xFFFFFFFFu;
        ASSERT_TRUE(ImageLib::SavePng("data/objects/engine_hall/line.png", line));
        write_file("engine_hall.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><star image_id=\"ball\""
                                      " position=\"5; 6\"/><scenes><engine_hall><objects/></engine_hall></scenes></root>");
        registry.register_property_manager("engine_hall", "engine_hall.xml");
        open_scene();
    }
    std::shared_ptr<StarSkyStarConnectionRenderable> line(kolta::math::Point2<int> a, kolta::math::Point2<int> b,
                                                          float appear) {
        first = std::make_shared<Star>(a);
        second = std::make_shared<Star>(b);
        auto made = std::make_shared<StarSkyStarConnectionRenderable>(resources, "line", first, second, appear);
        made->update(0);
        return made;
    }
    // The lit pixels of a row.
    static int lit(Fw::MemoryImage& canvas, int y) {
        int count = 0;
        for (int x = 0; x < canvas.GetWidth(); ++x) count += (canvas.GetBits()[y * canvas.GetWidth() + x] != 0);
        return count;
    }

    std::shared_ptr<Star> first, second;
};

TEST_F(StarSkyTest, TheStarFollowsItsProperties) {
    auto holder = std::make_shared<kolta::fw::FwPropertyHolder>("root/star", "engine_hall");
    StarSkyStarImageRenderable star(holder, resources, 2);
    EXPECT_EQ(star.position(), (kolta::math::Point2<int>{5, 6}));
    star.update(0);
    ASSERT_TRUE(star.image());
    EXPECT_EQ(star.image_size(), (kolta::math::Point2<int>{32, 32}));
    holder->properties()->property("image_id")->set_value("vase");
    EXPECT_FALSE(star.image()) << "a new id drops the picture";
    star.update(0);
    EXPECT_EQ(star.image_size(), (kolta::math::Point2<int>{64, 96}));
    holder->properties()->property("position")->set_value("7; 8");
    EXPECT_EQ(star.position(), (kolta::math::Point2<int>{7, 8}));
}

TEST_F(StarSkyTest, ALineGrowsOverItsAppearTime) {
    const auto growing = line({0, 10}, {100, 10}, 1.0f);
    ASSERT_TRUE(growing->has_line_image());
    auto canvas = filled_image(120, 30, 0);
    Fw::Graphics graphics(canvas.get());
    growing->render(graphics);
    EXPECT_EQ(lit(*canvas, 15), 0) << "no length yet";
    growing->update(0.5f);
    growing->render(graphics);
    EXPECT_EQ(lit(*canvas, 15), 51) << "stamps at 4 .. 53, each 2 wide";

    const auto full = line({0, 10}, {100, 10}, 0.0f);
    auto whole = filled_image(120, 30, 0);
    Fw::Graphics on_whole(whole.get());
    full->render(on_whole);
    EXPECT_EQ(lit(*whole, 15), 101) << "an appear time of 0 draws the whole line";
    second.reset();
    auto after = filled_image(120, 30, 0);
    Fw::Graphics on_after(after.get());
    full->render(on_after);
    EXPECT_EQ(lit(*after, 15), 0) << "a star gone stops the line";
}

TEST_F(StarSkyTest, StarsAtOneCentreDrawNothing) {
    const auto point = line({40, 10}, {40, 10}, 0.0f);
    auto canvas = filled_image(120, 30, 0);
    Fw::Graphics graphics(canvas.get());
    point->render(graphics);
    for (int y = 0; y < 30; ++y) EXPECT_EQ(lit(*canvas, y), 0) << y;
}

TEST_F(StarSkyTest, ColourChangesRunToTheirTarget) {
    const auto joined = line({0, 10}, {100, 10}, 0.0f);
    const Fw::Color white(255, 255, 255, 255), red(255, 0, 0, 255);
    joined->change_color(white, 1.0f);
    EXPECT_FALSE(joined->is_changing_color()) << "the colour it has starts nothing";
    joined->change_color(red, 1.0f);
    EXPECT_TRUE(joined->is_changing_color());
    joined->change_color(white, 0.25f);
    joined->update(0.5f);
    EXPECT_EQ(joined->current_stamp_color(), Fw::Color(255, 128, 128, 255)) << "half way to red, not restarted";
    joined->update(0.5f);
    EXPECT_FALSE(joined->is_changing_color());
    EXPECT_EQ(joined->color(), red);
    joined->set_color(white);
    EXPECT_EQ(joined->color(), white);
}

}  // namespace

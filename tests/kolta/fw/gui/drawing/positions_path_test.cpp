#include "kolta/fw/gui/drawing/positions_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "framework/images/memory_image.h"
#include "kolta/io/stream.h"

namespace {

using kolta::fw::PositionsPath;
using kolta::fw::PositionsPathMover;
using Point = kolta::math::Point2<int>;

PositionsPath path_of(std::initializer_list<Point> points) {
    PositionsPath path;
    for (const Point& p : points) path.add(p);
    return path;
}

std::vector<Point> points_of(const PositionsPath& path) {
    std::vector<Point> out;
    for (unsigned i = 0; i < path.size(); ++i) out.push_back(path.position(i));
    return out;
}

TEST(PositionsPathMoverTest, MovesAtConstantSpeedAndStopsAtTheEnd) {
    const PositionsPath path = path_of({{0, 0}, {100, 0}});
    PositionsPathMover mover(path);
    mover.set_speed(500);
    mover.start(false);
    mover.update(0.1f);
    EXPECT_NEAR(mover.position().x, 50.0f, 1e-3f);
    EXPECT_NEAR(mover.progress(), 0.5f, 1e-5f);
    EXPECT_FALSE(mover.finished());
    mover.update(0.15f);
    EXPECT_FLOAT_EQ(mover.position().x, 100.0f);
    EXPECT_TRUE(mover.finished());
    EXPECT_FLOAT_EQ(mover.progress(), 1.0f);

    mover.start(true);
    EXPECT_FLOAT_EQ(mover.position().x, 100.0f);
    mover.update(1.0f);
    EXPECT_FLOAT_EQ(mover.position().x, 0.0f);
    EXPECT_TRUE(mover.finished() && mover.reversed());
}

TEST(PositionsPathMoverTest, PassesSeveralSegmentsInOneUpdate) {
    const PositionsPath path = path_of({{0, 0}, {10, 0}, {10, 10}});
    PositionsPathMover mover(path);
    mover.set_speed(15);
    mover.start(false);
    mover.update(1.0f);
    EXPECT_NEAR(mover.position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(mover.position().y, 5.0f, 1e-4f);
    EXPECT_FALSE(mover.finished());
}

TEST(PositionsPathMoverTest, ALoopGoesBackToTheFirstPositionAndNeverFinishes) {
    const PositionsPath path = path_of({{0, 0}, {10, 0}});
    PositionsPathMover mover(path);
    mover.set_loop(true);
    mover.set_speed(10);
    mover.start(false);
    EXPECT_EQ(mover.next_index(), 1);
    mover.update(1.5f);
    EXPECT_NEAR(mover.position().x, 5.0f, 1e-4f);
    for (int i = 0; i < 50; ++i) mover.update(0.7f);
    EXPECT_FALSE(mover.finished());
}

TEST(PositionsPathMoverTest, StandsStillWithoutSpeedAndEndsOnASteadyLoop) {
    const PositionsPath path = path_of({{3, 4}, {10, 0}});
    PositionsPathMover mover(path);
    mover.set_speed(0);
    mover.start(false);
    mover.update(5.0f);
    EXPECT_FLOAT_EQ(mover.position().x, 3.0f);
    EXPECT_FALSE(mover.finished());

    // Every segment of length 0 on a loop: the update must still return.
    const PositionsPath still = path_of({{1, 1}, {1, 1}});
    PositionsPathMover looping(still);
    looping.set_loop(true);
    looping.start(false);
    looping.update(1.0f);
    EXPECT_FLOAT_EQ(looping.position().x, 1.0f);
}

TEST(PositionsPathMoverTest, StartingOnAnEmptyPathThrows) {
    const PositionsPath path;
    PositionsPathMover mover(path);
    EXPECT_THROW(mover.start(false), std::runtime_error);
}

TEST(PositionsPathTest, AnIndexPastTheEndThrowsItsMessage) {
    PositionsPath path = path_of({{1, 2}});
    try {
        path.position(1);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to take non-existent positions-path's position");
    }
}

TEST(PositionsPathTest, EditsAndTransforms) {
    PositionsPath path = path_of({{10, 0}});
    path.add(path.position(0));
    path.push_front({1, 1});
    const Point more[] = {{6, 6}, {7, 7}};
    path.append(more, 2);
    EXPECT_EQ(points_of(path), (std::vector<Point>{{1, 1}, {10, 0}, {10, 0}, {6, 6}, {7, 7}}));

    PositionsPath turned = path_of({{10, 0}});
    turned.rotate(float(std::numbers::pi / 2), {0, 0});
    EXPECT_EQ(turned.position(0), (Point{0, 10}));
    PositionsPath scaled = path_of({{6, 6}});
    scaled.scale(2, 2, {5, 5});
    EXPECT_EQ(scaled.position(0), (Point{7, 7}));
    scaled.translate({-7, 3});
    EXPECT_EQ(scaled.position(0), (Point{0, 10}));
    EXPECT_TRUE(scaled.inside(0, 0, 0, 10));
    EXPECT_FALSE(scaled.inside(1, 0, 10, 10));
    EXPECT_TRUE(PositionsPath().inside(0, 0, 0, 0));
}

TEST(PositionsPathTest, ReadsAPictureInPixelValueOrder) {
    Fw::MemoryImage picture(nullptr);
    picture.Create(64, 4);
    std::uint32_t* bits = picture.GetBits();
    bits[0 * 64 + 5] = 0xFF000003u;
    bits[1 * 64 + 0] = 0xFF000001u;
    bits[3 * 64 + 63] = 0xFF000002u;
    picture.OnBitsChanged();
    PositionsPath path(&picture);
    EXPECT_EQ(points_of(path), (std::vector<Point>{{0, 1}, {63, 3}, {5, 0}}));
    EXPECT_EQ(path.width(), 64);
    path.mirror_x();
    EXPECT_EQ(path.position(0).x, 63);
    path.mirror_y();
    EXPECT_EQ(path.position(0).y, 2);
}

TEST(PositionsPathTest, StreamsRoundTripAndAShortStreamLeavesThePath) {
    PositionsPath path = path_of({{1, -2}, {3, 4}});
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        path.save(out);
    }
    const std::string bytes = buffer.str();
    ASSERT_EQ(bytes.size(), 16u + 16u);

    std::stringbuf in_buffer(bytes);
    kolta::io::IStream in(&in_buffer);
    PositionsPath loaded;
    loaded.load(in);
    EXPECT_EQ(points_of(loaded), points_of(path));

    // A count of a billion with two positions behind it.
    std::string damaged = bytes;
    damaged[12] = '\0';
    damaged[13] = '\xCA';
    damaged[14] = '\x9A';
    damaged[15] = '\x3B';
    std::stringbuf short_buffer(damaged);
    kolta::io::IStream short_in(&short_buffer);
    PositionsPath kept = path_of({{9, 9}});
    kept.load(short_in);
    EXPECT_FALSE(short_in.good());
    EXPECT_EQ(points_of(kept), (std::vector<Point>{{9, 9}}));
}

}  // namespace

#include "fw_game/lw_engine/objects/renderables/take_renderables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/paths.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/particle_system.h"

namespace {

using namespace kolta::fw_game::lw_engine;
using PointF = kolta::math::Point2<float>;

struct Corners {
    PointF p[4];
};

Corners corners_of(const kolta::fw_game::ImageRenderable& picture) {
    Corners c;
    picture.corners(c.p[0], c.p[1], c.p[2], c.p[3]);
    return c;
}

TEST(TakeObjectRenderable, PulsesThreeTimesThenWhirlsIntoTheTargetAndReportsTheTakeOnce) {
    TakeObjectRenderable flight(lw_engine_fakes::filled_image(100, 100, 0xFF00FF00u), {0, 0}, {300, 200}, {50, 20}, 3);
    int taken = 0;
    int taken_in = 0;
    flight.set_on_taken([&] { ++taken; });
    for (int update = 1; update <= 12 && !flight.is_finished(); ++update) {
        flight.update(0.15f);
        if (taken && !taken_in) taken_in = update;
        const Corners c = corners_of(*flight.picture());
        if (update == 1) {
            EXPECT_NEAR(c.p[0].x, -7.0711f, 0.001f);
            EXPECT_NEAR(c.p[0].y, -7.0711f, 0.001f);
            EXPECT_NEAR(c.p[2].x, 107.0711f, 0.001f);
        }
        if (update == 2) {
            EXPECT_NEAR(c.p[0].x, 0.0f, 0.001f);
            EXPECT_NEAR(c.p[0].y, 0.0f, 0.001f);
        }
    }
    EXPECT_TRUE(flight.is_finished());
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(taken_in, 10);
    const Corners end = corners_of(*flight.picture());
    EXPECT_NEAR(end.p[0].x, 315.0f, 0.001f);
    EXPECT_NEAR(end.p[0].y, 200.0f, 0.001f);
    EXPECT_NEAR(end.p[2].x, 335.0f, 0.001f);
    EXPECT_NEAR(end.p[2].y, 220.0f, 0.001f);
    flight.finish();
    EXPECT_EQ(taken, 1);
}

TEST(TakeObjectRenderable, AFlightDroppedUnfinishedNeverReportsTheTake) {
    int taken = 0;
    {
        TakeObjectRenderable flight(lw_engine_fakes::filled_image(10, 10, 0xFF00FF00u), {0, 0}, {30, 20}, {5, 2}, 0);
        flight.set_on_taken([&] { ++taken; });
        flight.update(0.15f);
    }
    EXPECT_EQ(taken, 0);
}

TEST(WhirlMoveImageRenderableController, SpinsAndShrinksIntoTheTargetFittedAndCentred) {
    auto picture = std::make_shared<kolta::fw_game::ImageRenderable>(lw_engine_fakes::filled_image(100, 100, 0xFFu), 0);
    WhirlMoveImageRenderableController whirl(picture, {300, 200}, {50, 20}, 1, 1.0f);
    int finished = 0;
    whirl.set_on_finish([&] { ++finished; });
    whirl.update(0.5f);
    Corners c = corners_of(*picture);
    EXPECT_NEAR(c.p[0].x, 217.5f, 0.001f);
    EXPECT_NEAR(c.p[0].y, 160.0f, 0.001f);
    EXPECT_FALSE(whirl.is_finished());
    whirl.update(0.6f);
    c = corners_of(*picture);
    EXPECT_NEAR(c.p[0].x, 315.0f, 0.001f);
    EXPECT_NEAR(c.p[0].y, 200.0f, 0.001f);
    EXPECT_NEAR(c.p[2].x, 335.0f, 0.001f);
    EXPECT_NEAR(c.p[2].y, 220.0f, 0.001f);
    EXPECT_TRUE(whirl.is_finished());
    EXPECT_EQ(finished, 1);
}

TEST(WhirlMoveImageRenderableController, ZeroSizesAndLengthsAndLostPicturesEndSafely) {
    // A picture of no size keeps its corners' scale; a move of no length arrives at once.
    auto empty = std::make_shared<kolta::fw_game::ImageRenderable>(lw_engine_fakes::filled_image(0, 0, 0), 0);
    empty->set_position(kolta::math::Point2<int>{10, 10});
    WhirlMoveImageRenderableController instant(empty, {40, 50}, {20, 20}, 1, 0.0f);
    instant.update(0.0f);
    EXPECT_TRUE(instant.is_finished());
    const Corners c = corners_of(*empty);
    for (const PointF& p : c.p) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_NEAR(p.x, 50.0f, 0.001f);
        EXPECT_NEAR(p.y, 60.0f, 0.001f);
    }
    TakeObjectRenderable flight(lw_engine_fakes::filled_image(0, 0, 0), {5, 5}, {30, 20}, {5, 2}, 0);
    flight.update(0.15f);
    const Corners pulse = corners_of(*flight.picture());
    EXPECT_NEAR(pulse.p[0].x, 5.0f, 0.001f);

    // A picture that goes away ends the move, which still reports its end.
    auto picture = std::make_shared<kolta::fw_game::ImageRenderable>(lw_engine_fakes::filled_image(4, 4, 0xFFu), 0);
    WhirlMoveImageRenderableController lost(picture, {0, 0}, {2, 2}, 1, 1.0f);
    int finished = 0;
    lost.set_on_finish([&] { ++finished; });
    picture.reset();
    lost.update(0.1f);
    EXPECT_TRUE(lost.is_finished());
    EXPECT_EQ(finished, 1);
}

}  // namespace

namespace {

std::shared_ptr<kolta::fw::a3d::Animation> timed_animation(float seconds) {
    return a3d_test::timed_animation("@ghost_object", seconds);
}

TEST(BurnOutTakeItemByNameRenderable, TheFogGridGrowsWithTheItemsArea) {
    struct Case {
        int side;
        int step;
        int jitter;
    };
    const Case cases[] = {{300, 40, 27}, {100, 10, 7}, {200, 18, 12}, {150, 10, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(BurnOutTakeItemByNameRenderable::fog_step(c.side, c.side), c.step) << c.side;
        EXPECT_EQ(BurnOutTakeItemByNameRenderable::fog_jitter(c.step), c.jitter) << c.side;
    }
}

TEST(BurnOutTakeItemByNameRenderable, ReportsTheTakeAfterItsDelayOrAtItsEnd) {
    const auto burn = timed_animation(1.0f);
    const auto fog = timed_animation(0.2f);
    auto source = [&](const std::string& name) -> std::shared_ptr<kolta::fw::a3d::Animation> {
        if (name == "game/item_by_name_dissapear") return burn;
        if (name == "game/item_by_name_overed_fog") return fog;
        return nullptr;
    };
    auto picture = lw_engine_fakes::filled_image(40, 20, 0xFF00FF00u);
    // A mask with one clear grid point: (5, 5) is clear, the others are not.
    auto mask = lw_engine_fakes::filled_image(20, 20, 0xFF000000u);
    mask->GetBits()[5 * 20 + 5] = 0;
    for (const float delay : {0.5f, -1.0f}) {
        BurnOutTakeItemByNameRenderable effect(source, picture, {10, 10}, mask, {0, 0}, delay);
        EXPECT_EQ(effect.fog_count(), 3u);
        ASSERT_TRUE(effect.ghost());
        // 40 x 20 stretched by 6.4 into the ghost: 256 x 128.
        EXPECT_NE(effect.ghost()->GetBits()[127 * 256 + 255], 0u);
        EXPECT_EQ(effect.ghost()->GetBits()[129 * 256 + 10], 0u);
        int taken = 0;
        float taken_at = -1;
        float now = 0;
        effect.set_on_taken([&] {
            ++taken;
            taken_at = now;
        });
        for (int i = 0; i < 100 && !effect.is_finished(); ++i) {
            now += 0.125f;
            effect.update(0.125f);
        }
        EXPECT_TRUE(effect.is_finished());
        EXPECT_EQ(taken, 1) << delay;
        if (delay > 0) {
            EXPECT_EQ(taken_at, 0.5f);
        } else {
            EXPECT_GE(taken_at, 1.0f);
        }
    }
}

TEST(BurnOutTakeItemByNameRenderable, WithoutItsAnimationItEndsAtOnceAndAZeroSizeDrawsNoGhost) {
    BurnOutTakeItemByNameRenderable missing({}, lw_engine_fakes::filled_image(4, 4, 0xFFu), {0, 0}, nullptr, {0, 0}, 0.5f);
    int taken = 0;
    missing.set_on_taken([&] { ++taken; });
    missing.update(0.01f);
    EXPECT_TRUE(missing.is_finished());
    EXPECT_EQ(taken, 1);

    const auto burn = timed_animation(0.5f);
    BurnOutTakeItemByNameRenderable empty([&](const std::string& name) { return name == "game/item_by_name_dissapear" ? burn : nullptr; },
                                          lw_engine_fakes::filled_image(0, 0, 0), {0, 0}, nullptr, {0, 0}, 0.1f);
    ASSERT_TRUE(empty.ghost());
    for (int i = 0; i < 256 * 256; ++i) ASSERT_EQ(empty.ghost()->GetBits()[i], 0u);
    EXPECT_EQ(empty.burn()->get_scale(), 0.0f);
}

// The star picture and a trail description that emits without end, 100 stars a second
// living 0.3 s, below a scratch data folder.
class StarTrail : public fw_game_fakes::MediaScratchFolderTest {
protected:
    void SetUp() override {
        MediaScratchFolderTest::SetUp();
        kolta::fw::hgeParticleSystem::Info info;
        info.emission = 100;
        info.lifetime = -1;
        info.particle_life_min = info.particle_life_max = 0.3f;
        info.size_start = info.size_end = 1;
        info.color_start = info.color_end = {1, 1, 1, 1};
        const auto record = kolta::fw::psi_record(info);
        write_file(data_folder() + "/psi/" + TakeItemParticlesRenderable::description_file,
                   std::string(record.begin(), record.end()));
    }
    void write_star() {
        std::filesystem::create_directories(data_folder() + "/gui/particles");
        ASSERT_TRUE(ImageLib::SavePng(data_folder() + "/gui/particles/sick_star_2.png", ImageLib::Image(4, 4)));
    }
    std::unique_ptr<kolta::fw_game::GameResources> resources() {
        auto made = std::make_unique<kolta::fw_game::GameResources>(data_folder(), data_folder() + "_en", "fonts",
                                                                     "gui", "sounds");
        made->fill();
        return made;
    }
};

TEST_F(StarTrail, FollowsTheFlightBelowItStopsWithItAndEndsAfterItsLastStar) {
    write_star();
    auto game_resources = resources();
    TakeObjectRenderable flight(lw_engine_fakes::filled_image(20, 20, 0xFF00FF00u), {0, 0}, {300, 200}, {20, 20}, 7);
    TakeItemParticlesRenderable stars(*game_resources, flight.picture(), 0);
    ASSERT_FALSE(stars.is_finished());
    int frames = 0;
    while (!flight.is_finished() && frames < 200) {
        flight.update(0.05f);
        stars.update(0.05f);
        ++frames;
        if (!flight.is_finished()) {
            ASSERT_TRUE(stars.emitting());
            ASSERT_EQ(stars.deep_level(), 6);
        }
    }
    ASSERT_TRUE(flight.is_finished());
    EXPECT_GT(stars.stars(), 0);
    stars.update(0.05f);
    EXPECT_FALSE(stars.emitting());
    EXPECT_FALSE(stars.is_finished());
    // No new stars: the last ones die within their 0.3 s.
    for (int i = 0; i < 10 && !stars.is_finished(); ++i) stars.update(0.05f);
    EXPECT_TRUE(stars.is_finished());
    EXPECT_EQ(stars.stars(), 0);

    // Mode 1 sits just above its picture; other modes keep their own level.
    auto picture = std::make_shared<kolta::fw_game::ImageRenderable>(lw_engine_fakes::filled_image(4, 4, 0), 3);
    TakeItemParticlesRenderable above(*game_resources, picture, 1);
    TakeItemParticlesRenderable own(*game_resources, picture, 5);
    above.update(0.05f);
    own.update(0.05f);
    EXPECT_EQ(above.deep_level(), 4);
    EXPECT_EQ(own.deep_level(), 0);
    // A picture that goes away stops the stars too.
    picture.reset();
    above.update(0.05f);
    EXPECT_FALSE(above.emitting());
}

TEST_F(StarTrail, WithoutTheStarPictureItEndsAtOnce) {
    auto game_resources = resources();
    auto picture = std::make_shared<kolta::fw_game::ImageRenderable>(lw_engine_fakes::filled_image(4, 4, 0), 3);
    TakeItemParticlesRenderable stars(*game_resources, picture, 0);
    EXPECT_TRUE(stars.is_finished());
    stars.update(0.05f);
    EXPECT_EQ(stars.stars(), 0);
}

}  // namespace

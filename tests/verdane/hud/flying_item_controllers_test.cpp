// The flights of dropped and gathered items: timing with the default keys, the arc's apex,
// end points kept on screen, the configured ends, fading and shrinking, the storage aim.
#include "verdane/hud/flying_item_controllers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/items/items.h"

namespace {

using namespace farm_fakes;

constexpr float frame = 1.0f / 64.0f;

// Updates in frames until it finishes; the seconds it took.
float fly(Controller& c, float limit = 30.0f) {
    float t = 0.0f;
    while (!c.is_finished() && t < limit) {
        c.update(frame);
        t += frame;
    }
    return t;
}

class FlyingItemsTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        // Every item the tests name has an animation of one second.
        set_farm_animation_loader([](const std::string&) {
            auto animation = std::make_shared<kolta::fw::a3d::Animation>();
            return animation;
        });
    }
    void TearDown() override {
        set_farm_animation_loader({});
        FarmDataTest::TearDown();
    }
};

TEST_F(FlyingItemsTest, ADefaultDropLandsAfterItsClockRunsOutWithItsApexEightyFivePixelsUp) {
    auto quest = std::make_shared<QuestItem>("key", "loc");
    DropBugItemController drop({100, 500}, {300, 500}, quest);
    EXPECT_EQ(quest->position(), (PointI{100, 500})) << "put at the start";
    const PointF apex = drop.curve().position_at(drop.curve().duration() / 2);
    EXPECT_FLOAT_EQ(apex.x, 200.0f);
    EXPECT_FLOAT_EQ(apex.y, 500.0f - 85.0f);
    int highest = 500;
    float t = 0.0f;
    while (!drop.is_finished() && t < 30.0f) {
        EXPECT_FALSE(quest->landed()) << "not clickable in flight";
        drop.update(frame);
        t += frame;
        highest = std::min(highest, quest->position().y);
    }
    EXPECT_NEAR(t, 0.75f / 0.098f, frame);
    EXPECT_NEAR(t, 7.65f, 0.02f);
    EXPECT_EQ(highest, 415);
    EXPECT_EQ(quest->position(), (PointI{300, 500}));
    EXPECT_TRUE(quest->landed());
}

TEST_F(FlyingItemsTest, EndsPastTheScreenEdgeComeInside) {
    struct Case {
        PointI end;
        PointI item;
        PointI prize;
    };
    // A 1024 x 768 screen: 200 pixels inside for items, 100 for prizes.
    for (const Case& c : {Case{{2000, 300}, {824, 300}, {924, 300}}, Case{{300, 1000}, {300, 568}, {300, 668}},
                          Case{{-5, -1}, {200, 200}, {100, 100}}, Case{{1024, 768}, {1024, 768}, {1024, 768}}}) {
        DropBugItemController item({500, 400}, c.end, nullptr);
        EXPECT_EQ(item.end(), c.item) << c.end.x << "; " << c.end.y;
        DropBugPrizeController prize({500, 400}, c.end, nullptr);
        EXPECT_EQ(prize.end(), c.prize) << c.end.x << "; " << c.end.y;
    }
}

TEST_F(FlyingItemsTest, APrizeWalksToItsEndAtFiveHundredPixelsASecond) {
    auto prize = std::make_shared<DroppedItem>("coins");
    DropBugPrizeController walk({100, 100}, {600, 100}, prize);
    EXPECT_EQ(prize->position(), (PointI{100, 100}));
    walk.update(0.5f);
    EXPECT_EQ(prize->position().x, 350);
    EXPECT_GE(prize->position().y, 100) << "the offset falls";
    walk.update(0.5f);
    walk.update(0.1f);
    EXPECT_TRUE(walk.is_finished());
    EXPECT_EQ(prize->position().x, 600);
}

TEST_F(FlyingItemsTest, AGatheredPrizeFliesToItsConfiguredEndFadingAndShrinking) {
    use_databases(
        "<root><common><gether_dropped_item_effect exp_end_position='10; 20' gold_end_position='30; 40' "
        "end_position='50; 60' min_scale='0.5'/></common></root>");
    struct Case {
        const char* name;
        PointI end;
    };
    for (const Case& c : {Case{"exp_small", {10, 20}}, Case{"gold_big", {30, 40}}, Case{"heart", {50, 60}}}) {
        auto prize = std::make_shared<DroppedItem>(c.name);
        prize->set_position(PointI{500, 500});
        // A prize is drawn with the animation it was given.
        auto render = std::make_shared<kolta::fw::a3d::AnimationRender>();
        render->set_animation(std::make_shared<kolta::fw::a3d::Animation>());
        struct Animated : DroppedItem {
            Animated(const std::string& name, std::shared_ptr<kolta::fw::a3d::AnimationRender> r) : DroppedItem(name) {
                render_ = std::move(r);
            }
        };
        GatherBugItemEffectController gather({500, 500}, std::make_shared<Animated>(c.name, render), nullptr);
        EXPECT_EQ(gather.end(), c.end) << c.name;
        ASSERT_TRUE(gather.render());
        // Clock 0.1 t + 0.049 t^2 reaches 0.75.
        const float t = fly(gather);
        EXPECT_NEAR(t, (-0.1f + std::sqrt(0.01f + 4 * 0.049f * 0.75f)) / (2 * 0.049f), frame) << c.name;
        EXPECT_NEAR(t, 3.02f, 0.02f);
        EXPECT_EQ(gather.render()->get_color().mAlpha, 0) << "min_alpha 0";
        EXPECT_FLOAT_EQ(gather.render()->get_scale(), 0.5f) << "1 - min_scale";
    }
}

TEST_F(FlyingItemsTest, WithoutAnAnimationThereIsNoFlightAndNoStorageRefresh) {
    set_farm_animation_loader([](const std::string&) { return nullptr; });
    FakeGame game;
    Farm farm(&game, "loc");
    game.farm = &farm;
    GatherDroppedBugItemEffectController gather({10, 10}, std::make_shared<DroppedBugItem>("wing", "loc"), &farm);
    EXPECT_FALSE(gather.render());
    gather.update(frame);
    EXPECT_TRUE(gather.is_finished());
}

// Each aims at the centre of the level's rectangle, not its top.
TEST_F(FlyingItemsTest, GatheredItemsAimAtTheFirstStorageLevelWithRoomAndRefreshItOnArrival) {
    FakeGame game;
    Farm farm(&game, "loc");
    game.farm = &farm;
    auto& storage = farm.product_storage();
    EXPECT_EQ(storage.gather_point(), (PointI{0, 0})) << "no level bought: the building's place";
    ProductStorageObj::LevelData first;
    first.position = {100, 50};
    first.dimensions = {40, 20};
    first.max_capacity = 2;
    ProductStorageObj::LevelData second = first;
    second.position = {200, 50};
    second.dimensions = {60, 20};
    storage.set_level_data(1, first);
    storage.set_level_data(2, second);
    storage.set_level(2);
    EXPECT_EQ(storage.gather_point(), (PointI{120, 60}));
    for (int i = 0; i < 2; ++i) farm.inventory_manager().add(std::make_shared<Product>("pear", "loc"));
    EXPECT_EQ(storage.gather_point(), (PointI{230, 60})) << "the first level is full";
    for (int i = 0; i < 2; ++i) farm.inventory_manager().add(std::make_shared<Product>("pear", "loc"));
    EXPECT_EQ(storage.gather_point(), (PointI{230, 60})) << "all full: the last";

    storage.level_data(2)->amount = -1;
    GatherDroppedBugItemEffectController gather({500, 500}, std::make_shared<DroppedBugItem>("wing", "loc"), &farm);
    EXPECT_EQ(gather.end(), (PointI{230, 60}));
    // Its clock runs at accel per second.
    EXPECT_NEAR(fly(gather), 0.75f / 0.098f, frame);
    EXPECT_NE(storage.level_data(2)->amount, -1) << "the storage shows its content again";
    GatherProductEffectController product({500, 500}, std::make_shared<Product>("pear", "loc"), &farm);
    EXPECT_EQ(product.end(), (PointI{230, 60}));
    fly(product, 120.0f);
    EXPECT_TRUE(product.is_finished());
}

TEST(GravityPathWalkerTest, WalksSegmentsAtItsSpeedAndEnds) {
    kolta::fw::GravityPath path;
    path.add({0, 0});
    path.add({100, 0});
    path.add({100, 50});
    path.set_speed(500.0f);
    path.start();
    EXPECT_FLOAT_EQ(path.total_length(), 150.0f);
    path.update(0.1f);
    EXPECT_FLOAT_EQ(path.walker_position().x, 50.0f);
    path.update(0.15f);
    EXPECT_FLOAT_EQ(path.walker_position().x, 100.0f) << "the time left over carries into the next segment";
    EXPECT_NEAR(path.walker_position().y, 25.0f, 1e-3f);
    EXPECT_GT(path.vertical_offset(), 0.0f);
    path.update(0.1f);
    EXPECT_TRUE(path.is_done());
    EXPECT_EQ(path.travelled(), path.total_length());

    kolta::fw::GravityPath still;
    still.add({5, 5});
    still.set_looping(true);
    still.set_speed(10.0f);
    still.start();
    still.update(1.0f);
    EXPECT_TRUE(still.is_done()) << "one point is walked at once, also when looping";
    kolta::fw::GravityPath stopped;
    stopped.add({0, 0});
    stopped.add({10, 0});
    stopped.set_speed(0.0f);
    stopped.start();
    stopped.update(1.0f);
    EXPECT_FALSE(stopped.is_done()) << "a walker without speed waits";
}

}  // namespace

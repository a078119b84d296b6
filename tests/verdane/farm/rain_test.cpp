#include "verdane/farm/rain.h"

#include <gtest/gtest.h>

#include "framework/images/memory_image.h"
#include "kolta/crt_rand.h"
#include "verdane/farm/farm_data_fixture.h"

namespace {

using namespace farm_fakes;

class RainTest : public ::testing::Test {
protected:
    void SetUp() override {
        kolta::crt_srand(7);
        rain.set_image_source([this](const std::string& name) {
            names.push_back(name);
            return image;
        });
        auto& s = rain.settings();
        s.count_drops = 100;
        s.dimensions = {200, 100};
        s.min_speed = 50;
        s.max_speed = 100;
        s.max_alpha = 200;
        s.min_alpha = 20;
    }
    std::shared_ptr<Fw::Image> image = std::make_shared<Fw::MemoryImage>();
    std::vector<std::string> names;
    Rain rain{""};
};

TEST_F(RainTest, StartingRampsUpToTheCountAndTheDropsRecycle) {
    rain.start();
    rain.update(0.01f);
    EXPECT_EQ(rain.drops_count(), 0) << "trunc(30 * 0.01 + 0.5)";
    rain.update(0.01f);
    EXPECT_EQ(rain.drops_count(), 1);
    for (int i = 0; i < 200 && rain.starting(); ++i) rain.update(0.01f);
    EXPECT_FALSE(rain.starting());
    EXPECT_EQ(rain.drops_count(), 100);
    EXPECT_EQ(rain.ramp(), 0.0f);
    EXPECT_EQ(names.front(), "data/game/rain_drop");
    // Long after every drop fell out once, the count holds: they start again at the top.
    for (int i = 0; i < 300; ++i) rain.update(0.02f);
    EXPECT_EQ(rain.drops_count(), 100);
    for (const auto& drop : rain.drops()) {
        EXPECT_LE(drop.y, 100.0f);
        EXPECT_GE(drop.x, 0.0f);
        EXPECT_LE(drop.x, 200.0f);
    }
}

TEST_F(RainTest, AlphaFollowsTheSpeedAndAZeroTopSpeedIsMended) {
    auto& s = rain.settings();
    s.min_speed = s.max_speed = 100;
    rain.start();
    for (int i = 0; i < 5; ++i) rain.update(0.1f);
    ASSERT_GT(rain.drops_count(), 0);
    for (const auto& drop : rain.drops()) EXPECT_EQ(drop.color.mAlpha, 200);

    // Never below the least alpha.
    Rain slow{""};
    slow.set_image_source([this](const std::string&) { return image; });
    slow.settings() = s;
    slow.settings().min_speed = slow.settings().max_speed = 100;
    slow.settings().max_alpha = 10;
    slow.start();
    slow.update(0.1f);
    ASSERT_GT(slow.drops_count(), 0);
    for (const auto& drop : slow.drops()) EXPECT_EQ(drop.color.mAlpha, 20);

    // A top speed of 0 becomes 1 before the speed is drawn; bounds the wrong way round
    // are taken in order.
    Rain broken{""};
    broken.settings().count_drops = 10;
    broken.settings().max_speed = 0;
    broken.settings().min_speed = 5;
    broken.start();
    broken.update(0.5f);
    ASSERT_GT(broken.drops_count(), 0);
    EXPECT_EQ(broken.settings().max_speed, 1);
    for (const auto& drop : broken.drops()) {
        EXPECT_GE(drop.speed, 1);
        EXPECT_LE(drop.speed, 5);
    }
}

TEST_F(RainTest, StoppingLetsDropsGoAsTheyFallOutAndResetEmpties) {
    rain.start();
    for (int i = 0; i < 200 && rain.starting(); ++i) rain.update(0.01f);
    rain.stop();
    rain.update(0.001f);
    EXPECT_EQ(rain.drops_count(), 100) << "none fell out yet";
    for (int i = 0; i < 500 && rain.has_drops(); ++i) rain.update(0.05f);
    EXPECT_FALSE(rain.has_drops());
    EXPECT_TRUE(rain.stopping());
    rain.update(0.05f);
    EXPECT_FALSE(rain.stopping());

    rain.start();
    rain.update(0.5f);
    ASSERT_TRUE(rain.has_drops());
    rain.reset();
    EXPECT_FALSE(rain.has_drops());
    EXPECT_FALSE(rain.stopping());
    EXPECT_EQ(rain.ramp(), 30.0f);
}

TEST_F(RainTest, WithoutAnImageDropsAreMadeButStandStill) {
    Rain dry{""};
    dry.set_image_source([](const std::string&) { return nullptr; });
    dry.settings().count_drops = 5;
    dry.settings().dimensions = {100, 100};
    dry.start();
    dry.update(0.5f);
    ASSERT_EQ(dry.drops_count(), 5);
    const float y = dry.drops().front().y;
    dry.update(0.5f);
    EXPECT_EQ(dry.drops().front().y, y);
}

class WeatherCoefficientsTest : public FarmDataTest {};

TEST_F(WeatherCoefficientsTest, FactorsComeFromTheirKindsAndFollowEdits) {
    use_databases(R"(<root><common><whether><sun hungry="0.5"/><rain product="2" bug_arrive="3"/></whether></common></root>)");
    WeatherCoefficients k;
    EXPECT_EQ(k.hungry(0), 1.0f);
    EXPECT_EQ(k.hungry(1), 0.5f);
    EXPECT_EQ(k.product(2), 2.0f);
    EXPECT_EQ(k.bug_arrive(2), 3.0f);
    EXPECT_EQ(&k.table("hungry"), &k.table("hungry"));
    EXPECT_EQ(k.table("product")[2], 2.0f);
    EXPECT_THROW(k.table("wind"), std::runtime_error);
    EXPECT_THROW(k.hungry(3), std::out_of_range);
    EXPECT_THROW(k.product(-1), std::out_of_range);
}

}  // namespace

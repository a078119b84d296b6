// The row of hearts: how many, whole or shrunk, and where.
#include "verdane/farm/heart_progress.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "verdane/farm/farm_data_fixture.h"

namespace {

using namespace farm_fakes;
using Heart = HeartProgress::Heart;

class Hearts : public kolta::fw::ImageLoader {
public:
    Hearts() {
        heart->Create(20, 10);
    }
    std::shared_ptr<Fw::Image> load(const std::string& name) override {
        ++loads[name];
        return name == "heart" ? heart : nullptr;
    }
    std::shared_ptr<Fw::MemoryImage> heart = std::make_shared<Fw::MemoryImage>();
    std::map<std::string, int> loads;
};

class HeartProgressTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("lang.xml", R"(<root><progresses>
            <five max_hearts="5" center_offset="0; -4" image="heart"/>
            <negative max_hearts="-2" image="heart"/><none image="heart"/></progresses></root>)");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
    }
    Hearts images;
};

TEST_F(HeartProgressTest, ReadsItsConfiguration) {
    HeartProgress progress("root/progresses/five", &images);
    EXPECT_EQ(progress.max_hearts(), 5);
    EXPECT_EQ(progress.center_offset().x, 0);
    EXPECT_EQ(progress.center_offset().y, -4);
    EXPECT_EQ(progress.image(), images.heart);
}

TEST_F(HeartProgressTest, WholeHeartsThenOneShrunkHeartCentredOnThePosition) {
    struct Case {
        float max, value;
        std::vector<Heart> hearts;
    };
    // A 20 x 10 heart at centre (100, 54) + (0, -4).
    const Case cases[] = {
        // Two per heart: whole, whole, half; centred on three hearts.
        {10.0f, 5.0f, {{70, 50, 20, 10, true}, {90, 50, 20, 10, true}, {115, 52, 10, 5, false}}},
        // One per heart: centred on four, the third at full size through the shrunk branch.
        {3.0f, 3.0f, {{60, 50, 20, 10, true}, {80, 50, 20, 10, true}, {100, 50, 20, 10, false}}},
        {10.0f, 0.0f, {}},
        {10.0f, -1.0f, {}},
    };
    HeartProgress progress("root/progresses/five", &images);
    progress.set_position({100, 54});
    for (const auto& c : cases) {
        progress.set_max(c.max);
        progress.set_value(c.value);
        const auto hearts = progress.hearts();
        ASSERT_EQ(hearts.size(), c.hearts.size()) << c.max << " " << c.value;
        for (std::size_t i = 0; i < hearts.size(); ++i) {
            EXPECT_EQ(hearts[i].x, c.hearts[i].x) << i;
            EXPECT_EQ(hearts[i].y, c.hearts[i].y) << i;
            EXPECT_EQ(hearts[i].width, c.hearts[i].width) << i;
            EXPECT_EQ(hearts[i].height, c.hearts[i].height) << i;
            EXPECT_EQ(hearts[i].whole, c.hearts[i].whole) << i;
        }
    }
}

TEST_F(HeartProgressTest, FewerThanOneHeartDrawsNothing) {
    for (const char* path : {"root/progresses/negative", "root/progresses/none"}) {
        HeartProgress progress(path, &images);
        progress.set_max(10.0f);
        progress.set_value(5.0f);
        EXPECT_TRUE(progress.hearts().empty()) << path;
        Fw::MemoryImage target;
        target.Create(200, 100);
        Fw::Graphics g(&target);
        progress.draw(g);
    }
}

TEST_F(HeartProgressTest, AlphaIsKeptWithinZeroAndOne) {
    HeartProgress progress("root/progresses/five", &images);
    progress.set_alpha(1.7f);
    EXPECT_EQ(progress.alpha(), 1.0f);
    progress.set_alpha(-0.2f);
    EXPECT_EQ(progress.alpha(), 0.0f);
}

TEST_F(HeartProgressTest, DrawsItsHeartsIntoTheTarget) {
    const std::vector<std::uint32_t> red(20 * 10, 0xFFFF0000u);
    images.heart->SetBits(red.data(), 20, 10, true);
    HeartProgress progress("root/progresses/five", &images);
    progress.set_position({100, 54});
    progress.set_max(10.0f);
    progress.set_value(4.0f);
    Fw::MemoryImage target;
    target.Create(200, 100);
    Fw::Graphics g(&target);
    progress.draw(g);
    EXPECT_GE(target.get_pixel(75, 55).mRed, 250);
    EXPECT_GE(target.get_pixel(95, 55).mRed, 250);
    EXPECT_EQ(target.get_pixel(69, 55).mAlpha, 0);
}

}  // namespace

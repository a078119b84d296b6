#include "verdane/farm/ridge.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/io/ptr_io.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"

namespace {

using namespace farm_fakes;

std::string saved(const Ridge& ridge) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    out << ridge;
    return buffer.str();
}

class RidgeTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_classes();
        use_databases(R"(<root><locations><loc><farm><ridges>
            <ridge_1 position="100; 100" dimensions="50; 50" ridge_offset="3; 4" veg_name="rose"/>
            </ridges></farm></loc></locations></root>)");
        farm = std::make_unique<Farm>(&game, "loc");
    }
    std::shared_ptr<Ridge> configured() {
        return std::make_shared<Ridge>(PointI{0, 0}, SizeI{50, 50}, std::make_shared<Obstacle>(PointI{}, SizeI{50, 50}),
                                       "root/locations/loc/farm/ridges/ridge_1", farm.get());
    }

    FakeGame game;
    std::unique_ptr<Farm> farm;
};

TEST_F(RidgeTest, ResizingKeepsTheCentreAndResizesTheObstacleWhereItStands) {
    auto ridge = configured();
    EXPECT_EQ(ridge->position(), (PointI{100, 100}));
    EXPECT_EQ(ridge->veg_name(), "rose");
    ridge->set_dimensions({60, 40});
    EXPECT_EQ(ridge->position(), (PointI{105, 95}));
    EXPECT_EQ(ridge->dimensions(), (SizeI{60, 40}));
    EXPECT_EQ(ridge->obstacle()->size(), (SizeI{60, 40}));
    EXPECT_EQ(ridge->obstacle()->position(), (PointI{100, 100}));
    // Moving moves the obstacle too and tells the farm.
    int changes = 0;
    ridge->set_change_handler([&] { ++changes; });
    ridge->set_position({10, 20});
    EXPECT_EQ(ridge->obstacle()->position(), (PointI{10, 20}));
    EXPECT_EQ(changes, 1);
}

TEST_F(RidgeTest, WithoutAnAnimationTheCentreIsTheCornerLessTheOffsetAndNothingIsHit) {
    auto ridge = configured();
    EXPECT_FALSE(ridge->render());
    EXPECT_EQ(ridge->center_position(), (PointI{97, 96}));
    EXPECT_EQ(ridge->center_position_f(), (PointF{97.0f, 96.0f}));
    EXPECT_FALSE(ridge->contains({110, 110}));
    // Beds go before everything that stands on them.
    EXPECT_EQ(ridge->depth_key(), static_cast<int>(96.0f + 0.5f - 25.0f - 1.0f) - 10000);
}

TEST_F(RidgeTest, AReadRidgeRoundTripsByteForByteAndTheConfigurationWins) {
    auto ridge = configured();
    ridge->set_installed(true);
    ridge->set_dimensions({60, 40});
    const std::string bytes = saved(*ridge);

    std::stringbuf buffer(bytes);
    kolta::io::IStream in(&buffer);
    in.read_header();
    Ridge loaded(farm.get());
    in >> loaded;
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(loaded.position(), (PointI{105, 95}));
    EXPECT_TRUE(loaded.installed());
    EXPECT_EQ(loaded.veg_name(), "rose");
    ASSERT_TRUE(loaded.obstacle());
    EXPECT_EQ(loaded.obstacle()->size(), (SizeI{60, 40}));
    EXPECT_FALSE(loaded.vegetation());
    EXPECT_EQ(saved(loaded), bytes);

    // Binding the configuration after loading puts back its size and place.
    loaded.init_properties(farm.get());
    EXPECT_EQ(loaded.dimensions(), (SizeI{50, 50}));
    EXPECT_EQ(loaded.position(), (PointI{100, 100}));
}

TEST_F(RidgeTest, RemovingThePlantMarksIt) {
    auto ridge = configured();
    ridge->remove_vegetation();
    auto plant = std::make_shared<FakePlant>("rose");
    ridge->set_vegetation(plant);
    EXPECT_EQ(ridge->vegetation_name(), "rose");
    ridge->remove_vegetation();
    EXPECT_TRUE(plant->is_removed());
    EXPECT_FALSE(ridge->vegetation());
}

// A ridge asks for its animation every frame and keeps the last answer while nothing it
// depends on changed: the farm's ridge decoration's level, the ridge's own picture, or the
// emptied animation cache each give the ridge its new animation.
TEST_F(RidgeTest, TheRidgeDecorationsLevelChoosesTheAnimationAndAChangeChoosesAgain) {
    std::vector<std::string> loaded;
    set_farm_animation_loader([&loaded](const std::string& name) {
        loaded.push_back(name);
        return std::make_shared<kolta::fw::a3d::Animation>();
    });
    auto ridge = configured();
    ridge->set_image_a3d("data/Own/Ridge.a3d");
    ridge->update(0.01f);
    ASSERT_TRUE(ridge->render());
    const auto own = ridge->render()->animation();
    ridge->update(0.01f);
    EXPECT_EQ(ridge->render()->animation(), own);
    EXPECT_EQ(loaded, std::vector<std::string>{"data/own/ridge.a3d"});

    auto decoration = std::make_shared<Decoration>("ridge", 3);
    decoration->set_level(1, farm.get());
    farm->decorations().push_back(decoration);
    ridge->update(0.01f);
    const auto first = ridge->render()->animation();
    EXPECT_NE(first, own);
    decoration->set_level(2, farm.get());
    ridge->update(0.01f);
    EXPECT_NE(ridge->render()->animation(), first);
    ridge->update(0.01f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"data/own/ridge.a3d", "data/game/farms/a3d/loc/decoration/ridge/ridge_1.a3d",
                                                "data/game/farms/a3d/loc/decoration/ridge/ridge_2.a3d"}));

    const auto second = ridge->render()->animation();
    clear_farm_animations();
    ridge->update(0.01f);
    EXPECT_NE(ridge->render()->animation(), second);
    EXPECT_EQ(loaded.size(), 4u);
    farm->decorations().clear();
    ridge.reset();
    set_farm_animation_loader({});
}

}  // namespace

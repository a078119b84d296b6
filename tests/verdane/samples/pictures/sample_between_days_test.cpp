// The bouquet shop's medals as samplegen writes them: every auto-bouquet level of the
// sample farm has a medal animation with its picture beside it, and a place of its own
// inside the window.
#include "verdane/samples/pictures/sample_between_days.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "properties/property_manager_selecter.h"
#include "properties/rectangle_property_holder.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/common_param.h"
#include "verdane/samples/fakes.h"
#include "verdane/widgets/auto_bouquet_level_control.h"

namespace {

using namespace kolta::verdane;

class SampleMedalsTest : public farm_fakes::FarmDataTest {
protected:
    void TearDown() override {
        kolta::fw::a3d::TextureCache::instance().clear();
        FarmDataTest::TearDown();
    }
};

TEST_F(SampleMedalsTest, EveryAutoBouquetLevelOfTheSampleFarmHasAMedalThatPlaysInsideTheWindow) {
    use_sample_farm();
    std::string error;
    ASSERT_TRUE(write_sample_between_days(".", error)) << error;
    AutoBouquetLevel model(sample_location);
    ASSERT_EQ(model.levels(), 3) << "the sample farm's levels";

    const auto& written = between_days_sample_paths();
    samples_fakes::PngTextures textures;
    int right_of_last = 0;
    for (int level = 1; level <= model.levels(); ++level) {
        const std::string path = "data/bouquets_shop/medals_a3d/medal_" + std::to_string(level) + ".a3d";
        EXPECT_NE(std::find(written.begin(), written.end(), path), written.end()) << path;
        auto animation = kolta::fw::a3d::load_animation_shared(path, 0, textures);
        ASSERT_TRUE(animation) << path;
        ASSERT_EQ(animation->objects.size(), 1u) << path;
        EXPECT_TRUE(animation->objects[0]->material.diffuse_map.image) << "its picture beside it: " << path;
        EXPECT_GT(animation->play_time(), 0.0f) << "a newly reached medal plays: " << path;
        EXPECT_FALSE(animation->loop) << path;

        kolta::fw::RectanglePropertyHolder place(AutoBouquetLevelControl::medal_path(model.path(), level),
                                                 kolta::fw::common_property_manager_id);
        const auto at = place.position();
        const auto size = place.dimensions();
        EXPECT_GT(size.width, 0) << level;
        EXPECT_GT(size.height, 0) << level;
        EXPECT_GE(at.x, right_of_last) << "the medals stand side by side, in level order";
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.x + size.width, 1024);
        EXPECT_LE(at.y + size.height, 768);
        right_of_last = at.x + size.width;
    }
}

}  // namespace

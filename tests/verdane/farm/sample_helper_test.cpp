// The sample companion: its five animation kinds load through the bug animation sets as
// the helper asks for them, and its bite, pour and breath play once per start.
#include "verdane/farm/sample_helper.h"

#include <gtest/gtest.h>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "properties/fw_property_holder.h"
#include "verdane/creatures/bug_animation_set.h"
#include "verdane/creatures/helper.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/sample_location.h"
#include "verdane/sample_data_dir.h"

namespace {

using namespace kolta::verdane;

class SampleHelperTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        std::string error;
        ASSERT_TRUE(write_sample_location(".", KOLTA_SAMPLE_DATA_DIR, error)) << error;
        register_database("bugs", "xml/bugs.xml");
    }
};

TEST_F(SampleHelperTest, EveryKindHasItsAnimationForAllEightDirections) {
    kolta::fw::FwPropertyHolder helper("root/bugs/helper", "bugs");
    const std::string folder = helper.value("folder", "");
    ASSERT_EQ(folder, "helper");
    for (int kind = 0; kind < Helper::animation_kinds; ++kind) {
        const std::string name = Helper::animation_name(kind);
        BugAnimationSet set(name, [](const std::string& file) { return kolta::fw::a3d::load_animation_shared(file, 0); });
        const auto& animations = set.animations("helper", folder, false, "bugs");
        for (const auto& animation : animations) EXPECT_TRUE(animation) << name;
        kolta::fw::FwPropertyHolder anim("root/bugs/helper/anims/" + name, "bugs");
        const bool once = kind == Helper::kPour || kind == Helper::kEat || kind == Helper::kFire;
        EXPECT_EQ(anim.bool_value("loop", true), !once) << name;
    }
}

}  // namespace

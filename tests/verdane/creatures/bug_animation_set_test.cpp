// A creature's eight direction animations: one for all, or five files with the left-hand
// directions reusing the right-hand ones.
#include "verdane/creatures/bug_animation_set.h"

#include <gtest/gtest.h>

#include <vector>

#include "kolta/fw/a3d/animation.h"
#include "verdane/farm/farm_data_fixture.h"

namespace {

using kolta::verdane::BugAnimationSet;

class BugAnimationSetTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("bugs.xml", R"(<root><bugs><beetle><anims><move anim_one="false"/><reflect><move/></reflect></anims>
            </beetle></bugs></root>)");
        register_database("bugs", "bugs.xml");
    }
    BugAnimationSet make() {
        return BugAnimationSet("move", [this](const std::string& file) {
            requested.push_back(file);
            return std::make_shared<kolta::fw::a3d::Animation>();
        });
    }
    std::vector<std::string> requested;
};

TEST_F(BugAnimationSetTest, FiveFilesServeEightDirections) {
    auto set = make();
    const auto& animations = set.animations("beetle", "beetle", false, "bugs");
    EXPECT_EQ(requested, (std::vector<std::string>{
                             "data/bugs/beetle/move_up.a3d", "data/bugs/beetle/move_right_up.a3d",
                             "data/bugs/beetle/move_right.a3d", "data/bugs/beetle/move_right_down.a3d",
                             "data/bugs/beetle/move_down.a3d"}));
    EXPECT_EQ(animations[0], animations[1]);
    EXPECT_EQ(animations[4], animations[5]);
    EXPECT_EQ(animations[6], animations[7]);
    EXPECT_NE(animations[1], animations[5]);
    EXPECT_EQ(set.holders_count(), 8u);

    // Asked again: the same sequence, nothing loaded.
    EXPECT_EQ(&set.animations("beetle", "beetle", false, "bugs"), &animations);
    EXPECT_EQ(requested.size(), 5u);
}

TEST_F(BugAnimationSetTest, OneAnimationServesEveryDirectionByDefault) {
    auto set = make();
    const auto& reflected = set.animations("beetle", "beetle/reflect", true, "bugs");
    EXPECT_EQ(requested, (std::vector<std::string>{"data/bugs/beetle/reflect/move_right.a3d"}));
    for (const auto& animation : reflected) EXPECT_EQ(animation, reflected[1]);
    EXPECT_EQ(set.holders_count(), 8u);
    set.animations("beetle", "beetle", false, "bugs");
    EXPECT_EQ(set.holders_count(), 16u) << "each built sequence keeps eight holders";
}

}  // namespace

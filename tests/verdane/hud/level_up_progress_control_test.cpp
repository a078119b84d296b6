// The skill rows of the level-up panel: the number shown follows the check, and a
// view-only row never changes.
#include "verdane/hud/level_up_progress_control.h"

#include <gtest/gtest.h>

#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/progress/character_skills.h"

namespace {

using namespace farm_fakes;
using kolta::verdane::LevelUpProgressControl;
using kolta::verdane::SkillInfo;

class LevelUpProgressTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("layout.xml", "<root/>");
        register_database(kolta::fw::common_property_manager_id, "layout.xml");
        register_database(kolta::fw::lang_property_manager_id, "layout.xml");
        attack.name = "attack";
        attack.level = 2;
        water.name = "water";
        water.level = 0;
        panel_ = std::make_unique<kolta::fw::Control>("root/level_up", kolta::fw::lang_property_manager_id);
    }
    void TearDown() override {
        panel_.reset();
        FarmDataTest::TearDown();
    }

    std::unique_ptr<kolta::fw::Control> panel_;
    kolta::fw::Control& panel() { return *panel_; }
    SkillInfo attack;
    SkillInfo water;
};

TEST_F(LevelUpProgressTest, CheckingARowShowsTheNextLevelAndReturnsTheOtherRow) {
    LevelUpProgressControl first(panel(), attack, false);
    LevelUpProgressControl second(panel(), water, false);
    std::vector<LevelUpProgressControl*> rows{&first, &second};
    for (auto* row : rows)
        row->set_on_select([&rows] {
            for (auto* each : rows) each->set_checked(false);
        });
    EXPECT_EQ(first.level_text(), L"2");

    first.select();
    for (auto* row : rows) row->on_update(0.0f);
    EXPECT_TRUE(first.is_checked());
    EXPECT_EQ(first.shown_number(), 3);
    EXPECT_EQ(first.level_text(), L"3");
    EXPECT_EQ(second.shown_number(), 0);

    second.select();
    for (auto* row : rows) row->on_update(0.0f);
    EXPECT_FALSE(first.is_checked());
    EXPECT_EQ(first.level_text(), L"2");
    EXPECT_EQ(second.level_text(), L"1");
}

TEST_F(LevelUpProgressTest, AViewOnlyRowShowsTheCurrentLevelAndCannotBeChecked) {
    LevelUpProgressControl row(panel(), attack, true);
    EXPECT_FALSE(row.has_button());
    row.set_checked(true);
    row.select();
    row.on_update(0.0f);
    EXPECT_FALSE(row.is_checked());
    EXPECT_EQ(row.level_text(), L"2");
    EXPECT_EQ(row.skill_name(), "attack");
}

}  // namespace

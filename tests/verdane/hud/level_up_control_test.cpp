// The perk ring of the level-up panel: holders every end_angle / 8 whole degrees; in the
// layout editor the description texts bind to their skin paths when selected.
#include "verdane/hud/level_up_control.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/text/text_spot_prop.h"
#include "resources/visual_holders_manager.h"
#include "verdane/farm/farm_data_fixture.h"

namespace {

using kolta::verdane::LevelUpControl;

class DesignLevelUp : public LevelUpControl {
public:
    using LevelUpControl::LevelUpControl;

protected:
    bool design_mode() const override { return true; }
};

class LevelUpTextsTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases("<root/>");
        write_file("lang.xml", "<root/>");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
    }
};

TEST_F(LevelUpTextsTest, SelectingADescriptionInTheActiveEditorBindsBothTextsToTheirPaths) {
    kolta::fw::FwVisualHoldersManager manager;
    kolta::fw::FwVisualHoldersManager::set_instance(&manager);
    {
        farm_fakes::FakeGame game;
        kolta::fw::Control screen;
        DesignLevelUp panel(game, false, true, screen);
        panel.show_texts("root/level_titles/@trade", "root/level_desc/@trade");
        ASSERT_TRUE(panel.text_editor());
        EXPECT_EQ(panel.title_text()->get_text_path(), "");

        panel.text_editor()->on_selected(nullptr);
        EXPECT_EQ(panel.title_text()->get_text_path(), "") << "the editor is not active";

        manager.activate();
        panel.text_editor()->on_selected(nullptr);
        EXPECT_EQ(panel.title_text()->get_text_path(), "root/level_titles/@trade");
        EXPECT_EQ(panel.desc_text()->get_text_path(), "root/level_desc/@trade");
        manager.deactivate();
    }
    kolta::fw::FwVisualHoldersManager::set_instance(nullptr);
}

TEST_F(LevelUpTextsTest, OutsideDesignModeNoListenerIsRegistered) {
    kolta::fw::FwVisualHoldersManager manager;
    kolta::fw::FwVisualHoldersManager::set_instance(&manager);
    {
        farm_fakes::FakeGame game;
        kolta::fw::Control screen;
        LevelUpControl panel(game, false, true, screen);
        panel.show_texts("root/level_titles/@trade", "root/level_desc/@trade");
        EXPECT_FALSE(panel.text_editor());
    }
    kolta::fw::FwVisualHoldersManager::set_instance(nullptr);
}

TEST(LevelUpRingTest, TheDefaultRingStepsBy26DegreesAroundThePortrait) {
    const kolta::math::Point2<float> centre{100.0f, 100.0f};
    const kolta::math::Dimensions2<int> holder{10, 6};
    const struct {
        int slot, x, y;
    } cases[] = {{0, 115, 97}, {1, 113, 106}, {7, 75, 96}};  // 0, 26 and 182 degrees
    for (const auto& c : cases) {
        const auto at = LevelUpControl::slot_top_left(centre, 20, 0, 210, c.slot, holder);
        EXPECT_EQ(at.x, c.x) << c.slot;
        EXPECT_EQ(at.y, c.y) << c.slot;
    }
}

}  // namespace

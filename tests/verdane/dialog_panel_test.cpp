#include "verdane/dialog_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../fw_game/fakes.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_manager.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "properties/property_manager_selecter.h"

namespace {

using kolta::verdane::DialogPanel;

class DialogPanelTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter_);
        write_file("common.xml", "<root/>");
        write_file("lang.xml", "<root/>");
        selecter_.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        selecter_.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
    }
    void TearDown() override {
        panel_.reset();
        selecter_.unregister_property_manager(DialogPanel::kManagerId);
        selecter_.unregister_property_manager(kolta::fw::common_property_manager_id);
        selecter_.unregister_property_manager(kolta::fw::lang_property_manager_id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }

    kolta::fw::PropertyManagerSelecter selecter_;
    std::unique_ptr<DialogPanel> panel_;
};

TEST_F(DialogPanelTest, TheSampleDialogShowsItsTwoPagesAdvancingByTimeOrClickAndStartsAgain) {
    std::filesystem::create_directories("config");
    const auto sample = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / "../../data/config/dialogs.xml").lexically_normal();
    std::filesystem::copy_file(sample, DialogPanel::kFile);
    panel_ = kolta::verdane::MakeDialogPanel();
    ASSERT_TRUE(panel_);
    auto& manager = panel_->manager();
    ASSERT_TRUE(manager.control());
    EXPECT_EQ(panel_->dialogs_started(), 1);
    EXPECT_EQ(manager.control()->pages().size(), 2u);
    EXPECT_EQ(manager.control()->pages().front()->spots().size(), 4u);
    for (int i = 0; i < 45; ++i) panel_->step(0.1f);
    EXPECT_EQ(manager.control()->current_page(), 1);
    // The veil lives on to the second page beside that page's own image.
    EXPECT_EQ(manager.control()->pages().front()->spots().size(), 3u);
    panel_->step(0.5f);
    panel_->MouseDown(100, 100, 0, 1);
    EXPECT_TRUE(manager.is_end_requested());
    panel_->step(0.1f);
    EXPECT_EQ(panel_->dialogs_started(), 2);
    EXPECT_EQ(manager.control()->current_page(), 0);
}

TEST_F(DialogPanelTest, WithoutItsFileThereIsNoPanel) {
    EXPECT_FALSE(kolta::verdane::MakeDialogPanel());
}

}  // namespace

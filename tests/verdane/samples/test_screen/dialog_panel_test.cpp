#include "verdane/samples/test_screen/dialog_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/fakes.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_manager.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/dialogs/dialog_page_button_spot.h"
#include "kolta/fw/dialogs/dialog_page_question_spot.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/property_manager_selecter.h"
#include "resources/visual_holders_manager.h"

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

    void copy_sample() {
        std::filesystem::create_directories("config");
        const auto sample =
            (std::filesystem::path(KOLTA_TEST_DATA_DIR) / "../../data/config/dialogs.xml").lexically_normal();
        std::filesystem::copy_file(sample, DialogPanel::kFile);
    }

    kolta::fw::PropertyManagerSelecter selecter_;
    std::unique_ptr<DialogPanel> panel_;
};

TEST_F(DialogPanelTest, TheSampleDialogShowsItsPagesAdvancingByTimeOrClickAndStartsAgain) {
    copy_sample();
    panel_ = kolta::verdane::MakeDialogPanel();
    ASSERT_TRUE(panel_);
    EXPECT_EQ(panel_->text_editor(), nullptr) << "no editors outside design mode";
    auto& manager = panel_->manager();
    ASSERT_TRUE(manager.control());
    EXPECT_EQ(panel_->dialogs_started(), 1);
    EXPECT_EQ(manager.control()->pages().size(), 3u);
    EXPECT_EQ(manager.control()->pages().front()->spots().size(), 4u);
    for (int i = 0; i < 45; ++i) panel_->step(0.1f);
    EXPECT_EQ(manager.control()->current_page(), 1);
    // The veil lives on to the second page beside that page's own image.
    EXPECT_EQ(manager.control()->pages().front()->spots().size(), 3u);
    panel_->step(0.5f);
    panel_->MouseDown(100, 100, 0, 1);
    // The question page: both answers offered, a button of a picture and a caption, a figure.
    ASSERT_EQ(manager.control()->current_page(), 2);
    const auto& question_page = *manager.control()->pages().front();
    EXPECT_EQ(question_page.spots().size(), 3u);
    auto question = std::dynamic_pointer_cast<kolta::fw_game::gui::DialogPageQuestionSpot>(question_page.spot("question"));
    ASSERT_TRUE(question);
    EXPECT_EQ(question->answers().size(), 2u);
    auto button = std::dynamic_pointer_cast<kolta::fw_game::gui::DialogPageButtonSpot>(question_page.spot("button"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->button().spot_count(), 2u);
    EXPECT_EQ(button->actions().size(), 2u);
    for (int i = 0; i < 12; ++i) panel_->step(0.1f);
    EXPECT_EQ(button->get_alpha(), 1.0f);
    EXPECT_EQ(button->button().get_parent(), manager.control().get()) << "live once shown";
    EXPECT_FALSE(manager.is_end_requested()) << "the question waits for the player";
    // The cursor over the first answer lights it; the live Continue button moves the dialog on.
    const auto yes = question->answer_rect(0);
    panel_->MouseMove((yes.left + yes.right) / 2, (yes.top + yes.bottom) / 2);
    EXPECT_EQ(question->answers()[0]->state, 1);
    panel_->MouseMove(0, 0);
    EXPECT_EQ(question->answers()[0]->state, 0);
    // Without the game's data the button's picture is missing: its rectangle takes the cursor.
    button->button().set_use_rect_for_input(true);
    panel_->MouseDown(240, 212, 0, 1);
    EXPECT_FALSE(manager.is_end_requested()) << "the press went to the button, not the page";
    panel_->MouseUp(240, 212, 0, 1);
    EXPECT_TRUE(manager.is_end_requested());
    panel_->step(0.1f);
    EXPECT_EQ(panel_->dialogs_started(), 2);
    EXPECT_EQ(manager.control()->current_page(), 0);
}

// Design mode with the overlay published and text editing on.
struct DesignOverlay {
    gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> design{
        "debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode};
    gui_test::TextEditing editing;
    kolta::fw::FwVisualHoldersManager overlay;
    DesignOverlay() { kolta::fw::FwVisualHoldersManager::set_instance(&overlay); }
    ~DesignOverlay() { kolta::fw::FwVisualHoldersManager::set_instance(nullptr); }
};

TEST_F(DialogPanelTest, InDesignModeTheTextEditorsStandWhereThePanelShowsTheirTexts) {
    copy_sample();
    DesignOverlay design;
    panel_ = kolta::verdane::MakeDialogPanel();
    ASSERT_TRUE(panel_);
    panel_->Resize(352, 516, 320, 240);
    kolta::fw::TextSpotProp* editor = panel_->text_editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->get_rect_holder().path(), "for_remove/root/sample_dialog/page_1/text/text_fake");

    Fw::MemoryImage screen;
    screen.Create(1024, 768);
    Fw::Graphics g(&screen);
    panel_->Draw(&g);
    // The text's box at (130, 40) in the panel.
    EXPECT_EQ(editor->get_rect_holder().screen_position(), (kolta::math::Point2<int>{482, 556}));

    const auto& control = panel_->manager().control();
    panel_->SetVisible(false);
    EXPECT_FALSE(control->is_visible()) << "a hidden panel's spots are not offered";
    panel_->SetVisible(true);
    EXPECT_TRUE(control->is_visible());

    // The second page's balloon carries the editor once the text has gone.
    for (int i = 0; i < 45; ++i) panel_->step(0.1f);
    ASSERT_EQ(control->current_page(), 1);
    ASSERT_NE(panel_->text_editor(), nullptr);
    EXPECT_EQ(panel_->text_editor()->get_rect_holder().path(), "for_remove/root/sample_dialog/page_2/baloon/text_fake");
    panel_.reset();
    EXPECT_TRUE(design.overlay.holders().empty());
}

TEST_F(DialogPanelTest, WithoutItsFileThereIsNoPanel) {
    EXPECT_FALSE(kolta::verdane::MakeDialogPanel());
}

}  // namespace

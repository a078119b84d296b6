#include "verdane/samples/test_screen/control_dialog_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "fw_game/fakes.h"
#include "kolta/fw/dialogs/base_dialog_control.h"
#include "kolta/fw/dialogs/dialog_objects.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "properties/property_manager_selecter.h"

namespace {

using kolta::verdane::ControlDialogPanel;

class ControlDialogPanelTest : public fw_game_fakes::ScratchFolderTest {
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
        selecter_.unregister_property_manager(ControlDialogPanel::kManagerId);
        selecter_.unregister_property_manager(kolta::fw::common_property_manager_id);
        selecter_.unregister_property_manager(kolta::fw::lang_property_manager_id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }

    void copy_sample() {
        std::filesystem::create_directories("config");
        const auto sample =
            (std::filesystem::path(KOLTA_TEST_DATA_DIR) / "../../data/config/control_dialog.xml").lexically_normal();
        std::filesystem::copy_file(sample, ControlDialogPanel::kFile);
    }
    const kolta::fw::dialogs::BaseDialogRenderedObject& object(const std::string& name) {
        for (const auto& object : panel_->dialog().objects())
            if (object->name() == name) return static_cast<const kolta::fw::dialogs::BaseDialogRenderedObject&>(*object);
        throw std::runtime_error("no object " + name);
    }
    std::string page() { return panel_->dialog().current_page()->name(); }
    // The panel's colour at a point of it, drawn on a screen of its own.
    uint32_t pixel_at(int x, int y) {
        Fw::InitTriangleFillers();
        Fw::MemoryImage screen;
        screen.Create(320, 240);
        Fw::Graphics g(&screen);
        panel_->Resize(0, 0, 320, 240);
        panel_->Draw(&g);
        return screen.GetBits()[y * 320 + x];
    }

    kolta::fw::PropertyManagerSelecter selecter_;
    std::unique_ptr<ControlDialogPanel> panel_;
};

TEST_F(ControlDialogPanelTest, TheRectangleTogglesThePagesAndTheSunFadesInOnTheSecond) {
    copy_sample();
    panel_ = kolta::verdane::MakeControlDialogPanel();
    ASSERT_TRUE(panel_);
    ASSERT_TRUE(panel_->dialog().current_page()) << "attached at once: the first page shows";
    EXPECT_EQ(page(), "page_1");
    EXPECT_EQ(panel_->dialog().current_page()->get_widget()->GetWidgets().size(), 3u);
    EXPECT_EQ(pixel_at(240, 180), 0xFFE68228u) << "the rectangle in its colour";
    EXPECT_EQ(object("image_2").color().mAlpha, 0);

    panel_->MouseDown(100, 200, 0, 1);
    EXPECT_EQ(page(), "page_1") << "beside the rectangle nothing happens";
    panel_->MouseDown(240, 180, 0, 1);
    EXPECT_EQ(page(), "page_2");
    EXPECT_EQ(panel_->page_changes(), 2);
    for (int i = 0; i < 5; ++i) panel_->step(0.1f);
    EXPECT_EQ(object("image_2").color().mAlpha, 85) << "a third of the way in";
    for (int i = 0; i < 11; ++i) panel_->step(0.1f);
    EXPECT_EQ(object("image_2").color().mAlpha, 255);

    // Back before a second fade in has ended: the first page keeps the sun out.
    panel_->MouseDown(240, 180, 0, 1);
    EXPECT_EQ(page(), "page_1");
    panel_->MouseDown(240, 180, 0, 1);
    panel_->step(0.5f);
    panel_->MouseDown(240, 180, 0, 1);
    for (int i = 0; i < 20; ++i) {
        panel_->step(0.1f);
        ASSERT_EQ(object("image_2").color().mAlpha, 0) << i;
    }
}

TEST_F(ControlDialogPanelTest, WithoutItsFileOrItsDialogThereIsNoPanel) {
    EXPECT_FALSE(kolta::verdane::MakeControlDialogPanel());
    std::filesystem::create_directories("config");
    write_file(ControlDialogPanel::kFile, "<root><other/></root>");
    EXPECT_FALSE(kolta::verdane::MakeControlDialogPanel());
}

}  // namespace

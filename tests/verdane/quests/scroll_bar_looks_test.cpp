// The farm's scroll-bar look over the sample pictures, loaded from a scratch folder.
#include "verdane/quests/scroll_bar_looks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/image_files/image_lib.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/controls/scroll_bar.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"
#include "verdane/quests/sample_scroll_bar.h"

namespace {

namespace fs = std::filesystem;
using kolta::fw::ScrollablePanel;
using kolta::fw::ScrollBarControl;

class ScrollBarLooks : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::absolute(std::string("scratch_scroll_bar_") + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        previous_ = fs::current_path();
        fs::current_path(folder_);
        std::string error;
        ASSERT_TRUE(kolta::verdane::write_sample_scroll_bar(".", error)) << error;
        Fw::RegisterMediaLoaders(manager);
        Fw::SetMediaResourceManager(&manager);
    }
    void TearDown() override {
        Fw::SetMediaResourceManager(nullptr);
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    static void remove(const std::string& picture) { fs::remove("data/scroll_bar/" + picture + ".png"); }
    static void replace(const std::string& picture, int width, int height) {
        ImageLib::Image image(width, height);
        for (auto& pixel : image.bits) pixel = 0xFF808080u;
        ASSERT_TRUE(ImageLib::SavePng("data/scroll_bar/" + picture + ".png", image));
    }
    static kolta::math::Dimensions2<int> size_of(const kolta::fw::Control& control) { return control.get_dimensions(); }

    kolta::resources::GroupResourceManager manager;

private:
    fs::path folder_;
    fs::path previous_;
};

TEST_F(ScrollBarLooks, AVerticalBarTakesTheFarmPicturesAndTheLastSetDecidesTheSize) {
    replace("down_disabled", 24, 18);
    ScrollBarControl bar(ScrollBarControl::vertical);
    kolta::verdane::init_scroll_bar(bar);
    EXPECT_EQ(size_of(bar.arrow(0)), (kolta::math::Dimensions2<int>{20, 20}));
    EXPECT_EQ(size_of(bar.arrow(1)), (kolta::math::Dimensions2<int>{24, 18}));
    EXPECT_EQ(size_of(bar.thumb()), (kolta::math::Dimensions2<int>{20, 40}));
    ASSERT_TRUE(bar.arrow(0).get_normal_image());
    EXPECT_EQ(bar.arrow(0).get_normal_image()->GetWidth(), 20);
}

TEST_F(ScrollBarLooks, AHorizontalBarKeepsItsPictures) {
    ScrollBarControl bar(ScrollBarControl::horizontal);
    bar.set_default_images();
    const auto before = bar.arrow(0).get_normal_image();
    kolta::verdane::init_scroll_bar(bar);
    EXPECT_EQ(bar.arrow(0).get_normal_image(), before);
    EXPECT_EQ(size_of(bar.thumb()), (kolta::math::Dimensions2<int>{16, 16}));
}

TEST_F(ScrollBarLooks, WithoutThumbNormalBothControlsKeepTheBuiltInLook) {
    remove("thumb_normal");
    ScrollBarControl bar(ScrollBarControl::vertical);
    kolta::verdane::init_scroll_bar(bar);
    EXPECT_EQ(size_of(bar.arrow(0)), (kolta::math::Dimensions2<int>{16, 16}));
    EXPECT_EQ(size_of(bar.thumb()), (kolta::math::Dimensions2<int>{16, 16}));
    ScrollablePanel panel;
    kolta::verdane::init_scrollable_panel(panel);
    for (int arrow = 0; arrow < 4; ++arrow)
        EXPECT_EQ(size_of(panel.arrow(arrow)), (kolta::math::Dimensions2<int>{16, 16})) << arrow;
    EXPECT_EQ(size_of(panel.thumb(ScrollablePanel::vertical)), (kolta::math::Dimensions2<int>{16, 16}));
}

TEST_F(ScrollBarLooks, APanelTakesEveryRowAndAMissingLeftNormalLeavesThatButtonEmpty) {
    remove("left_normal");
    ScrollablePanel panel;
    panel.use_default_images();
    kolta::verdane::init_scrollable_panel(panel);
    EXPECT_EQ(size_of(panel.arrow(ScrollablePanel::up)), (kolta::math::Dimensions2<int>{20, 20}));
    EXPECT_EQ(size_of(panel.thumb(ScrollablePanel::vertical)), (kolta::math::Dimensions2<int>{20, 40}));
    EXPECT_EQ(size_of(panel.thumb(ScrollablePanel::horizontal)), (kolta::math::Dimensions2<int>{40, 20}));
    // The other states still size the left arrow; its normal picture is empty.
    EXPECT_EQ(size_of(panel.arrow(ScrollablePanel::left)), (kolta::math::Dimensions2<int>{20, 20}));
    EXPECT_FALSE(panel.arrow(ScrollablePanel::left).get_normal_image());
    EXPECT_TRUE(panel.arrow(ScrollablePanel::left).get_active_image());
}

}  // namespace

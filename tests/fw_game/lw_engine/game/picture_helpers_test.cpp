#include "fw_game/lw_engine/game/picture_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "fw_game/fakes.h"
#include "fw_game/game_resources.h"
#include "kolta/fw/gui/controls/scroll_bar.h"

using namespace kolta::fw_game::lw_engine;
using Point = kolta::math::Point2<int>;

namespace {

TEST(PictureHelpersTest, CutAlphaRoundsAsTheFormulaForEveryPair) {
    std::vector<uint32_t> image(256 * 256);
    std::vector<uint32_t> mask(256 * 256);
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t m = 0; m < 256; ++m) {
            image[a * 256 + m] = (a << 24) | 0x123456u;
            mask[a * 256 + m] = (m << 24) | 0xABCDEFu;
        }
    }
    cut_alpha_by_mask_bits(image.data(), 256, 256, {0, 0}, mask.data(), 256, 256);
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t m = 0; m < 256; ++m) {
            const uint32_t expected = static_cast<uint32_t>(std::floor(a * (255.0 - m) / 255.0 + 0.5));
            ASSERT_EQ(image[a * 256 + m] >> 24, expected) << a << " " << m;
            ASSERT_EQ(image[a * 256 + m] & 0xFFFFFFu, 0x123456u);
        }
    }
}

TEST(PictureHelpersTest, CutAlphaChangesOnlyPixelsInsideTheImage) {
    Fw::MemoryImage image;
    image.Create(4, 4);
    uint32_t* bits = image.GetBits();
    for (int i = 0; i < 16; ++i) bits[i] = 0xFF000000u | i;
    Fw::MemoryImage mask;
    mask.Create(3, 3);
    for (int i = 0; i < 9; ++i) mask.GetBits()[i] = 0xFF000000u;
    image.OnBitsChanged();
    image.UpdateAlphaFlags();
    ASSERT_FALSE(image.mHasTrans);
    const int changes = image.mChangeCount;
    cut_alpha_by_mask(image, {-1, 2}, mask);
    // The image learns that its pixels changed: its flags now see the cut pixels.
    EXPECT_GT(image.mChangeCount, changes);
    image.UpdateAlphaFlags();
    EXPECT_TRUE(image.mHasTrans);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool cut = x <= 1 && y >= 2;
            EXPECT_EQ(bits[y * 4 + x] >> 24, cut ? 0u : 255u) << x << "," << y;
            EXPECT_EQ(bits[y * 4 + x] & 0xFFu, uint32_t(y * 4 + x));
        }
    }
}

TEST(PictureHelpersTest, PointsBounds) {
    Point low{5, 6}, high{7, 8};
    EXPECT_FALSE(points_bounds({}, low, high));
    EXPECT_EQ(low, (Point{5, 6}));
    EXPECT_EQ(high, (Point{7, 8}));
    EXPECT_TRUE(points_bounds({{3, -4}}, low, high));
    EXPECT_EQ(low, (Point{3, -4}));
    EXPECT_EQ(high, (Point{3, -4}));
    const int min = std::numeric_limits<int>::min(), max = std::numeric_limits<int>::max();
    std::vector<Point> points{{0, max}, {min, 2}, {max, min}};
    EXPECT_TRUE(points_bounds(points, low, high));
    EXPECT_EQ(low, (Point{min, min}));
    EXPECT_EQ(high, (Point{max, max}));
    std::vector<Point> clicks{{10, 20}, {14, 21}, {12, 25}};
    ASSERT_TRUE(points_bounds(clicks, low, high));
    subtract_from_points(clicks, low);
    EXPECT_EQ(clicks, (std::vector<Point>{{0, 0}, {4, 1}, {2, 5}}));
}

}  // namespace

namespace {

using kolta::fw::ScrollBarControl;

// Scroll-bar pictures of distinct sizes below a scratch data folder: up arrows 10 wide,
// down arrows 11, thumbs 12; each state one pixel taller than the one before.
class ScrollBarSkin : public fw_game_fakes::MediaScratchFolderTest {
protected:
    void write(const std::string& part, const std::string& state, int width, int height) {
        std::filesystem::create_directories("data/gui/interface/scroll_bar");
        ASSERT_TRUE(ImageLib::SavePng("data/gui/interface/scroll_bar/scroll_" + part + state + ".png",
                                      ImageLib::Image(width, height)));
    }
    void write_all(const std::vector<std::string>& skip = {}) {
        const char* states[] = {"normal", "active", "selected", "disabled"};
        const std::pair<std::string, int> parts[] = {{"up_", 10}, {"down_", 11}, {"", 12}};
        for (const auto& [part, width] : parts)
            for (int state = 0; state < 4; ++state)
                if (std::find(skip.begin(), skip.end(), part + states[state]) == skip.end())
                    write(part, states[state], width, 20 + state);
    }
    kolta::fw_game::GameResources& resources() {
        resources_ = std::make_unique<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        resources_->fill();
        return *resources_;
    }
    static kolta::math::Dimensions2<int> size(const std::shared_ptr<Fw::Image>& image) {
        return image ? kolta::math::Dimensions2<int>{image->GetWidth(), image->GetHeight()}
                     : kolta::math::Dimensions2<int>{-1, -1};
    }
    std::unique_ptr<kolta::fw_game::GameResources> resources_;
};

TEST_F(ScrollBarSkin, EachPartTakesItsFourPicturesAndTheSizeOfTheLastOneFound) {
    write_all({"down_disabled"});
    ScrollBarControl bar(ScrollBarControl::vertical);
    init_scroll_bar(bar, resources());
    EXPECT_EQ(size(bar.arrow(0).get_normal_image()), (kolta::math::Dimensions2<int>{10, 20}));
    EXPECT_EQ(size(bar.arrow(0).get_disabled_image()), (kolta::math::Dimensions2<int>{10, 23}));
    EXPECT_EQ(bar.arrow(0).get_dimensions(), (kolta::math::Dimensions2<int>{10, 23}));
    // The missing disabled down arrow leaves that state empty; the part keeps the selected size.
    EXPECT_FALSE(bar.arrow(1).get_disabled_image());
    EXPECT_EQ(size(bar.arrow(1).get_active_image()), (kolta::math::Dimensions2<int>{11, 21}));
    EXPECT_EQ(bar.arrow(1).get_dimensions(), (kolta::math::Dimensions2<int>{11, 22}));
    EXPECT_EQ(size(bar.thumb().get_selected_image()), (kolta::math::Dimensions2<int>{12, 22}));
    EXPECT_EQ(bar.thumb().get_dimensions(), (kolta::math::Dimensions2<int>{12, 23}));
}

// Without one of the three normal pictures the bar takes its generated pictures, even when
// the arrows exist; a horizontal bar is not skinned at all.
TEST_F(ScrollBarSkin, AMissingNormalPictureGivesTheDefaultsAndAHorizontalBarStaysAsItIs) {
    write_all({"normal"});
    auto& game_resources = resources();
    ScrollBarControl vertical(ScrollBarControl::vertical);
    init_scroll_bar(vertical, game_resources);
    ScrollBarControl defaults(ScrollBarControl::vertical);
    defaults.set_default_images();
    for (int part = 0; part < 2; ++part) {
        ASSERT_TRUE(vertical.arrow(part).get_normal_image());
        EXPECT_EQ(size(vertical.arrow(part).get_normal_image()), size(defaults.arrow(part).get_normal_image()));
        EXPECT_NE(size(vertical.arrow(part).get_normal_image()), (kolta::math::Dimensions2<int>{10 + part, 20}));
    }
    EXPECT_EQ(vertical.thumb().get_dimensions(), defaults.thumb().get_dimensions());

    write_all();
    ScrollBarControl horizontal(ScrollBarControl::horizontal);
    init_scroll_bar(horizontal, resources());
    EXPECT_FALSE(horizontal.arrow(0).get_normal_image());
    EXPECT_FALSE(horizontal.thumb().get_normal_image());
}

}  // namespace

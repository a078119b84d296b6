#include "verdane/samples/test_screen/game_layer_panel.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/image_files/image_lib.h"
#include "framework/image_files/image_png_writer.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "fw_game/fakes.h"
#include "kolta/fw/animation_data.h"
#include "verdane/samples/pictures/sample_images.h"

using namespace kolta::verdane;
using namespace kolta::verdane::game_layer_panel;

namespace {

class GameLayerPanelTest : public fw_game_fakes::ScratchFolderTest {
protected:
    static std::shared_ptr<Fw::Image> load(const std::string& path) {
        auto decoded = ImageLib::LoadImageFile(path, false);
        EXPECT_TRUE(decoded) << path;
        if (!decoded) return nullptr;
        auto image = std::make_shared<Fw::MemoryImage>();
        image->SetBits(decoded->bits.data(), decoded->width, decoded->height, true);
        return image;
    }
};

TEST_F(GameLayerPanelTest, DrawsRenderablesByDeepLevelContoursGreyCopiesAndAnimationFrames) {
    std::string error;
    ASSERT_TRUE(write_sample_images(".", error)) << error;
    auto frames = std::make_shared<kolta::fw::AnimationOptimizedData>();
    ASSERT_TRUE(frames->load(kFlameAnimationPath));
    EXPECT_EQ(frames->frame_count(), 6);
    auto panel = MakeGameLayerPanel(
        {load("images/test/sun.png"), load("images/test/arrow.png"), load(kFlamePath), frames});
    panel->Resize(0, 0, TestScreen::kCellWidth, TestScreen::kCellHeight);

    Fw::MemoryImage frame;
    frame.Create(TestScreen::kCellWidth, TestScreen::kCellHeight);
    Fw::WidgetManager manager(nullptr);
    manager.SetScreenImage(&frame);
    manager.AddWidget(panel.get());
    ASSERT_TRUE(manager.DrawScreen());
    manager.RemoveWidget(panel.get());
    ASSERT_TRUE(Fw::WriteImageAsPng(frame, "game_layer_panel.png"));

    struct Probe {
        const char* what;
        int x, y;
        uint32_t color;
        int tolerance;
    };
    const Probe probes[] = {
        {"first level-3 box over the level-1 box", 50, 40, 0xFFD04040u, 0},
        {"second level-3 box over both", 70, 50, 0xFF4070E0u, 0},
        {"level-1 box alone", 90, 32, 0xFF40C060u, 0},
        {"arrow", kArrowX + 20, kArrowY + 16, sample_colors::kArrow, 2},
        {"outside contour beside the shaft", kArrowX + 3, kArrowY + 16, 0xFFC7B810u, 3},
        {"grey arrow", kGreyArrowX + 20, kArrowY + 16, 0xFF5B5B5Bu, 2},
        {"first flame frame, shifted into its box", kFlameX + 16, kFlameY + 38, sample_colors::kFlameCore, 2},
        {"above the short first frame", kFlameX + 16, kFlameY + 4, TestPanel::kBackground, 0},
        {"carried sun at the start of its arc", kArcFromX + 16, kArcY + 16, sample_colors::kSun, 8},
    };
    for (const Probe& p : probes) {
        const uint32_t got = frame.GetBits()[size_t(p.y) * TestScreen::kCellWidth + size_t(p.x)];
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_LE(std::abs(int(got >> shift & 0xFF) - int(p.color >> shift & 0xFF)), p.tolerance)
                << p.what << ": got " << std::hex << got << ", expected " << p.color;
    }
}

}  // namespace

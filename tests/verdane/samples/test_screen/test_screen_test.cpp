#include "verdane/samples/test_screen/test_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "d3d/d3d.h"
#include "d3d/device.h"
#include "d3d/fakes.h"
#include "d3d/soft_device.h"
#include "framework/fakes.h"
#include "framework/image_files/image_lib.h"
#include "framework/image_files/image_png_writer.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fakes.h"
#include "platform/virtual_keys.h"
#include "verdane/samples/pictures/sample_images.h"

namespace {

using kolta::verdane::TestPanel;
using kolta::verdane::TestScreen;
namespace colors = kolta::verdane::sample_colors;

// The sample pictures as the game gets them: written as PNG files, read back.
kolta::verdane::TestScreenImages load_images(const fixtures::ScratchFolder& folder) {
    std::string error;
    EXPECT_TRUE(kolta::verdane::write_sample_images(folder.path(), error)) << error;
    auto load = [&](const char* path) -> std::shared_ptr<Fw::Image> {
        auto decoded = ImageLib::LoadImageFile(folder / path, false);
        EXPECT_TRUE(decoded) << path;
        if (!decoded)
            return nullptr;
        auto image = std::make_shared<Fw::MemoryImage>();
        image->SetBits(decoded->bits.data(), decoded->width, decoded->height, true);
        return image;
    };
    return {load("images/test/checker.png"), load("images/test/sun.png"), load("images/test/arrow.png")};
}

struct Probe {
    const char* what;
    int cell;        // -1: screen coordinates
    int x, y;        // in the cell
    uint32_t color;  // 0xAARRGGBB (alpha not compared)
    int tolerance;   // per channel
};

uint32_t blend(uint32_t under, uint32_t over, int alpha) {
    uint32_t out = 0xFF000000u;
    for (int sh = 0; sh < 24; sh += 8) {
        int a = int(under >> sh & 0xFF), b = int(over >> sh & 0xFF);
        out |= uint32_t((b * alpha + a * (255 - alpha)) / 255) << sh;
    }
    return out;
}

uint32_t add(uint32_t under, uint32_t over) {
    uint32_t out = 0xFF000000u;
    for (int sh = 0; sh < 24; sh += 8)
        out |= uint32_t(std::min(255, int(under >> sh & 0xFF) + int(over >> sh & 0xFF))) << sh;
    return out;
}

// Points of the drawn screen with their expected colours; extra widens every tolerance
// (the device path keeps opaque images in 16-bit textures and blends in its own
// arithmetic).
void check_probes(const ImageLib::Image& frame, int extra, const char* path) {
    const uint32_t panel = TestPanel::kBackground;
    const Probe probes[] = {
        {"screen background between cells", -1, 8, 8, TestScreen::kBackground, 0},
        {"panel frame", 0, 0, 100, TestPanel::kFrame, 0},
        {"panel background", 0, 150, 230, panel, 0},
        {"checker, light square", 0, 16 + 3, 16 + 3, colors::kCheckerLight, 2},
        {"checker, dark square", 0, 16 + 11, 16 + 3, colors::kCheckerDark, 2},
        {"sun centre over the panel", 0, 96 + 48, 16 + 48, colors::kSun, 2},
        {"sun corner is transparent", 0, 96 + 1, 16 + 1, panel, 0},
        {"stretched checker, first square", 0, 208 + 5, 16 + 5, colors::kCheckerLight, 2},
        {"stretched checker, second square", 0, 208 + 17, 16 + 5, colors::kCheckerDark, 2},
        {"additive sun", 0, 16 + 48, 128 + 48, add(panel, colors::kSun), 1},
        {"half-transparent checker", 0, 208 + 3, 144 + 3, blend(panel, colors::kCheckerLight, 128), 2},
        {"red fill", 1, 20, 20, 0xFFC82828u, 0},
        {"blue fill", 1, 200, 20, 0xFF2828C8u, 0},
        {"green over red", 1, 80, 60, blend(0xFFC82828u, 0xFF28C828u, 128), 2},
        {"green over the background", 1, 150, 100, blend(panel, 0xFF28C828u, 128), 2},
        {"purple fill", 1, 270, 40, 0xFF7828A0u, 0},
        {"panel frame, right edge", 1, TestScreen::kCellWidth - 1, 100, TestPanel::kFrame, 0},
        {"panel frame, bottom edge", 1, 100, TestScreen::kCellHeight - 1, TestPanel::kFrame, 0},
        {"outline", 1, 16, 170, 0xFFFFFFFFu, 0},
        {"inside the outline", 1, 18, 170, panel, 0},
        {"horizontal line", 2, 150, 40, 0xFFFFFF00u, 0},
        {"vertical line", 2, 40, 150, 0xFF00FFFFu, 0},
        {"diagonal line", 2, 140, 140, 0xFFFF00FFu, 2},
        {"beside the diagonal", 2, 150, 140, panel, 0},
        {"quarter-turned arrow centre", 3, 24 + 32, 40 + 16, colors::kArrow, 2},
        {"eighth-turned arrow centre", 3, 24 + 32, 150 + 16, colors::kArrow, 2},
        {"transformed arrow centre", 3, 210, 120, colors::kArrow, 4},
        {"empty cell", 4, 100, 100, TestScreen::kBackground, 0},
    };
    for (const Probe& p : probes) {
        int x = p.x, y = p.y;
        if (p.cell >= 0) {
            Fw::Rect cell = TestScreen::CellRect(p.cell);
            x += cell.mX;
            y += cell.mY;
        }
        uint32_t got = frame.Row(y)[x];
        for (int sh = 0; sh < 24; sh += 8)
            EXPECT_LE(std::abs(int(got >> sh & 0xFF) - int(p.color >> sh & 0xFF)), p.tolerance + extra)
                << path << ": " << p.what << " at (" << x << ", " << y << "): got " << std::hex << got
                << ", expected " << p.color;
    }
}

TEST(TestScreen, DrawsItsPanelsThroughTheDrawingContextAndSavesTheFrame) {
    fixtures::ScratchFolder folder("test_screen");
    Fw::InitTriangleFillers();  // the matrix blit of a memory image goes through them
    auto screen = kolta::verdane::MakeTestScreen(load_images(folder));
    Fw::MemoryImage frame;
    frame.Create(TestScreen::kWidth, TestScreen::kHeight);
    Fw::WidgetManager manager(nullptr);
    manager.SetScreenImage(&frame);
    manager.AddWidget(screen.get());
    ASSERT_TRUE(manager.DrawScreen());
    manager.RemoveWidget(screen.get());
    ASSERT_TRUE(Fw::WriteImageAsPng(frame, folder / "test_screen.png"));
    auto saved = ImageLib::LoadPng(folder / "test_screen.png");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width, TestScreen::kWidth);
    ASSERT_EQ(saved->height, TestScreen::kHeight);

    check_probes(*saved, 0, "memory image");
}

// The game's path: the widget manager draws on the Direct3D interface's screen image, the
// software device renders, and the frame end presents the frame to the window.
TEST(TestScreen, TheSameFrameReachesTheWindowThroughTheSoftwareDevice) {
    fixtures::ScratchFolder folder("test_screen_device");
    kolta::g::d3d::fake::use_software_direct3d();
    auto app = std::make_unique<fw_test::TestApp>();
    app->width_ = TestScreen::kWidth;
    app->height_ = TestScreen::kHeight;
    Fw::D3DInterface* d3d = app->GetD3DInterface();
    ASSERT_TRUE(d3d->AttachWindow(1, false));
    auto screen = kolta::verdane::MakeTestScreen(load_images(folder));
    Fw::WidgetManager manager(nullptr);
    manager.SetScreenImage(d3d->GetScreenImage());
    manager.AddWidget(screen.get());
    ASSERT_TRUE(manager.DrawScreen());
    manager.RemoveWidget(screen.get());
    const int presents = app->windows.presents;
    d3d->PresentWithCursor();
    EXPECT_EQ(app->windows.presents, presents + 1);

    // What reached the window; saved and checked like the memory frame.
    ASSERT_EQ(app->windows.shown_width, TestScreen::kWidth);
    ASSERT_EQ(app->windows.shown_height, TestScreen::kHeight);
    ImageLib::Image frame(TestScreen::kWidth, TestScreen::kHeight);
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(frame.Row(y), app->windows.shown_frame.data() + size_t(y) * size_t(frame.width),
                    size_t(frame.width) * 4);
    ASSERT_TRUE(ImageLib::SavePng(folder / "test_screen.png", frame));
    auto saved = ImageLib::LoadPng(folder / "test_screen.png");
    ASSERT_TRUE(saved);
    check_probes(*saved, 8, "software device");
    app.reset();
}

TEST(TestScreen, PanelsFillTheCellsInOrder) {
    class Plain final : public TestPanel {
    protected:
        void DrawContent(Fw::Graphics*) override {}
    };
    constexpr int kPerPage = TestScreen::kColumns * TestScreen::kRows;
    TestScreen screen;
    std::vector<TestPanel*> panels;
    for (int i = 0; i < kPerPage * TestScreen::kPages; ++i) {
        auto panel = std::make_unique<Plain>();
        TestPanel* raw = panel.get();
        panels.push_back(raw);
        ASSERT_TRUE(screen.AddPanel(std::move(panel)));
        Fw::Rect cell = TestScreen::CellRect(i);
        EXPECT_EQ(raw->mX, cell.mX);
        EXPECT_EQ(raw->mY, cell.mY);
        EXPECT_EQ(raw->mWidth, TestScreen::kCellWidth);
        EXPECT_TRUE(cell.mX + cell.mWidth <= TestScreen::kWidth && cell.mY + cell.mHeight <= TestScreen::kHeight);
        EXPECT_EQ(raw->mVisible, i < kPerPage);
    }
    EXPECT_FALSE(screen.AddPanel(std::make_unique<Plain>()));
    EXPECT_FALSE(screen.AddPanel(nullptr));
    EXPECT_EQ(screen.PanelCount(), kPerPage * TestScreen::kPages);
    EXPECT_EQ(TestScreen::CellRect(1).mX, TestScreen::CellRect(0).mX + TestScreen::kCellWidth + 16);
    EXPECT_EQ(TestScreen::CellRect(kPerPage), TestScreen::CellRect(0));

    // Page Down shows the next page alone and wraps around.
    screen.KeyDown(platform::VK_NEXT);
    EXPECT_EQ(screen.Page(), 1);
    EXPECT_FALSE(panels.front()->mVisible);
    EXPECT_TRUE(panels[kPerPage]->mVisible);
    EXPECT_FALSE(panels.back()->mVisible);
    for (int page = 2; page <= TestScreen::kPages; ++page) screen.KeyDown(platform::VK_NEXT);
    EXPECT_EQ(screen.Page(), 0);
    EXPECT_TRUE(panels.front()->mVisible);
    EXPECT_FALSE(panels.back()->mVisible);
}

TEST(TestScreen, AGroupOfPanelsBeginsAPageOfItsOwn) {
    class Plain final : public TestPanel {
    protected:
        void DrawContent(Fw::Graphics*) override {}
    };
    constexpr int kPerPage = TestScreen::kColumns * TestScreen::kRows;
    TestScreen screen;
    EXPECT_TRUE(screen.StartPage()) << "an empty first page is used";
    ASSERT_TRUE(screen.AddPanel(std::make_unique<Plain>()));
    ASSERT_TRUE(screen.StartPage());
    auto second = std::make_unique<Plain>();
    TestPanel* raw = second.get();
    ASSERT_TRUE(screen.AddPanel(std::move(second)));
    EXPECT_EQ(screen.PageOf(raw), 1);
    EXPECT_EQ(raw->mX, TestScreen::CellRect(kPerPage).mX);
    EXPECT_FALSE(raw->mVisible);
    EXPECT_EQ(screen.PageCount(), 2);
    EXPECT_TRUE(screen.StartPage());
    EXPECT_FALSE(screen.StartPage() && screen.AddPanel(std::make_unique<Plain>()) && screen.StartPage())
        << "no page after the last";
    EXPECT_EQ(screen.PanelCount(), 3);
}

TEST(SampleImages, AreMadeForTheirPathsOnly) {
    for (const std::string& path : kolta::verdane::sample_image_paths()) {
        auto image = kolta::verdane::make_sample_image(path);
        ASSERT_TRUE(image) << path;
        EXPECT_GT(image->width, 0);
    }
    EXPECT_FALSE(kolta::verdane::make_sample_image("images/test/none.png"));
    auto sun = kolta::verdane::make_sample_image("images/test/sun.png");
    EXPECT_EQ(sun->Row(48)[48], colors::kSun);
    EXPECT_EQ(sun->Row(0)[0] >> 24, 0u);
    std::string error;
    EXPECT_FALSE(kolta::verdane::write_sample_images("/proc/no_such_folder", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

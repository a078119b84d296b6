// The screen image and the frame end: the letterbox rectangle, the off-screen target,
// border clearing, the present with device loss and restore, and the software cursor;
// then a small frame drawn through the software device and checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "d3d/d3d.h"
#include "d3d/vertices.h"
#include "d3d/device.h"
#include "d3d/fakes.h"
#include "d3d/soft_device.h"
#include "framework/fakes.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/texture_data.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"

namespace {

using namespace kolta::g::d3d;
using Fw::Color;
using Fw::MemoryImage;
using Fw::Rect;
using TL = _D3DTLVERTEX;

std::shared_ptr<MemoryImage> MakeImage(int w, int h, uint32_t argb) {
    auto img = std::make_shared<MemoryImage>();
    std::vector<uint32_t> bits(size_t(w) * size_t(h), argb);
    img->SetBits(bits.data(), w, h, true);
    return img;
}

// ---- over the recording fake ----------------------------------------------------------

class ScreenImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        api = std::make_shared<fake::FakeApi>();
        fake::FakeAdapter a;
        a.modes = {{1920, 1080, 60, D3DFMT_X8R8G8B8}, {1280, 1024, 60, D3DFMT_X8R8G8B8},
                   {1024, 768, 60, D3DFMT_X8R8G8B8}};
        a.desktop = {1920, 1080, 60, D3DFMT_X8R8G8B8};
        api->adapters = {a};
        auto held = api;
        set_direct3d_create([held](UINT) { return held; });
        app = std::make_unique<fw_test::WindowedHost>();
        app->width_ = 1024;
        app->height_ = 768;
    }
    void TearDown() override {
        app.reset();
        fake::use_software_direct3d();
    }
    Fw::D3DInterface* Attach(int client_w, int client_h) {
        app->window_width_override_ = client_w;
        app->window_height_override_ = client_h;
        Fw::D3DInterface* d3d = app->GetD3DInterface();
        d3d->ReleaseDevice();
        EXPECT_TRUE(d3d->AttachWindow(1, false));
        device = api->last_device;
        api->journal->clear();
        return d3d;
    }
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& s : *api->journal)
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    long find(const std::string& call, long from = 0) const {
        const auto& j = *api->journal;
        auto it = std::find(j.begin() + std::min<long>(from, long(j.size())), j.end(), call);
        return it == j.end() ? -1 : long(it - j.begin());
    }

    std::shared_ptr<fake::FakeApi> api;
    std::shared_ptr<fake::FakeDevice> device;
    std::unique_ptr<fw_test::WindowedHost> app;
};

TEST_F(ScreenImageTest, LetterboxRectangles) {
    struct Case {
        int cw, ch;
        int left, top, right, bottom;
    } cases[] = {
        {1280, 1024, 0, 0, 1280, 1024},    // ratios 1.25 and 1.33: stretched over the client
        {1920, 1080, 240, 0, 1680, 1080},  // ratios 1.78 and 1.33: s = 1.40625
        {1024, 768, 0, 0, 1024, 768},      // the same size
        {1024, 1024, 0, 128, 1024, 896},   // ratio 1.0: bars above and below
    };
    for (const auto& c : cases) {
        Fw::D3DInterface* d3d = Attach(c.cw, c.ch);
        Fw::D3dScreenImage* screen = d3d->GetScreenImage();
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(1024, screen->GetWidth());
        EXPECT_EQ(768, screen->GetHeight());
        EXPECT_EQ(c.left, screen->mLetterboxLeft) << c.cw << "x" << c.ch;
        EXPECT_EQ(c.top, screen->mLetterboxTop) << c.cw << "x" << c.ch;
        EXPECT_EQ(c.right, screen->mLetterboxRight) << c.cw << "x" << c.ch;
        EXPECT_EQ(c.bottom, screen->mLetterboxBottom) << c.cw << "x" << c.ch;
        EXPECT_EQ((Rect{c.left, c.top, c.right - c.left, c.bottom - c.top}), d3d->GetScreenRect());
    }
}

TEST_F(ScreenImageTest, TheFrameEndClearsTheBordersAroundThePicture) {
    Fw::D3DInterface* d3d = Attach(1920, 1080);
    app->draws_since_frame_end_ = 1;
    d3d->FinishFrame();
    EXPECT_EQ("Clear(2,1,0)", api->journal->back());  // left and right strips
    EXPECT_EQ(1u, only("Present").size());
    // Stretched over the whole client: no border, the clear covers the viewport.
    d3d = Attach(1280, 1024);
    app->draws_since_frame_end_ = 1;
    d3d->FinishFrame();
    EXPECT_EQ("Clear(0,1,0)", api->journal->back());
}

TEST_F(ScreenImageTest, AFrameEndWithoutDrawingIsLogged) {
    Fw::D3DInterface* d3d = Attach(1024, 768);
    kolta::testing::CapturedLog log("flush_without_drawing.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        app->draws_since_frame_end_ = 2;
        d3d->FinishFrame();
        log.stream().flush();
        EXPECT_EQ(std::string::npos, log.text().find("Flush without drawing"));
        EXPECT_EQ(0, app->draws_since_frame_end_);
        d3d->FinishFrame();
        log.stream().flush();
    }
    EXPECT_NE(std::string::npos, log.text().find("Flush without drawing"));
    EXPECT_EQ(2u, only("Present").size());  // logged, not refused
}

TEST_F(ScreenImageTest, ALogicalSizeEqualToTheClientDrawsStraightIntoTheBackBuffer) {
    Fw::D3DInterface* d3d = Attach(1024, 768);
    Fw::D3dScreenImage* screen = d3d->GetScreenImage();
    int before = Fw::D3dScreenImage::OpenDraws();
    screen->begin_draw();
    EXPECT_EQ(before + 1, Fw::D3dScreenImage::OpenDraws());
    EXPECT_GE(Fw::D3dScreenImage::MaxOpenDraws(), before + 1);
    screen->end_draw();
    EXPECT_EQ(before, Fw::D3dScreenImage::OpenDraws());
    EXPECT_TRUE(api->journal->empty());  // no target made, nothing bound
}

TEST_F(ScreenImageTest, AnotherClientSizeMakesTheOffScreenTarget) {
    Fw::D3DInterface* d3d = Attach(1920, 1080);
    Fw::D3dScreenImage* screen = d3d->GetScreenImage();
    screen->begin_draw();
    screen->end_draw();
    // X8R8G8B8 render target in the default pool.
    EXPECT_EQ(1u, only("CreateTexture(1024,768,1,1,22,0)").size());
}

TEST_F(ScreenImageTest, DeviceLossAtTheFrameEndReleasesTexturesResetsAndSendsTheStatesAgain) {
    Fw::D3DInterface* d3d = Attach(1024, 768);
    auto img = MakeImage(8, 8, 0xFF102030u);
    d3d->DrawTexturedRect(img.get(), 0, 0, Rect{0, 0, 8, 8}, Color(255, 255, 255), 0, nullptr,
                          false);
    ASSERT_NE(nullptr, img->mTextureData);
    EXPECT_EQ(1u, d3d->GetTexturedImages().count(img.get()));
    // Present finds the device lost; it can be reset at once.
    device->present_results = {D3DERR_DEVICELOST};
    device->cooperative_results = {D3DERR_DEVICENOTRESET, D3D_OK};
    api->journal->clear();
    app->draws_since_frame_end_ = 1;
    EXPECT_TRUE(d3d->FinishFrame());
    long present = find("Present");
    long reset = find("Reset");
    ASSERT_GE(present, 0);
    ASSERT_GT(reset, present);
    // Textures were released before the reset, the states sent again after it.
    EXPECT_EQ(nullptr, img->mTextureData);
    EXPECT_TRUE(d3d->GetTexturedImages().empty());
    EXPECT_GE(find("RS(27,1)", reset), 0);  // alpha blending, set by the frame state
    EXPECT_FALSE(d3d->GetDevice()->lost());
    // The next draw makes the texture again.
    api->journal->clear();
    d3d->DrawTexturedRect(img.get(), 0, 0, Rect{0, 0, 8, 8}, Color(255, 255, 255), 0, nullptr,
                          false);
    EXPECT_NE(nullptr, img->mTextureData);
    EXPECT_EQ(1u, only("CreateTexture(8,8,").size());
}

TEST_F(ScreenImageTest, WhileStillLostTheFrameEndWaits) {
    Fw::D3DInterface* d3d = Attach(1024, 768);
    device->present_results = {D3DERR_DEVICELOST};
    device->cooperative_results = {D3DERR_DEVICELOST};
    app->draws_since_frame_end_ = 1;
    EXPECT_TRUE(d3d->FinishFrame());
    EXPECT_TRUE(d3d->GetDevice()->lost());
    EXPECT_EQ(-1, find("Reset"));
}

TEST_F(ScreenImageTest, TheCursorIsDrawnCentredOnTheCursorPosition) {
    Fw::D3DInterface* d3d = Attach(1024, 768);
    auto cursor = MakeImage(31, 31, 0xFFFFFFFFu);
    EXPECT_TRUE(d3d->SetCursorImage(cursor));
    // The cursor thread writes the position without the lock.
    std::thread writer([d3d] { d3d->SetCursorPosition(100, 100); });
    writer.join();
    app->draws_since_frame_end_ = 1;
    d3d->PresentWithCursor();
    ASSERT_EQ(1u, device->up_vertices.size());
    const auto& bytes = device->up_vertices[0];
    TL v[4];
    std::memcpy(static_cast<void*>(v), bytes.data(), sizeof v);
    EXPECT_EQ(84.5f, v[0].x);  // (100 - 15, 100 - 15) with the half-pixel shift
    EXPECT_EQ(84.5f, v[0].y);
    EXPECT_EQ(115.5f, v[3].x);
    EXPECT_GT(find("Present"), find("DrawPrimitiveUP(5,2,40)"));
    d3d->SetCursorDrawer(nullptr);
}

TEST_F(ScreenImageTest, SettingTheSameCursorDrawerAgainChangesNothing) {
    Fw::D3DInterface* d3d = Attach(1024, 768);
    auto drawer = std::make_shared<Fw::CursorImageDrawer>(MakeImage(4, 4, 0xFFFFFFFFu));
    EXPECT_TRUE(d3d->SetCursorDrawer(drawer));
    EXPECT_FALSE(d3d->SetCursorDrawer(drawer));
    EXPECT_EQ(drawer, d3d->GetCursorDrawer());
    EXPECT_TRUE(d3d->SetCursorDrawer(nullptr));
    EXPECT_FALSE(d3d->SetCursorDrawer(nullptr));
    // An empty image still sets a drawer, which draws nothing.
    EXPECT_TRUE(d3d->SetCursorImage(nullptr));
    ASSERT_NE(nullptr, d3d->GetCursorDrawer());
    app->draws_since_frame_end_ = 1;
    d3d->PresentWithCursor();
    EXPECT_TRUE(device->up_vertices.empty());
    d3d->SetCursorDrawer(nullptr);
}

TEST_F(ScreenImageTest, BlitsAreCutToTheScreenAndAtlasImagesDrawTheirParent) {
    Fw::D3DInterface* d3d = Attach(1024, 768);
    Fw::D3dScreenImage* screen = d3d->GetScreenImage();
    auto parent = MakeImage(64, 64, 0xFF00FF00u);
    Fw::Image sub;
    sub.SetAtlasParent(parent, Rect{16, 8, 10, 10});
    Fw::Graphics g(screen);
    screen->Blit(&sub, -4, 760, Rect{0, 0, 10, 10}, Color(255, 255, 255), 0);
    g.end_draw();
    EXPECT_TRUE(parent->mUsedAsSource);
    ASSERT_EQ(1u, device->up_vertices.size());
    TL v[4];
    std::memcpy(static_cast<void*>(v), device->up_vertices[0].data(), sizeof v);
    // Visible part: x 0..6, y 760..768; source moved by the atlas offset and the cut.
    EXPECT_EQ(-0.5f, v[0].x);
    EXPECT_EQ(5.5f, v[3].x);
    EXPECT_EQ(759.5f, v[0].y);
    EXPECT_EQ(767.5f, v[3].y);
    EXPECT_FLOAT_EQ(20.0f / 64.0f, v[0].tu);
    EXPECT_FLOAT_EQ(26.0f / 64.0f, v[3].tu);
    EXPECT_FLOAT_EQ(8.0f / 64.0f, v[0].tv);
    // Wholly outside: nothing.
    Fw::Graphics g2(screen);
    screen->Blit(parent.get(), 1024, 0, Rect{0, 0, 8, 8}, Color(255, 255, 255), 0);
    g2.end_draw();
    EXPECT_EQ(1u, device->up_vertices.size());
}

TEST_F(ScreenImageTest, FloatBlitsDrawStraightOrClipped) {
    Fw::D3DInterface* d3d = Attach(1024, 768);
    Fw::D3dScreenImage* screen = d3d->GetScreenImage();
    auto img = MakeImage(8, 8, 0xFF0000FFu);
    Fw::Graphics g(screen);
    screen->BlitF(img.get(), 10.25f, 10.0f, Rect{0, 0, 8, 8}, Rect{0, 0, 100, 100}, Color(255, 255, 255), 0);
    screen->BlitF(img.get(), 96.0f, 10.0f, Rect{0, 0, 8, 8}, Rect{0, 0, 100, 100}, Color(255, 255, 255), 0);
    screen->BlitF(img.get(), 200.0f, 10.0f, Rect{0, 0, 8, 8}, Rect{0, 0, 100, 100}, Color(255, 255, 255), 0);
    g.end_draw();
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitiveUP(5,2,40)", "DrawPrimitiveUP(6,2,40)"}),
              only("DrawPrimitiveUP"));
    TL v[4];
    std::memcpy(static_cast<void*>(v), device->up_vertices[0].data(), sizeof v);
    EXPECT_EQ(9.75f, v[0].x);
    // The first is drawn with linear filtering.
    EXPECT_NE(-1, find("SS(0,5,2)"));
}

TEST_F(ScreenImageTest, CoveredSpansAreDrawnAsOneImageAtTheirBoundingBox) {
    Fw::D3DInterface* d3d = Attach(1024, 768);
    Fw::D3dScreenImage* screen = d3d->GetScreenImage();
    Fw::Span spans[2] = {{5, 10, 4}, {6, 12, 3}};  // y, x, width
    std::vector<uint8_t> coverage(size_t(20) * 20, 255);
    Fw::Graphics g(screen);
    screen->FillSpansCovered(spans, 2, Color(255, 0, 0), 0, coverage.data(), 0, 0, 20, 20);
    g.end_draw();
    // The box: x 10..14, y 5..6, drawn in opaque white from a temporary image.
    ASSERT_EQ(1u, device->up_vertices.size());
    TL v[4];
    std::memcpy(static_cast<void*>(v), device->up_vertices[0].data(), sizeof v);
    EXPECT_EQ(9.5f, v[0].x);
    EXPECT_EQ(4.5f, v[0].y);
    EXPECT_EQ(14.5f, v[3].x);
    EXPECT_EQ(6.5f, v[3].y);
    EXPECT_EQ(0xFFFFFFFFu, v[0].diffuse);
    EXPECT_EQ(spans[0].x, 10);  // the caller's spans are left as they were
    // The temporary image's texture went with it.
    EXPECT_TRUE(d3d->GetTexturedImages().empty());
}

// ---- through the software device --------------------------------------------------------

class SoftFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<fw_test::WindowedHost>();
    }
    Fw::D3DInterface* Attach(int logical_w, int logical_h, int client_w, int client_h) {
        app->width_ = logical_w;
        app->height_ = logical_h;
        app->window_width_override_ = client_w;
        app->window_height_override_ = client_h;
        Fw::D3DInterface* d3d = app->GetD3DInterface();
        EXPECT_TRUE(d3d->AttachWindow(1, false));
        return d3d;
    }
    // The back buffer's pixels, rows top first, alpha dropped.
    std::vector<uint32_t> BackBuffer(Fw::D3DInterface* d3d, int& w, int& h) {
        std::shared_ptr<dev::Surface> back;
        EXPECT_GE(d3d->GetDevice()->device()->GetBackBuffer(0, 0, &back), 0);
        D3DSURFACE_DESC desc;
        back->GetDesc(&desc);
        w = int(desc.Width);
        h = int(desc.Height);
        D3DLOCKED_RECT locked;
        EXPECT_GE(back->LockRect(&locked, nullptr, D3DLOCK_READONLY), 0);
        std::vector<uint32_t> out(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[size_t(y) * size_t(w) + size_t(x)] =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                      size_t(y) * size_t(locked.Pitch))[x] &
                    0xFFFFFFu;
        back->UnlockRect();
        return out;
    }

    std::unique_ptr<fw_test::WindowedHost> app;
};

TEST_F(SoftFrameTest, AFrameDrawnByAContextLandsPixelForPixel) {
    Fw::D3DInterface* d3d = Attach(32, 24, 32, 24);
    // A 4 x 2 image with four distinct columns, kept in 32-bit texels.
    auto img = std::make_shared<MemoryImage>();
    const uint32_t c0 = 0xFFFF0000u, c1 = 0xFF00FF00u, c2 = 0xFF0000FFu, c3 = 0xFFFFFF00u;
    std::vector<uint32_t> bits = {c0, c1, c2, c3, c0, c1, c2, c3};
    img->SetBits(bits.data(), 4, 2, true);
    img->mTextureFlags = 8;
    {
        Fw::Graphics g(d3d->GetScreenImage());
        g.SetColor(Color(0, 0, 0));
        g.FillRect(0, 0, 32, 24);
        g.SetColor(Color(255, 0, 255));
        g.FillRect(2, 3, 4, 5);                   // x 2..5, y 3..7
        g.DrawImage(img.get(), 10, 1);            // x 10..13, y 1..2
        g.SetColor(Color(0, 255, 255));
        g.DrawLine(0, 20, 31, 20);                // row 20
        g.DrawImageMirrored(img.get(), 20, 10, true);  // x 20..23 mirrored, y 10..11
        g.SetFastStretch(true);
        g.DrawImageStretched(img.get(), 2, 14, 8, 4);  // each texel 2 x 2 pixels
        // Half transparent white over black.
        g.SetColor(Color(255, 255, 255, 128));
        g.FillRect(28, 0, 2, 2);
    }
    int w = 0, h = 0;
    auto px = BackBuffer(d3d, w, h);
    ASSERT_EQ(32, w);
    ASSERT_EQ(24, h);
    auto at = [&](int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; };
    // Fill: inside and its edges.
    EXPECT_EQ(0xFF00FFu, at(2, 3));
    EXPECT_EQ(0xFF00FFu, at(5, 7));
    EXPECT_EQ(0x000000u, at(1, 3));
    EXPECT_EQ(0x000000u, at(6, 7));
    EXPECT_EQ(0x000000u, at(2, 8));
    // Image, texel for pixel.
    EXPECT_EQ(0xFF0000u, at(10, 1));
    EXPECT_EQ(0x00FF00u, at(11, 1));
    EXPECT_EQ(0x0000FFu, at(12, 2));
    EXPECT_EQ(0xFFFF00u, at(13, 2));
    EXPECT_EQ(0x000000u, at(14, 1));
    EXPECT_EQ(0x000000u, at(10, 3));
    // Line along row 20.
    EXPECT_EQ(0x00FFFFu, at(5, 20));
    EXPECT_EQ(0x00FFFFu, at(15, 20));
    EXPECT_EQ(0x000000u, at(15, 21));
    EXPECT_EQ(0x000000u, at(15, 19));
    // Mirrored image: columns in reverse.
    EXPECT_EQ(0xFFFF00u, at(20, 10));
    EXPECT_EQ(0x0000FFu, at(21, 10));
    EXPECT_EQ(0x00FF00u, at(22, 11));
    EXPECT_EQ(0xFF0000u, at(23, 11));
    EXPECT_EQ(0x000000u, at(24, 10));
    // Stretched image, point sampled.
    EXPECT_EQ(0xFF0000u, at(2, 14));
    EXPECT_EQ(0xFF0000u, at(3, 15));
    EXPECT_EQ(0x00FF00u, at(4, 14));
    EXPECT_EQ(0x0000FFu, at(7, 16));
    EXPECT_EQ(0xFFFF00u, at(9, 17));
    EXPECT_EQ(0x000000u, at(10, 14));
    EXPECT_EQ(0x000000u, at(2, 18));
    EXPECT_EQ(0x000000u, at(1, 14));
    // Blended fill: half of white over black.
    uint32_t blended = at(28, 0);
    EXPECT_NEAR(128, int(blended & 0xFF), 1);
    EXPECT_EQ(blended, at(29, 1));
    app->draws_since_frame_end_ = 1;
    d3d->FinishFrame();
}

TEST_F(SoftFrameTest, ARotatedImageLandsTurnedAndLeavesTheRestOfItsClipAlone) {
    Fw::D3DInterface* d3d = Attach(32, 24, 32, 24);
    // An opaque 8 x 4 image: red on the left half, green on the right half.
    auto img = std::make_shared<MemoryImage>();
    std::vector<uint32_t> bits(32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) bits[size_t(y * 8 + x)] = x < 4 ? 0xFFFF0000u : 0xFF00FF00u;
    img->SetBits(bits.data(), 8, 4, true);
    {
        Fw::Graphics g(d3d->GetScreenImage());
        g.SetColor(Color(0, 0, 255));
        g.FillRect(0, 0, 32, 24);
        g.SetClip(4, 4, 24, 16);
        // A quarter turn about the image centre: the image stands 4 wide and 8 high
        // at x 14..17, y 8..15, its left half on one end.
        g.DrawImageRotated(img.get(), 12.0f, 10.0f, 3.14159265358979 / 2, 4.0f, 2.0f);
    }
    int w = 0, h = 0;
    auto px = BackBuffer(d3d, w, h);
    auto at = [&](int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; };
    // Outside the turned image, inside the clip: untouched.
    EXPECT_EQ(0x0000FFu, at(5, 5));
    EXPECT_EQ(0x0000FFu, at(26, 18));
    EXPECT_EQ(0x0000FFu, at(12, 11));
    EXPECT_EQ(0x0000FFu, at(19, 11));
    // Inside: the two halves one above the other.
    const uint32_t top = at(15, 9), bottom = at(15, 14);
    EXPECT_TRUE((top == 0xFF0000u && bottom == 0x00FF00u) || (top == 0x00FF00u && bottom == 0xFF0000u))
        << std::hex << top << " " << bottom;
    EXPECT_EQ(top, at(16, 9));
    EXPECT_EQ(bottom, at(16, 14));
    app->draws_since_frame_end_ = 1;
    d3d->FinishFrame();
}

TEST_F(SoftFrameTest, TheFrameEndClearIsNotLimitedToTheLastClipRectangle) {
    Fw::D3DInterface* d3d = Attach(32, 24, 32, 24);
    {
        Fw::Graphics g(d3d->GetScreenImage());
        g.SetColor(Color(255, 255, 255));
        g.FillRect(0, 0, 32, 24);
        // The last draw leaves its clip as the device's scissor rectangle.
        g.SetClip(4, 4, 8, 8);
        g.SetColor(Color(255, 0, 0));
        g.FillRect(0, 0, 32, 24);
    }
    app->draws_since_frame_end_ = 1;
    d3d->FinishFrame();
    // The window got the whole frame.
    ASSERT_EQ(32, app->windows.shown_width);
    ASSERT_EQ(24, app->windows.shown_height);
    auto shown = [&](int x, int y) { return app->windows.shown_frame[size_t(y) * 32 + size_t(x)] & 0xFFFFFFu; };
    EXPECT_EQ(0xFFFFFFu, shown(0, 0));
    EXPECT_EQ(0xFF0000u, shown(4, 4));
    EXPECT_EQ(0xFF0000u, shown(11, 11));
    EXPECT_EQ(0xFFFFFFu, shown(12, 12));
    // No borders: the clear after the present covers the whole viewport, not the clip.
    int w = 0, h = 0;
    auto px = BackBuffer(d3d, w, h);
    EXPECT_EQ(size_t(std::count(px.begin(), px.end(), 0u)), px.size());
}

TEST_F(SoftFrameTest, TheOffScreenPictureIsStretchedIntoTheLetterbox) {
    // A 16 x 12 picture in a 64 x 24 client: s = 2, the picture covers x 16..47.
    Fw::D3DInterface* d3d = Attach(16, 12, 64, 24);
    {
        Fw::Graphics g(d3d->GetScreenImage());
        g.SetColor(Color(255, 255, 255));
        g.FillRect(0, 0, 16, 12);
    }
    app->draws_since_frame_end_ = 1;
    d3d->FinishFrame();
    int w = 0, h = 0;
    auto px = BackBuffer(d3d, w, h);
    ASSERT_EQ(64, w);
    auto at = [&](int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; };
    EXPECT_EQ(0x000000u, at(15, 12));  // left border, cleared
    EXPECT_EQ(0xFFFFFFu, at(16, 0));
    EXPECT_EQ(0xFFFFFFu, at(47, 23));
    EXPECT_EQ(0x000000u, at(48, 12));  // right border
}

TEST_F(SoftFrameTest, AfterALostDeviceTheTargetIsMadeAgain) {
    Fw::D3DInterface* d3d = Attach(16, 12, 64, 24);
    auto* soft_api = dynamic_cast<soft::SoftApi*>(d3d->GetDirect3D());
    ASSERT_NE(nullptr, soft_api);
    std::shared_ptr<soft::SoftDevice> lost_device = soft_api->last_device();
    auto frame = [&](const Color& c) {
        {
            Fw::Graphics g(d3d->GetScreenImage());
            g.SetColor(c);
            g.FillRect(0, 0, 16, 12);
        }
        app->draws_since_frame_end_ = 1;
        d3d->FinishFrame();
    };
    frame(Color(255, 255, 255));
    ASSERT_NE(nullptr, d3d->GetScreenImage()->mTarget);
    lost_device->simulate_loss();
    lost_device->simulate_restorable();
    // The present finds the loss; the target goes back before the reset, which succeeds.
    frame(Color(255, 0, 0));
    EXPECT_FALSE(d3d->GetDevice()->lost());
    EXPECT_EQ(nullptr, d3d->GetScreenImage()->mTarget);
    frame(Color(0, 255, 0));
    EXPECT_NE(nullptr, d3d->GetScreenImage()->mTarget);
    int w = 0, h = 0;
    auto px = BackBuffer(d3d, w, h);
    EXPECT_EQ(0x00FF00u, px[size_t(12) * size_t(w) + 30]);
    EXPECT_EQ(0x000000u, px[size_t(12) * size_t(w) + 5]);
}

}  // namespace

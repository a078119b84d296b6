#include "d3d/window_presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "d3d/soft_device.h"
#include "d3d/vertices.h"
#include "platform/clock.h"
#include "platform/window_system.h"

namespace {

using namespace kolta::g::d3d;

// A window system that only records what it is asked to show.
class RecordingWindows final : public platform::WindowSystem {
public:
    bool headless() const override { return true; }
    platform::WindowHandle create_window(const platform::WindowDesc&) override { return 1; }
    void destroy_window(platform::WindowHandle) override {}
    void show_window(platform::WindowHandle, bool) override {}
    void set_window_title(platform::WindowHandle, const std::string&) override {}
    void restore_window(platform::WindowHandle) override {}
    bool is_minimized(platform::WindowHandle) override { return false; }
    bool window_position(platform::WindowHandle, int&, int&) override { return false; }
    platform::Rect work_area() override { return {}; }
    void screen_size(int& w, int& h) override { w = h = 0; }
    int refresh_rate(platform::WindowHandle) override { return 0; }
    bool peek_message(platform::Message&) override { return false; }
    void post_message(const platform::Message&) override {}
    void set_timer(platform::WindowHandle, int, int) override {}
    void kill_timer(platform::WindowHandle, int) override {}
    bool cursor_position(platform::WindowHandle, int&, int&) override { return false; }
    platform::WindowHandle window_under_cursor() override { return 0; }
    void set_cursor(platform::SystemCursor) override {}
    void set_mouse_capture(bool) override {}
    void show_message_box(const std::string&, const std::string&, platform::MessageBoxIcon) override {}
    bool present(platform::WindowHandle window, const std::uint32_t* pixels, int width, int height) override {
        if (window != 1)
            return false;
        ++whole;
        frame.assign(pixels, pixels + size_t(width) * size_t(height));
        frame_width = width;
        frame_height = height;
        return true;
    }

    bool present_rects(platform::WindowHandle window, const std::uint32_t* pixels, int width, int height,
                       const platform::Rect* rects, int count) override {
        if (window != 1)
            return false;
        sent.emplace_back(rects, rects + count);
        for (int i = 0; i < count; ++i)
            for (int y = rects[i].top; y < rects[i].bottom; ++y)
                for (int x = rects[i].left; x < rects[i].right; ++x)
                    frame[size_t(y) * size_t(width) + size_t(x)] = pixels[size_t(y) * size_t(width) + size_t(x)];
        return true;
    }

    std::vector<uint32_t> frame;
    int frame_width = 0, frame_height = 0;
    int whole = 0;  // frames sent whole
    std::vector<std::vector<platform::Rect>> sent;  // the rectangles of each partial present
};

class Clock final : public platform::Clock {
public:
    std::uint32_t ticks() override { return 0; }
    void sleep(int) override {}
};

D3DPRESENT_PARAMETERS parameters(UINT w, UINT h) {
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = w;
    pp.BackBufferHeight = h;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.Windowed = 1;
    pp.SwapEffect = D3DSWAPEFFECT_FLIP;
    return pp;
}

TEST(WindowPresenter, PacksRowsOfAWiderPitch) {
    RecordingWindows windows;
    WindowPresenter presenter(windows, 1);
    // 3 x 2 pixels in rows of 5 words.
    std::vector<uint32_t> rows = {1, 2, 3, 0xDEAD, 0xDEAD, 4, 5, 6, 0xDEAD, 0xDEAD};
    presenter.present(rows.data(), 3, 2, 20);
    EXPECT_EQ(windows.frame, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(windows.frame_width, 3);
    EXPECT_EQ(windows.frame_height, 2);
    EXPECT_EQ(presenter.failed_frames(), 0);
}

TEST(WindowPresenter, IgnoresBadFramesAndCountsRefusedOnes) {
    RecordingWindows windows;
    WindowPresenter presenter(windows, 1);
    std::vector<uint32_t> rows(4, 7);
    presenter.present(nullptr, 2, 2, 8);
    presenter.present(rows.data(), 0, 2, 8);
    presenter.present(rows.data(), 2, 2, 4);  // pitch shorter than a row
    EXPECT_TRUE(windows.frame.empty());
    WindowPresenter gone(windows, 99);
    gone.present(rows.data(), 2, 2, 8);
    EXPECT_EQ(gone.failed_frames(), 1);
}

// Blocks of a 640 x 100 frame painted anew, and the rectangles the window is sent for them.
TEST(WindowPresenter, SendsTheWindowOnlyTheRectanglesInWhichAFrameDiffers) {
    struct Block {
        int left, top, width, height;
    };
    const struct Case {
        const char* what;
        std::vector<Block> blocks;
        std::vector<platform::Rect> sent;
    } cases[] = {
        {"nothing", {}, {}},
        {"a pointer's square", {{40, 40, 16, 16}}, {{40, 40, 56, 56}}},
        {"two squares far apart in the same rows", {{10, 20, 8, 8}, {500, 20, 8, 8}}, {{10, 20, 18, 28}, {500, 20, 508, 28}}},
        {"a pointer's old and new place, overlapping", {{100, 30, 16, 16}, {104, 36, 16, 16}}, {{100, 30, 120, 52}}},
        {"a button across tiles", {{60, 50, 130, 40}}, {{60, 50, 190, 90}}},
        {"a square far below another", {{0, 0, 4, 4}, {0, 90, 4, 4}}, {{0, 0, 4, 4}, {0, 90, 4, 94}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWindows windows;
        WindowPresenter presenter(windows, 1);
        std::vector<uint32_t> frame(640 * 100, 0xFF000000u);
        presenter.present(frame.data(), 640, 100, 640 * 4);
        for (const Block& b : c.blocks)
            for (int y = b.top; y < b.top + b.height; ++y)
                for (int x = b.left; x < b.left + b.width; ++x)
                    frame[size_t(y) * 640 + size_t(x)] = 0xFF00FF00u;
        presenter.present(frame.data(), 640, 100, 640 * 4);
        EXPECT_EQ(windows.frame, frame);
        EXPECT_EQ(presenter.frames_sent(), c.sent.empty() ? 1 : 2);
        EXPECT_EQ(presenter.frames_same(), c.sent.empty() ? 1 : 0);
        ASSERT_EQ(windows.sent.size(), c.sent.empty() ? 0u : 1u);
        if (c.sent.empty())
            continue;
        ASSERT_EQ(windows.sent[0].size(), c.sent.size());
        for (size_t i = 0; i < c.sent.size(); ++i) {
            const platform::Rect& got = windows.sent[0][i];
            EXPECT_EQ(got.left, c.sent[i].left);
            EXPECT_EQ(got.top, c.sent[i].top);
            EXPECT_EQ(got.right, c.sent[i].right);
            EXPECT_EQ(got.bottom, c.sent[i].bottom);
        }
    }
}

// Rows the device says may differ bound the search; none (a repaint) sends the frame whole,
// as does a frame of another size, and a refused present forgets what the window shows.
TEST(WindowPresenter, ARepaintANewSizeAndARefusalSendTheWholeFrame) {
    RecordingWindows windows;
    WindowPresenter presenter(windows, 1);
    std::vector<uint32_t> frame(64 * 32, 1);
    presenter.present(frame.data(), 64, 32, 64 * 4);
    frame[size_t(5) * 64 + 3] = 2;
    frame[size_t(20) * 64 + 3] = 2;
    presenter.present_rows(frame.data(), 64, 32, 64 * 4, 16, 32);
    ASSERT_EQ(windows.sent.size(), 1u);
    ASSERT_EQ(windows.sent[0].size(), 1u);
    EXPECT_EQ(windows.sent[0][0].top, 20);
    windows.frame.clear();
    presenter.present_rows(frame.data(), 64, 32, 64 * 4, 0, 0);
    EXPECT_EQ(windows.frame, frame);
    EXPECT_EQ(windows.sent.size(), 1u);
    std::vector<uint32_t> wider(80 * 32, 3);
    presenter.present(wider.data(), 80, 32, 80 * 4);
    EXPECT_EQ(windows.frame, wider);
    EXPECT_EQ(windows.sent.size(), 1u);
    WindowPresenter gone(windows, 99);
    gone.present(wider.data(), 80, 32, 80 * 4);
    gone.present(wider.data(), 80, 32, 80 * 4);
    EXPECT_EQ(gone.failed_frames(), 2);
    EXPECT_EQ(gone.frames_sent(), 0);
}

// Between the device and the window presenter: which of the two ways each frame comes, and
// its pixels.
class Between final : public Presenter {
public:
    explicit Between(WindowPresenter& to) : to_(to) {}
    void present(const uint32_t* pixels, int width, int height, int pitch) override {
        present_rows(pixels, width, height, pitch, 0, height);
    }
    void present_rows(const uint32_t* pixels, int width, int height, int pitch, int first_row, int end_row) override {
        kinds.push_back('r');
        keep(pixels, width, height, pitch);
        to_.present_rows(pixels, width, height, pitch, first_row, end_row);
    }
    void present_renewed(const uint32_t* pixels, int width, int height, int pitch) override {
        kinds.push_back('w');
        keep(pixels, width, height, pitch);
        to_.present_renewed(pixels, width, height, pitch);
    }
    void present_drawn(const uint32_t* pixels, int width, int height, int pitch, int first_row, int end_row,
                       const RECT* drawn, int count) override {
        kinds.push_back('d');
        keep(pixels, width, height, pitch);
        to_.present_drawn(pixels, width, height, pitch, first_row, end_row, drawn, count);
    }
    std::string kinds;  // r: rows that may differ, w: renewed whole, d: the rectangles drawn known
    std::vector<uint32_t> last;

private:
    void keep(const uint32_t* pixels, int width, int height, int pitch) {
        last.clear();
        for (int y = 0; y < height; ++y)
            last.insert(last.end(), pixels + size_t(y) * size_t(pitch / 4), pixels + size_t(y) * size_t(pitch / 4) + width);
    }
    WindowPresenter& to_;
};

// A frame the device draws again whole because its commands differ from the last frame's over
// all of it (a full-window veil of another colour) comes to the presenter as renewed and is sent
// whole, neither compared nor kept; the frame after it, of a small change only, is sent as the
// rectangles the device drew and kept, so that the one after that sends only what moved. A frame
// the device cannot compare with the last (it does not begin by clearing the window) is never
// taken as renewed. The device's first frame, with nothing on the window to compare with, comes
// renewed too. The window shows every frame as the device drew it.
TEST(WindowPresenter, AFrameDrawnAgainWholeUnderChangedCommandsIsSentWholeUncompared) {
    RecordingWindows windows;
    WindowPresenter window_presenter(windows, 1);
    auto between = std::make_shared<Between>(window_presenter);
    auto api = std::make_shared<soft::SoftApi>();
    api->set_presenter(between);
    D3DPRESENT_PARAMETERS pp = parameters(96, 64);
    std::shared_ptr<dev::Device> device;
    ASSERT_EQ(D3D_OK, api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device));
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetFVF(_D3DTLVERTEX::fvf);
    const auto quad = [&](float x, float y, float w, float h, D3DCOLOR color) {
        _D3DTLVERTEX q[4] = {{x, y, 0, 1, color, 0, 0, 0, 0, 0},
                             {x + w, y, 0, 1, color, 0, 0, 0, 0, 0},
                             {x, y + h, 0, 1, color, 0, 0, 0, 0, 0},
                             {x + w, y + h, 0, 1, color, 0, 0, 0, 0, 0}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof q[0]);
    };
    // clear: the frame begins by clearing the window; veil: the colour over all of it;
    // spot: a small quad's left edge (none below 0).
    const auto frame = [&](bool clear, D3DCOLOR veil, float spot) {
        if (clear)
            device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040u, 1.0f, 0);
        device->BeginScene();
        quad(0, 0, 96, 64, veil);
        if (spot >= 0)
            quad(spot, 10, 8, 8, 0xC0F0E0D0u);
        device->EndScene();
        ASSERT_EQ(D3D_OK, device->Present(nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(windows.frame, between->last) << between->kinds;
    };
    // Where the spot is, was, or both, give or take the rows and columns of slack the device
    // draws around a quad.
    const auto near_spot = [](const platform::Rect& r, int left, int right) {
        return r.left >= left - 2 && r.right <= right + 2 && r.top >= 8 && r.bottom <= 20 && r.left < r.right;
    };
    frame(true, 0x80102030u, -1);  // the first: nothing to compare with, sent whole
    frame(true, 0x80405060u, -1);  // the veil's colour changed: renewed
    frame(true, 0x80102030u, -1);
    EXPECT_EQ(between->kinds, "www");
    EXPECT_EQ(windows.whole, 3);
    EXPECT_TRUE(windows.sent.empty());
    frame(true, 0x80102030u, 20);  // a spot added: its rectangle as the device drew it
    EXPECT_EQ(between->kinds, "wwwd");
    EXPECT_EQ(windows.whole, 3);
    ASSERT_EQ(windows.sent.size(), 1u);
    ASSERT_FALSE(windows.sent[0].empty());
    for (const platform::Rect& r : windows.sent[0])
        EXPECT_TRUE(near_spot(r, 20, 28)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    frame(true, 0x80102030u, 40);  // the spot moved: compared, only where it was and is
    EXPECT_EQ(between->kinds, "wwwdd");
    EXPECT_EQ(windows.whole, 3);
    ASSERT_EQ(windows.sent.size(), 2u);
    for (const platform::Rect& r : windows.sent[1]) {
        EXPECT_TRUE(near_spot(r, 20, 48)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
        EXPECT_GE(r.left, 20);
        EXPECT_LE(r.right, 48);
        EXPECT_GE(r.top, 10);
        EXPECT_LE(r.bottom, 18);
    }
    // Without the clear the frames cannot be compared: never renewed.
    frame(false, 0x80405060u, -1);
    frame(false, 0x80102030u, -1);
    EXPECT_EQ(between->kinds.find('w', 3), std::string::npos) << between->kinds;
    EXPECT_EQ(windows.whole, 3);
}

// Under SDL's dummy video driver the window still has a surface to copy into.
TEST(WindowPresenter, PresentsIntoAnSdlWindowHeadless) {
    Clock clock;
    auto windows = platform::create_window_system(clock);
    ASSERT_NE(windows, nullptr);
    platform::WindowDesc desc;
    desc.title = "presenter";
    desc.width = 64;
    desc.height = 48;
    platform::WindowHandle window = windows->create_window(desc);
    ASSERT_NE(window, 0u);
    auto presenter = std::make_shared<WindowPresenter>(*windows, window);
    auto api = std::make_shared<soft::SoftApi>();
    api->set_presenter(presenter);
    D3DPRESENT_PARAMETERS pp = parameters(64, 48);
    std::shared_ptr<dev::Device> device;
    ASSERT_EQ(D3D_OK, api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                        &pp, &device));
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030u, 1.0f, 0);
    EXPECT_EQ(D3D_OK, device->Present(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(presenter->failed_frames(), 0);
    // A frame of another size than the window is scaled into it.
    D3DPRESENT_PARAMETERS bigger = parameters(100, 80);
    device.reset();
    ASSERT_EQ(D3D_OK, api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                        &bigger, &device));
    EXPECT_EQ(D3D_OK, device->Present(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(presenter->failed_frames(), 0);
    windows->destroy_window(window);
    device->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(presenter->failed_frames(), 1);
}

}  // namespace

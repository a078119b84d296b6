// The software device's recorded frames: drawn when their pixels are needed, not drawn
// again while nothing changes, and never reading a texture after it changed or went.
#include "d3d/soft/soft_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "d3d/soft/soft_test_device.h"
#include "d3d/soft_device.h"
#include "d3d/vertices.h"

namespace kolta::g::d3d::soft {
namespace {

constexpr int kSize = 64;

class Frames : public Presenter {
public:
    void present(const uint32_t* pixels, int width, int height, int pitch) override {
        shown.assign(size_t(width) * size_t(height), 0);
        for (int y = 0; y < height; ++y)
            std::memcpy(shown.data() + size_t(y) * size_t(width), pixels + size_t(y) * size_t(pitch / 4),
                        size_t(width) * 4);
        ++count;
    }
    void present_rows(const uint32_t* pixels, int width, int height, int pitch, int first_row,
                      int end_row) override {
        rows = {first_row, end_row};
        present(pixels, width, height, pitch);
    }
    std::vector<uint32_t> shown;
    int count = 0;
    std::pair<int, int> rows{-1, -1};  // the rows the last present said may have changed
};

class SoftFrameTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        frames = std::make_shared<Frames>();
        made = std::make_unique<TestDevice>(kSize, kSize, frames);
        device = made->device;
        ASSERT_TRUE(device);
        device->set_worker_count(GetParam());
        device->set_pool_min_pixels(0);
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetFVF(kTLFVF);
    }

    std::shared_ptr<dev::Texture> texture(uint32_t color) {
        std::shared_ptr<dev::Texture> t;
        EXPECT_EQ(D3D_OK, device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t));
        fill(*t, color);
        return t;
    }

    static void fill(dev::Texture& t, uint32_t color) {
        D3DLOCKED_RECT lr;
        ASSERT_EQ(D3D_OK, t.LockRect(0, &lr, nullptr, 0));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + 4 * x, &color, 4);
        t.UnlockRect(0);
    }

    // The whole target cleared, then a stretched textured quad over its middle.
    void draw_frame(dev::Texture* t) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        device->SetTexture(0, t);
        const float a = 15.5f, b = 47.5f;
        TLVertex q[4] = {{a, a, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0},
                         {b, a, 0, 1, 0xFFFFFFFF, 0, 1, 0, 0, 0},
                         {a, b, 0, 1, 0xFFFFFFFF, 0, 0, 1, 0, 0},
                         {b, b, 0, 1, 0xFFFFFFFF, 0, 1, 1, 0, 0}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }

    uint32_t centre() const { return frames->shown[size_t(kSize / 2) * kSize + kSize / 2]; }

    std::unique_ptr<TestDevice> made;
    std::shared_ptr<Frames> frames;
    std::shared_ptr<SoftDevice> device;
};

TEST_P(SoftFrameTest, AnUnchangedFrameIsNotDrawnAgainAndChangesAreSeen) {
    auto red = texture(0xFFFF0000);
    draw_frame(red.get());
    EXPECT_EQ(centre(), 0xFFFF0000u);
    const int drawn = device->frames_drawn();
    for (int i = 0; i < 3; ++i)
        draw_frame(red.get());
    EXPECT_EQ(device->frames_drawn(), drawn);
    EXPECT_EQ(device->frames_unchanged(), 3);
    EXPECT_EQ(frames->count, 4);
    EXPECT_EQ(centre(), 0xFFFF0000u);

    // The same draws over a texture whose texels changed.
    fill(*red, 0xFF00FF00);
    draw_frame(red.get());
    EXPECT_EQ(centre(), 0xFF00FF00u);
    // A target written by a lock is drawn into again.
    std::shared_ptr<dev::Surface> back;
    device->GetBackBuffer(0, 0, &back);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(D3D_OK, back->LockRect(&lr, nullptr, 0));
    std::memset(lr.pBits, 0x7F, size_t(lr.Pitch) * kSize);
    back->UnlockRect();
    draw_frame(red.get());
    EXPECT_EQ(centre(), 0xFF00FF00u);
    EXPECT_EQ(frames->shown[0], 0xFF000000u);
    EXPECT_EQ(device->frames_unchanged(), 3);
}

TEST_P(SoftFrameTest, APresentTellsWhichRowsChangedSinceTheLastOne) {
    auto red = texture(0xFFFF0000);
    draw_frame(red.get());
    EXPECT_EQ(frames->rows, std::make_pair(0, kSize));
    draw_frame(red.get());  // the same frame: nothing written
    EXPECT_EQ(frames->rows.first, frames->rows.second);
    // A quad over rows 20 to 29 only: the rows drawn again lie around them.
    device->BeginScene();
    device->SetTexture(0, nullptr);
    TLVertex q[4] = {{20.5f, 20.5f, 0, 1, 0xFF00FF00, 0, 0, 0, 0, 0},
                     {30.5f, 20.5f, 0, 1, 0xFF00FF00, 0, 0, 0, 0, 0},
                     {20.5f, 30.5f, 0, 1, 0xFF00FF00, 0, 0, 0, 0, 0},
                     {30.5f, 30.5f, 0, 1, 0xFF00FF00, 0, 0, 0, 0, 0}};
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_LE(frames->rows.first, 21);
    EXPECT_GE(frames->rows.second, 31);
    EXPECT_LT(frames->rows.second - frames->rows.first, kSize);
    // A locked write may touch any row.
    std::shared_ptr<dev::Surface> back;
    device->GetBackBuffer(0, 0, &back);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(D3D_OK, back->LockRect(&lr, nullptr, 0));
    back->UnlockRect();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(frames->rows, std::make_pair(0, kSize));
}

TEST_P(SoftFrameTest, FramesThatChangeEveryTimeAreDrawnAndRepeatsAreFoundUnchanged) {
    // Each drawn frame's buffers are reused by the frame after next: the comparison with
    // the last frame must still see that frame whole.
    auto red = texture(0xFFFF0000);
    auto green = texture(0xFF00FF00);
    const struct {
        dev::Texture* texture;
        uint32_t centre;
        int unchanged;  // frames found unchanged so far
    } frames_in_turn[] = {
        {red.get(), 0xFFFF0000u, 0},   {green.get(), 0xFF00FF00u, 0}, {red.get(), 0xFFFF0000u, 0},
        {red.get(), 0xFFFF0000u, 1},   {green.get(), 0xFF00FF00u, 1}, {green.get(), 0xFF00FF00u, 2},
        {green.get(), 0xFF00FF00u, 3}, {red.get(), 0xFFFF0000u, 3},   {green.get(), 0xFF00FF00u, 3},
        {red.get(), 0xFFFF0000u, 3},   {red.get(), 0xFFFF0000u, 4},
    };
    int i = 0;
    for (const auto& f : frames_in_turn) {
        SCOPED_TRACE(i++);
        draw_frame(f.texture);
        EXPECT_EQ(centre(), f.centre);
        EXPECT_EQ(frames->shown[0], 0xFF000000u);
        EXPECT_EQ(device->frames_unchanged(), f.unchanged);
    }
    EXPECT_EQ(device->frames_drawn(), 7);
}

TEST_P(SoftFrameTest, ATextureReleasedAfterItsDrawIsStillDrawn) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    {
        auto blue = texture(0xFF0000FF);
        device->SetTexture(0, blue.get());
        TLVertex q[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0, 0, 0, 0},
                         {kSize - 0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 1, 0, 0, 0},
                         {-0.5f, kSize - 0.5f, 0, 1, 0xFFFFFFFF, 0, 0, 1, 0, 0},
                         {kSize - 0.5f, kSize - 0.5f, 0, 1, 0xFFFFFFFF, 0, 1, 1, 0, 0}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
        device->SetTexture(0, nullptr);
    }
    // A lock mid-scene sees the draws made before it.
    std::shared_ptr<dev::Surface> back;
    device->GetBackBuffer(0, 0, &back);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(D3D_OK, back->LockRect(&lr, nullptr, D3DLOCK_READONLY));
    uint32_t pixel;
    std::memcpy(&pixel, static_cast<const uint8_t*>(lr.pBits) + 5 * lr.Pitch + 5 * 4, 4);
    back->UnlockRect();
    EXPECT_EQ(pixel, 0xFF0000FFu);
    device->EndScene();
}

INSTANTIATE_TEST_SUITE_P(Workers, SoftFrameTest, ::testing::Values(1, 4));

// Clears and draws in every order a screen makes them, drawn on one thread and cut into
// bands over the pool (each band clearing its own rows just before its draws): the same
// bytes.
class ClearsAndDraws {
public:
    static constexpr int kWidth = 320, kHeight = 240;

    explicit ClearsAndDraws(int workers) {
        made = std::make_unique<TestDevice>(kWidth, kHeight);
        device = made->device;
        device->set_worker_count(workers);
        device->set_pool_min_pixels(0);
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetFVF(kTLFVF);
    }

    // Untextured half-transparent squares of side size from (x, y), a step apart.
    void squares(int count, float x, float y, float size, float step, D3DCOLOR color) {
        for (int i = 0; i < count; ++i, x += step, y += step * 0.7f) {
            const float r = x + size, b = y + size;
            TLVertex q[4] = {{x, y, 0, 1, color, 0, 0, 0, 0, 0},
                             {r, y, 0, 1, color, 0, 0, 0, 0, 0},
                             {x, b, 0, 1, color, 0, 0, 0, 0, 0},
                             {r, b, 0, 1, color, 0, 0, 0, 0, 0}};
            device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
        }
    }

    void clear(D3DCOLOR color, std::vector<D3DRECT> rects = {}) {
        device->Clear(DWORD(rects.size()), rects.empty() ? nullptr : rects.data(), D3DCLEAR_TARGET, color, 1.0f, 0);
    }

    std::vector<uint32_t> pixels() {
        std::shared_ptr<dev::Surface> back;
        device->GetBackBuffer(0, 0, &back);
        D3DLOCKED_RECT lr;
        std::vector<uint32_t> out;
        if (back->LockRect(&lr, nullptr, D3DLOCK_READONLY) != D3D_OK)
            return out;
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch);
            out.insert(out.end(), row, row + kWidth);
        }
        back->UnlockRect();
        return out;
    }

    std::unique_ptr<TestDevice> made;
    std::shared_ptr<SoftDevice> device;
};

TEST(SoftFrameClears, ClearsAndDrawsInAnyOrderGiveTheOneThreadPicture) {
    struct Case {
        const char* name;
        void (*frame)(ClearsAndDraws&);
    };
    const Case cases[] = {
        {"a whole clear, then draws",
         [](ClearsAndDraws& s) {
             s.clear(0xFF204060);
             s.squares(30, -10.5f, -8.5f, 40, 11, 0x80FF8040);
         }},
        {"a clear of a list of rectangles, then draws",
         [](ClearsAndDraws& s) {
             s.clear(0xFF101010);
             // Across band edges, overlapping, partly and wholly off the target, empty.
             s.clear(0xFF80C0E0, {{5, 3, 300, 17}, {40, 10, 90, 230}, {200, 100, 400, 300}, {-50, -50, -10, -10},
                                  {60, 60, 60, 90}, {0, 119, 320, 121}});
             s.squares(20, 2.5f, 1.5f, 33, 14, 0x60FFFFFF);
         }},
        {"clears between draws",
         [](ClearsAndDraws& s) {
             s.clear(0xFF000000);
             s.squares(15, 0.5f, 0.5f, 50, 15, 0xA0FF0000);
             s.clear(0xFF00FF00, {{30, 20, 250, 200}});
             s.squares(15, 100.5f, 5.5f, 50, 9, 0x7000FFFF);
             s.clear(0xFF0000FF, {{0, 150, 320, 160}});
             s.squares(10, 20.5f, 140.5f, 30, 12, 0x40FFFF00);
         }},
        {"partial clears: a viewport and a scissor rectangle",
         [](ClearsAndDraws& s) {
             s.clear(0xFF303030);
             D3DVIEWPORT9 vp{17, 23, 200, 150, 0.0f, 1.0f};
             s.device->SetViewport(&vp);
             s.clear(0xFFC08040);
             s.squares(12, 0.5f, 0.5f, 40, 20, 0x90FFFFFF);
             vp = D3DVIEWPORT9{0, 0, UINT(ClearsAndDraws::kWidth), UINT(ClearsAndDraws::kHeight), 0.0f, 1.0f};
             s.device->SetViewport(&vp);
             const RECT scissor{50, 61, 290, 199};
             s.device->SetScissorRect(&scissor);
             s.device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
             s.clear(0xFF4080C0, {{0, 0, 100, 100}, {150, 90, 320, 240}});
             s.squares(12, 30.5f, 40.5f, 40, 17, 0x80FF00FF);
             s.device->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
         }},
        {"draws, then a clear over part of them",
         [](ClearsAndDraws& s) {
             s.clear(0xFF000080);
             s.squares(25, 0.5f, 0.5f, 60, 10, 0xC0FFFFFF);
             s.clear(0xFF808000, {{100, 50, 220, 190}});
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pictures[2];
        for (int pool = 0; pool < 2; ++pool) {
            ClearsAndDraws scene(pool ? 4 : 1);
            scene.device->BeginScene();
            c.frame(scene);
            scene.device->EndScene();
            if (pool) {
                EXPECT_GT(scene.device->last_frame_bands(), 1) << c.name;
            }
            pictures[pool] = scene.pixels();
        }
        ASSERT_EQ(pictures[0].size(), size_t(ClearsAndDraws::kWidth) * ClearsAndDraws::kHeight) << c.name;
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < pictures[0].size(); ++i)
            if (pictures[0][i] != pictures[1][i] && differing++ == 0)
                first = i;
        EXPECT_EQ(differing, 0u) << c.name << ": first at (" << first % ClearsAndDraws::kWidth << ", "
                                 << first / ClearsAndDraws::kWidth << ")";
    }
}

// A frame after one into the same untouched target draws again only the rows in which
// the two differ, and gives the bytes a device drawing it whole gives.
TEST(SoftFrameRows, OnlyTheRowsOfWhatChangedAreDrawnAgainAndThePictureIsTheWholeFrames) {
    struct Frame {
        const char* name;
        float pointer_x, pointer_y;  // a 12-pixel square drawn last, as the cursor is
        bool extra;                  // one more square amid the others
        // Rows drawn again after the frame before (-1: all): a draw's rows and up to four of
        // slack.
        int64_t rows;
    };
    const Frame frames[] = {
        {"first frame", 100.5f, 100.5f, false, -1},
        {"the same again", 100.5f, 100.5f, false, 0},
        {"the pointer moves within its rows", 140.5f, 104.5f, false, 12 + 4 + 4},
        {"the pointer moves down", 140.5f, 200.5f, false, 2 * (12 + 4)},
        {"a square appears", 140.5f, 200.5f, true, 40 + 4},
    };
    for (int workers : {1, 4}) {
        ClearsAndDraws scene(workers);
        auto draw = [&](ClearsAndDraws& s, const Frame& f) {
            s.device->BeginScene();
            s.clear(0xFF204060);
            s.squares(8, 10.5f, 5.5f, 30, 25, 0x80FF8040);
            if (f.extra)
                s.squares(1, 200.5f, 20.5f, 40, 0, 0xC000FF00);
            s.squares(6, 20.5f, 120.5f, 30, 30, 0x6040FFFF);
            s.squares(1, f.pointer_x, f.pointer_y, 12, 0, 0xFFFFFFFF);
            s.device->EndScene();
        };
        for (const Frame& f : frames) {
            SCOPED_TRACE(std::string(f.name) + (workers > 1 ? ", pool" : ""));
            const int64_t before = scene.device->rows_drawn();
            draw(scene, f);
            const int64_t rows = scene.device->rows_drawn() - before;
            if (f.rows < 0)
                EXPECT_EQ(rows, ClearsAndDraws::kHeight);
            else
                EXPECT_LE(rows, f.rows);
            EXPECT_GE(rows, f.rows < 0 ? 0 : f.rows - 6);
            ClearsAndDraws whole(1);
            draw(whole, f);
            EXPECT_EQ(scene.pixels(), whole.pixels());
        }
    }
}

// Frames of a row of squares drawn one by one and of a batch of squares in one draw, as a
// screen's animations are: only the rectangles of what changed are drawn again (the
// squares' boxes with a few pixels of slack, old place and new), not the draws between
// two changes nor the rows of the batch's unmoved squares, and the picture is the whole
// frame's.
TEST(SoftFrameRows, OnlyTheRectanglesOfWhatChangedAreDrawnAgain) {
    struct Frame {
        const char* name;
        D3DCOLOR first, last;  // the colours of the row's first and last squares
        float moved_x;         // the batch's third square's left side
        int64_t most_pixels;   // drawn again (-1: the whole frame)
    };
    constexpr D3DCOLOR kRow = 0x80FF8040, kOther = 0x8040FF40;
    // A square of 20 from a half pixel and its slack: 24 x 24.
    constexpr int64_t kBox = 24 * 24;
    const Frame frames[] = {
        {"first frame", kRow, kRow, 100.5f, -1},
        {"the same again", kRow, kRow, 100.5f, 0},
        {"the first and the last square of the row change", kOther, kOther, 100.5f, 2 * kBox},
        {"a square of the batch moves apart", kOther, kOther, 180.5f, 2 * kBox},
        {"a square of the batch moves back a little", kOther, kOther, 170.5f, 34 * 24},
    };
    auto draw = [](ClearsAndDraws& s, const Frame& f) {
        s.device->BeginScene();
        s.clear(0xFF204060);
        s.squares(1, 10.5f, 10.5f, 20, 0, f.first);
        s.squares(6, 40.5f, 10.5f, 20, 30, kRow);
        s.squares(1, 280.5f, 10.5f, 20, 0, f.last);
        std::vector<TLVertex> batch;
        for (const float x : {20.5f, 60.5f, f.moved_x, 220.5f}) {
            const float y = 200.5f, r = x + 20, b = y + 20;
            const TLVertex a{x, y, 0, 1, 0xC0FFFFFF, 0, 0, 0, 0, 0}, c{r, y, 0, 1, 0xC0FFFFFF, 0, 0, 0, 0, 0},
                d{x, b, 0, 1, 0xC0FFFFFF, 0, 0, 0, 0, 0}, e{r, b, 0, 1, 0xC0FFFFFF, 0, 0, 0, 0, 0};
            batch.insert(batch.end(), {a, c, d, d, c, e});
        }
        s.device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, UINT(batch.size() / 3), batch.data(), sizeof(TLVertex));
        s.device->EndScene();
    };
    for (int workers : {1, 4}) {
        ClearsAndDraws scene(workers);
        for (const Frame& f : frames) {
            SCOPED_TRACE(std::string(f.name) + (workers > 1 ? ", pool" : ""));
            const int drawn = scene.device->frames_drawn();
            draw(scene, f);
            const int64_t pixels = scene.device->frames_drawn() > drawn ? scene.device->last_frame_pixels() : 0;
            if (f.most_pixels < 0)
                EXPECT_EQ(pixels, int64_t(ClearsAndDraws::kWidth) * ClearsAndDraws::kHeight);
            else
                EXPECT_LE(pixels, f.most_pixels);
            EXPECT_GE(pixels, f.most_pixels < 0 ? 0 : f.most_pixels / 2);
            ClearsAndDraws whole(1);
            draw(whole, f);
            EXPECT_EQ(scene.pixels(), whole.pixels());
        }
    }
}

// A part of the screen drawn over the last whole frame (a few controls drawn again within a
// scissor rectangle, the clear that waits after the present dropped): drawn where its
// commands reach, and the whole frame kept, so that the next whole frame is compared with
// it and draws again what it changed and what the parts drew. The pictures are the whole
// frames' every time.
TEST(SoftFrameParts, APartDrawnOverTheLastWholeFrameKeepsItForTheNextComparison) {
    constexpr D3DCOLOR kBack = 0xFF204060, kFirst = 0xC0FF8040, kSecond = 0xC040FF40;
    const RECT mark{100, 100, 140, 130};
    // As the application draws: each frame after the first starts with the clear of the
    // whole target that the application records after a present; everything is drawn under
    // a scissor rectangle (the whole target's, or the part's).
    const RECT everything{0, 0, ClearsAndDraws::kWidth, ClearsAndDraws::kHeight};
    auto whole = [&](ClearsAndDraws& s, D3DCOLOR at_mark, D3DCOLOR corner) {
        s.device->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
        s.clear(0xFF000000);
        s.device->BeginScene();
        s.device->SetScissorRect(&everything);
        s.device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
        s.clear(kBack);
        s.squares(6, 10.5f, 10.5f, 20, 30, 0x80FFFFFF);
        s.squares(1, float(mark.left), float(mark.top), 30, 0, at_mark);
        s.squares(1, 280.5f, 200.5f, 20, 0, corner);
        s.device->EndScene();
        s.device->Present(nullptr, nullptr, nullptr, nullptr);
    };
    auto part = [&](ClearsAndDraws& s, D3DCOLOR at_mark) {
        s.device->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
        s.clear(0xFF000000);
        std::shared_ptr<dev::Surface> back;
        s.device->GetBackBuffer(0, 0, &back);
        ASSERT_TRUE(s.device->ReadyForPart(back.get()));
        s.device->BeginScene();
        s.device->SetScissorRect(&mark);
        s.device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
        s.clear(kBack);
        s.squares(6, 10.5f, 10.5f, 20, 30, 0x80FFFFFF);
        s.squares(1, float(mark.left), float(mark.top), 30, 0, at_mark);
        s.device->EndScene();
        s.device->Present(nullptr, nullptr, nullptr, nullptr);
    };
    auto changes = [](ClearsAndDraws& s) {
        std::shared_ptr<dev::Surface> back;
        s.device->GetBackBuffer(0, 0, &back);
        std::vector<RECT> rects;
        EXPECT_TRUE(s.device->LastFrameChanges(back.get(), rects));
        int64_t area = 0;
        for (const RECT& r : rects) area += int64_t(r.right - r.left) * (r.bottom - r.top);
        return area;
    };
    auto expect_picture = [&](ClearsAndDraws& s, D3DCOLOR at_mark, D3DCOLOR corner) {
        ClearsAndDraws alone(1);
        whole(alone, at_mark, corner);
        EXPECT_EQ(s.pixels(), alone.pixels());
    };
    for (int workers : {1, 4}) {
        SCOPED_TRACE(workers > 1 ? "pool" : "one thread");
        ClearsAndDraws scene(workers);
        whole(scene, kFirst, kFirst);
        whole(scene, kFirst, kFirst);
        EXPECT_EQ(changes(scene), 0) << "the same again";
        part(scene, kSecond);
        EXPECT_EQ(scene.device->parts_drawn(), 1);
        EXPECT_LE(scene.device->last_frame_pixels(), int64_t(40 * 30));
        expect_picture(scene, kSecond, kFirst);
        // The next whole frame changes the corner too: drawn there and where the part drew.
        const int drawn = scene.device->frames_drawn();
        whole(scene, kSecond, kSecond);
        EXPECT_EQ(scene.device->frames_drawn(), drawn + 1);
        EXPECT_LE(scene.device->last_frame_pixels(), int64_t(2 * 40 * 32 + 2 * 24 * 24));
        // Each command's own rectangle, in either frame, and the part's.
        const int64_t changed = changes(scene);
        EXPECT_GE(changed, int64_t(40 * 30));
        EXPECT_LE(changed, int64_t(4 * 40 * 32 + 4 * 24 * 24));
        expect_picture(scene, kSecond, kSecond);
        whole(scene, kSecond, kSecond);
        EXPECT_EQ(changes(scene), 0) << "the parts are drawn again once";
    }
}

// A frame drawn into a render target and copied into the back buffer, as the screen
// image is: a copy of an unchanged target changes nothing, and after a change copies the
// rows that changed; the back buffer is the whole copy's every time.
TEST(SoftFrameRows, ACopyOfARenderTargetCopiesOnlyWhatChanged) {
    ClearsAndDraws scene(1);
    std::shared_ptr<dev::Texture> layer;
    ASSERT_EQ(D3D_OK, scene.device->CreateTexture(ClearsAndDraws::kWidth, ClearsAndDraws::kHeight, 1,
                                                  D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &layer));
    std::shared_ptr<dev::Surface> back, level;
    scene.device->GetRenderTarget(0, &back);
    layer->GetSurfaceLevel(0, &level);
    const float spots[][2] = {{30.5f, 40.5f}, {30.5f, 40.5f}, {60.5f, 41.5f}, {60.5f, 150.5f}, {60.5f, 150.5f}};
    for (const auto& spot : spots) {
        scene.device->BeginScene();
        scene.device->SetRenderTarget(0, level.get());
        scene.clear(0xFF102030);
        scene.squares(10, 5.5f, 5.5f, 30, 21, 0x80FFC080);
        scene.squares(1, spot[0], spot[1], 20, 0, 0xFFFFFFFF);
        scene.device->SetRenderTarget(0, back.get());
        scene.device->EndScene();
        ASSERT_EQ(D3D_OK, scene.device->StretchRect(level.get(), nullptr, back.get(), nullptr, D3DTEXF_LINEAR));
        const std::vector<uint32_t> shown = scene.pixels();
        // The whole copy, made by a second device of the same frame.
        ClearsAndDraws whole(1);
        whole.clear(0xFF102030);
        whole.squares(10, 5.5f, 5.5f, 30, 21, 0x80FFC080);
        whole.squares(1, spot[0], spot[1], 20, 0, 0xFFFFFFFF);
        std::vector<uint32_t> want = whole.pixels();
        EXPECT_EQ(shown, want) << spot[0] << ", " << spot[1];
    }
}

// A screen frame with a layer drawn in its middle, as a fader draws one: the screen's
// commands before and after the layer's are one frame, so that a frame like the last one
// draws nothing, copies nothing and leaves the back buffer as it was presented; the
// clear of the back buffer after each present, under the whole copy, is never seen.
// Whenever one part reads what the other writes, the order of the calls holds.
class LayeredFrames : public ClearsAndDraws {
public:
    LayeredFrames() : ClearsAndDraws(1) {
        EXPECT_EQ(D3D_OK, device->CreateTexture(kWidth, kHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                                D3DPOOL_DEFAULT, &screen));
        EXPECT_EQ(D3D_OK, device->CreateTexture(kWidth, kHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                                D3DPOOL_DEFAULT, &layer));
        device->GetRenderTarget(0, &back);
        screen->GetSurfaceLevel(0, &screen_level);
        layer->GetSurfaceLevel(0, &layer_level);
    }

    void target(const std::shared_ptr<dev::Surface>& s) {
        device->SetRenderTarget(0, s.get());
        if (flush_each_step)
            flush();
    }
    // Draws every recorded command now (a lock of any surface does).
    void flush() {
        D3DLOCKED_RECT lr;
        if (back->LockRect(&lr, nullptr, D3DLOCK_READONLY) == D3D_OK)
            back->UnlockRect();
    }
    void draw_texture(dev::Texture* t, float x, float y, float size, D3DCOLOR color) {
        device->SetTexture(0, t);
        const float r = x + size, b = y + size;
        TLVertex q[4] = {{x, y, 0, 1, color, 0, 0, 0, 0, 0},
                         {r, y, 0, 1, color, 0, 1, 0, 0, 0},
                         {x, b, 0, 1, color, 0, 0, 1, 0, 0},
                         {r, b, 0, 1, color, 0, 1, 1, 0, 0}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(TLVertex));
        device->SetTexture(0, nullptr);
    }
    // The frame end, in the interface's order: the copy to the back buffer, the end of the
    // scene, the present, the clear after it.
    void finish() {
        target(back);
        EXPECT_EQ(D3D_OK, device->StretchRect(screen_level.get(), nullptr, back.get(), nullptr, D3DTEXF_LINEAR));
        device->EndScene();
        changed.push_back(device->BackBufferChanged());
        drawn.push_back(device->frames_drawn());
        device->Present(nullptr, nullptr, nullptr, nullptr);
        shown = pixels();
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    }

    bool flush_each_step = false;
    std::shared_ptr<dev::Texture> screen, layer;
    std::shared_ptr<dev::Surface> back, screen_level, layer_level;
    std::vector<bool> changed;  // the back buffer, at each present
    std::vector<int> drawn;     // frames drawn in all, at each present
    std::vector<uint32_t> shown;  // the back buffer presented last
};

TEST(SoftFrameLayers, AScreenFrameAroundALayerIsOneFrameAndKeepsTheOrderOfItsReads) {
    struct Case {
        const char* name;
        void (*frame)(LayeredFrames&, int n);
        bool repeats_unchanged;  // every frame is the first again
    };
    const Case cases[] = {
        {"the screen's background, the layer, the layer drawn on the screen, the cursor",
         [](LayeredFrames& s, int) {  // the same every time
             s.target(s.screen_level);
             s.clear(0xFF203020);
             s.target(s.layer_level);
             s.clear(0x00000000);
             s.squares(8, 10.5f, 10.5f, 40, 25, 0xC0FF8040);
             s.target(s.screen_level);
             s.draw_texture(s.layer.get(), -0.5f, -0.5f, float(LayeredFrames::kWidth), 0xF0FFFFFF);
             s.squares(1, 100.5f, 100.5f, 12, 0, 0xFFFFFFFF);
         },
         true},
        {"the screen reads the layer before and after the layer changes",
         [](LayeredFrames& s, int n) {
             s.target(s.screen_level);
             s.clear(0xFF000040);
             s.draw_texture(s.layer.get(), 20.5f, 20.5f, 100, 0xFFFFFFFF);  // last frame's layer
             s.target(s.layer_level);
             s.clear(n % 2 ? 0xFF00FF00 : 0xFFFF0000);
             s.target(s.screen_level);
             s.draw_texture(s.layer.get(), 150.5f, 20.5f, 100, 0xFFFFFFFF);
         },
         false},
        {"the layer reads the screen's first part",
         [](LayeredFrames& s, int n) {
             s.target(s.screen_level);
             s.clear(0xFF101010);
             s.squares(3, 5.5f + float(n), 5.5f, 30, 40, 0xFF80FF80);
             s.target(s.layer_level);
             s.clear(0xFF000000);
             s.draw_texture(s.screen.get(), 0.5f, 60.5f, 200, 0xFFFFFFFF);
             s.target(s.screen_level);
             s.clear(0xFF404040, {{0, 120, 320, 240}});
             s.draw_texture(s.layer.get(), 30.5f, 100.5f, 120, 0xFFFFFFFF);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One device after the other: a lock in one draws what the other recorded.
        LayeredFrames recorded, stepped;
        stepped.flush_each_step = true;
        std::vector<std::vector<uint32_t>> shown[2];
        int i = 0;
        for (LayeredFrames* s : {&recorded, &stepped}) {
            for (int n = 0; n < 4; ++n) {
                s->device->BeginScene();
                c.frame(*s, n);
                s->finish();
                shown[i].push_back(s->shown);
            }
            ++i;
        }
        for (int n = 0; n < 4; ++n) {
            const auto &got = shown[0][size_t(n)], &want = shown[1][size_t(n)];
            ASSERT_EQ(got.size(), want.size());
            size_t differing = 0, first = 0;
            for (size_t k = 0; k < got.size(); ++k)
                if (got[k] != want[k] && differing++ == 0)
                    first = k;
            EXPECT_EQ(differing, 0u) << "frame " << n << ": first at (" << first % LayeredFrames::kWidth << ", "
                                     << first / LayeredFrames::kWidth << "): " << std::hex << got[first] << " for "
                                     << want[first];
            EXPECT_NE(want, std::vector<uint32_t>(want.size(), 0u)) << "frame " << n;
        }
        if (c.repeats_unchanged) {
            // The first frame and its three repeats: drawn, then nothing drawn or shown.
            EXPECT_EQ(recorded.changed, (std::vector<bool>{true, false, false, false}));
            EXPECT_EQ(recorded.drawn.back(), recorded.drawn.front());
        }
    }
}

// An opaque quad of one colour is filled as a rectangle: the bytes of its two triangles.
TEST(SoftFrameRows, AnOpaqueQuadOfOneColourGivesTheBytesOfItsTriangles) {
    const struct {
        float left, top, right, bottom;
    } quads[] = {{-0.5f, -0.5f, ClearsAndDraws::kWidth - 0.5f, ClearsAndDraws::kHeight - 0.5f},
                 {10.25f, 3.5f, 200.75f, 100.5f},
                 {-40.0f, 50.5f, 400.0f, 51.0f},
                 {5.5f, 5.5f, 5.5f, 90.0f}};
    for (const auto& q : quads) {
        std::vector<uint32_t> pictures[2];
        for (int fast = 0; fast < 2; ++fast) {
            ClearsAndDraws s(1);
            s.device->set_fast_paths(fast != 0);
            s.device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
            s.device->BeginScene();
            s.clear(0xFF102030);
            TLVertex v[4] = {{q.left, q.top, 0, 1, 0xFF6080A0, 0, 0, 0, 0, 0},
                             {q.right, q.top, 0, 1, 0xFF6080A0, 0, 0, 0, 0, 0},
                             {q.left, q.bottom, 0, 1, 0xFF6080A0, 0, 0, 0, 0, 0},
                             {q.right, q.bottom, 0, 1, 0xFF6080A0, 0, 0, 0, 0, 0}};
            s.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(TLVertex));
            s.device->EndScene();
            pictures[fast] = s.pixels();
        }
        EXPECT_EQ(pictures[0], pictures[1]) << q.left << ", " << q.top << ", " << q.right << ", " << q.bottom;
    }
}

// A frame of squares under a large textured quad whose pixels do not depend on what is
// under them (opaque texels blended, any texels copied; unscaled, halved and scaled up, as
// a strip and as two triangles of either diagonal, at whole and sub-pixel places, partly off
// the target), under quads that do (a texel or the colour not opaque): the words are those
// of every command drawn, on one thread and on four, and those of the general path.
TEST(SoftFrameRows, WhatALaterOpaqueQuadCoversIsNotDrawnAndThePictureStaysTheSame) {
    struct Cover {
        float left, top, right, bottom;
        float texels;  // texels a pixel across
        bool copy, opaque_texels, opaque_colour;
        int shape;  // 0 strip, 1 triangles across one diagonal, 2 across the other
    };
    const float w = float(ClearsAndDraws::kWidth), h = float(ClearsAndDraws::kHeight);
    const Cover covers[] = {
        {-0.5f, -0.5f, w - 0.5f, h - 0.5f, 1.0f, false, true, true, 0},
        {-0.5f, -0.5f, w - 0.5f, h - 0.5f, 1.0f, false, true, true, 1},
        {-20.0f, 10.25f, w + 7.0f, h - 30.5f, 0.5f, false, true, true, 2},
        {30.5f, -9.5f, 250.75f, 200.0f, 2.0f, true, false, true, 0},
        {30.5f, -9.5f, 250.75f, 200.0f, 2.0f, true, false, true, 1},
        {0.0f, 0.0f, w, h, 1.0f, false, false, true, 0},
        {0.0f, 0.0f, w, h, 1.0f, false, true, false, 1},
        {-0.5f, 100.5f, w - 0.5f, 164.5f, 1.0f, false, true, true, 2},
        // Edges on and beside where the strips and bands of the frame are cut.
        {-0.5f, 101.5f, w - 0.5f, 204.0f, 1.0f, false, true, true, 0},
        {-0.5f, 102.0f, w - 0.5f, 204.5f, 1.0f, false, true, true, 1},
        {-0.5f, 102.5f, w - 0.5f, 205.0f, 1.0f, false, true, true, 0},
        {-0.5f, 59.0f, w - 0.5f, 121.0f, 1.0f, false, true, true, 0},
        {-0.5f, 60.5f, w - 0.5f, 119.5f, 1.0f, false, true, true, 2},
        {0.25f, 102.0f, w - 0.25f, 204.5f, 1.0f, false, true, true, 0},
        {-0.5f, 102.0f, w - 1.0f, 204.5f, 1.0f, false, true, true, 0},
    };
    int index = 0;
    for (const Cover& c : covers) {
        std::vector<uint32_t> pictures[4];
        for (int run = 0; run < 4; ++run) {
            // Runs: all drawn, one thread; covered draws skipped, one thread; the same on
            // four; the general path.
            allow_covered_draws_skipped(run != 0);
            ClearsAndDraws s(run == 2 ? 4 : 1);
            s.device->set_fast_paths(run != 3);
            std::shared_ptr<dev::Texture> t;
            ASSERT_EQ(D3D_OK, s.device->CreateTexture(128, 96, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t));
            D3DLOCKED_RECT lr;
            ASSERT_EQ(D3D_OK, t->LockRect(0, &lr, nullptr, 0));
            uint32_t state = 5;
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 128; ++x) {
                    state = state * 1664525u + 1013904223u;
                    const uint32_t alpha = c.opaque_texels ? 0xFF000000u : (state >> 8 & 0xFF) << 24;
                    const uint32_t word = (state & 0xFFFFFFu) | alpha;
                    std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + 4 * x, &word, 4);
                }
            t->UnlockRect(0);
            s.device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
            s.device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
            s.device->SetRenderState(D3DRS_ALPHAREF, 0);
            s.device->BeginScene();
            s.clear(0xFF102030);
            s.squares(12, -10.0f, -5.0f, 90.0f, 23.0f, 0x80C04020);
            s.device->SetTexture(0, t.get());
            s.device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            s.device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            s.device->SetRenderState(D3DRS_ALPHABLENDENABLE, c.copy ? 0 : 1);
            s.device->SetRenderState(D3DRS_ALPHATESTENABLE, c.copy ? 0 : 1);
            const D3DCOLOR colour = c.opaque_colour ? 0xFFFFFFFFu : 0xF0FFFFFFu;
            const float u1 = (c.right - c.left) * c.texels / 128.0f, v1 = (c.bottom - c.top) * c.texels / 96.0f;
            const TLVertex tl{c.left, c.top, 0, 1, colour, 0, 0, 0, 0, 0},
                tr{c.right, c.top, 0, 1, colour, 0, u1, 0, u1, 0},
                bl{c.left, c.bottom, 0, 1, colour, 0, 0, v1, 0, v1},
                br{c.right, c.bottom, 0, 1, colour, 0, u1, v1, u1, v1};
            if (c.shape == 0) {
                const TLVertex strip[4] = {tl, tr, bl, br};
                s.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(TLVertex));
            } else {
                const TLVertex one[6] = {tl, tr, bl, bl, tr, br}, other[6] = {tl, tr, br, tl, br, bl};
                s.device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, c.shape == 1 ? one : other, sizeof(TLVertex));
            }
            s.device->SetTexture(0, nullptr);
            s.squares(3, 40.0f, 60.0f, 30.0f, 50.0f, 0x6020C040);
            s.device->EndScene();
            pictures[run] = s.pixels();
        }
        allow_covered_draws_skipped(true);
        ASSERT_EQ(pictures[0].size(), size_t(ClearsAndDraws::kWidth * ClearsAndDraws::kHeight));
        EXPECT_EQ(pictures[1], pictures[0]) << "cover " << index << ", skipped";
        EXPECT_EQ(pictures[2], pictures[0]) << "cover " << index << ", skipped on four threads";
        EXPECT_EQ(pictures[3], pictures[0]) << "cover " << index << ", the general path";
        ++index;
    }
}

}  // namespace
}  // namespace kolta::g::d3d::soft

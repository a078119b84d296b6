// The software device's recorded frames: drawn when their pixels are needed, not drawn
// again while nothing changes, and never reading a texture after it changed or went.
#include "d3d/soft/soft_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "d3d/soft/soft_test_device.h"
#include "d3d/soft_device.h"
#include "d3d/vertices.h"

namespace kolta::g::d3d::soft {
namespace {

using TLVertex = _D3DTLVERTEX;
constexpr DWORD kTLFVF = _D3DTLVERTEX::fvf;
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
    std::vector<uint32_t> shown;
    int count = 0;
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

}  // namespace
}  // namespace kolta::g::d3d::soft

// Render-target images on the software device: creation, drawing contexts that clear
// the target, reading back, writing through a lock, device loss and the single piece
// they are drawn from.
#include "framework/render/d3d_image.h"

#include <gtest/gtest.h>

#include "d3d_fixture.h"
#include "framework/images/graphics.h"

namespace fw_test {
namespace {

using Fw::Color;
using Fw::Graphics;
using Fw::Image;
using Fw::Rect;
using Fw::RTImage;

class RTImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        use_software_direct3d();
        app = std::make_unique<FakeHost>();
        app->width_ = 64;
        app->height_ = 64;
        d3d = app->GetD3DInterface();
        ASSERT_TRUE(d3d->AttachWindow(1, false));
    }
    void TearDown() override {
        app.reset();
        Fw::GetTextureLimits() = Fw::TextureLimits{};
    }
    static void write_pixel(RTImage& image, int x, int y, uint32_t argb) {
        Image::Lock lock(&image, Rect{x, y, 1, 1}, 0);
        ASSERT_NE(lock.mBits, nullptr);
        lock.mBits[0] = argb;
    }

    std::unique_ptr<FakeHost> app;
    Fw::D3DInterface* d3d = nullptr;
};

TEST_F(RTImageTest, CreateMakesTheTargetAndJoinsTheInterface) {
    RTImage image(d3d);
    EXPECT_TRUE(image.GetPremultiplied());
    EXPECT_FALSE(image.has_texture());
    image.Create(32, 16);
    EXPECT_TRUE(image.has_texture());
    EXPECT_NE(image.get_texture(), nullptr);
    EXPECT_EQ(image.GetWidth(), 32);
    EXPECT_EQ(image.GetHeight(), 16);
    EXPECT_EQ(d3d->GetRenderTargets().count(&image), 1u);
    EXPECT_TRUE(image.HasBits());
}

TEST_F(RTImageTest, TheDefaultConstructorUsesTheApplicationsInterface) {
    RTImage image;
    EXPECT_EQ(image.GetD3D(), d3d);
}

TEST_F(RTImageTest, WritesThroughALockReachTheTarget) {
    RTImage image(d3d);
    image.Create(8, 4);
    write_pixel(image, 3, 2, 0xFF00FF00u);
    EXPECT_EQ(image.GetBits()[2 * 8 + 3], 0xFF00FF00u);
    EXPECT_EQ(image.get_pixel(3, 2), Color(0xFF00FF00u));
    EXPECT_EQ(image.GetBits()[0], 0u);
}

TEST_F(RTImageTest, ADrawingContextStartsFromAnEmptyPicture) {
    RTImage image(d3d);
    image.Create(8, 8);
    write_pixel(image, 1, 1, 0xFFFF0000u);
    ASSERT_EQ(image.GetBits()[9], 0xFFFF0000u);
    const int changes = image.mChangeCount;
    {
        Graphics g(&image);
        EXPECT_EQ(d3d->GetSceneCount(), 1);
    }
    EXPECT_EQ(d3d->GetSceneCount(), 0);
    EXPECT_GT(image.mChangeCount, changes);
    const uint32_t* bits = image.GetBits();
    for (int i = 0; i < 64; ++i) EXPECT_EQ(bits[i], 0u) << i;
}

TEST_F(RTImageTest, DrawingSetsTheAlphaBlendStatesAndRestoresThem) {
    RTImage image(d3d);
    image.Create(4, 4);
    auto* device = d3d->GetDevice();
    const auto separate = device->render_state(kolta::g::d3d::D3DRS_SEPARATEALPHABLENDENABLE);
    {
        Graphics g(&image);
        EXPECT_EQ(device->render_state(kolta::g::d3d::D3DRS_SEPARATEALPHABLENDENABLE), 1u);
        EXPECT_EQ(device->render_state(kolta::g::d3d::D3DRS_BLENDOPALPHA),
                  kolta::g::d3d::DWORD(kolta::g::d3d::D3DBLENDOP_MAX));
        EXPECT_EQ(device->render_state(kolta::g::d3d::D3DRS_BLENDOP),
                  kolta::g::d3d::DWORD(kolta::g::d3d::D3DBLENDOP_ADD));
    }
    EXPECT_EQ(device->render_state(kolta::g::d3d::D3DRS_SEPARATEALPHABLENDENABLE), separate);
}

TEST_F(RTImageTest, DeviceLossDropsTheTargetButKeepsTheSize) {
    RTImage image(d3d);
    image.Create(8, 8);
    ASSERT_TRUE(d3d->EnsureImageTexture(&image));
    ASSERT_NE(image.mTextureData, nullptr);
    d3d->ReleaseAllTextures();
    EXPECT_FALSE(image.has_texture());
    EXPECT_EQ(image.mTextureData, nullptr);
    EXPECT_EQ(image.GetWidth(), 8);
    EXPECT_EQ(d3d->GetRenderTargets().count(&image), 0u);
    // Reading falls back to the memory bits while there is no target.
    EXPECT_NE(image.GetBits(), nullptr);
    {
        Graphics g(&image);
    }
    EXPECT_TRUE(image.has_texture());
    EXPECT_EQ(d3d->GetRenderTargets().count(&image), 1u);
}

TEST_F(RTImageTest, ItsTextureDataAreOnePieceNeverRebuiltFromBits) {
    RTImage image(d3d);
    image.Create(16, 8);
    ASSERT_TRUE(d3d->EnsureImageTexture(&image));
    Fw::TextureData* data = image.mTextureData;
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->pieces.size(), 1u);
    EXPECT_EQ(data->pieces[0].texture.get(), image.get_texture());
    EXPECT_EQ(data->piece_width, 16);
    EXPECT_EQ(data->format, Fw::TEXTURE_FORMAT_A8R8G8B8);
    EXPECT_FLOAT_EQ(data->max_u, 1.0f);
    EXPECT_EQ(d3d->GetTexturedImages().count(&image), 0u);
    image.OnBitsChanged();
    ASSERT_TRUE(d3d->EnsureImageTexture(&image));
    EXPECT_EQ(image.mTextureData, data);
}

TEST_F(RTImageTest, WithoutADeviceOnlyTheMemoryImageRemains) {
    d3d->ReleaseDevice();
    RTImage image(d3d);
    image.Create(4, 4);
    EXPECT_FALSE(image.has_texture());
    EXPECT_EQ(image.GetWidth(), 4);
    write_pixel(image, 0, 0, 0xFF0000FFu);
    EXPECT_EQ(image.GetBits()[0], 0xFF0000FFu);
    Graphics g(&image);
    EXPECT_EQ(d3d->GetSceneCount(), 0);
}

TEST_F(RTImageTest, AD3DImageTakesTheNewInterfaceAfterADisplayChange) {
    Fw::D3DImage image(nullptr, nullptr);
    image.Create(4, 4);
    // Without an interface nothing is drawn and polygons fall back to software.
    EXPECT_FALSE(image.FillPolygon(nullptr, 0, Rect{}, Color(), 0, 0, 0, true));
    image.OnDisplayChanged();
    EXPECT_EQ(image.GetD3D(), d3d);
}

}  // namespace
}  // namespace fw_test

namespace fw_test {
namespace {

TEST(RTImageLife, ATargetThatOutlivesTheApplicationForgetsItsInterface) {
    use_software_direct3d();
    auto app = std::make_unique<FakeHost>();
    app->width_ = 32;
    app->height_ = 32;
    ASSERT_TRUE(app->GetD3DInterface()->AttachWindow(1, false));
    auto image = std::make_unique<Fw::RTImage>(app->GetD3DInterface());
    image->Create(8, 8);
    ASSERT_TRUE(image->has_texture());
    app.reset();
    EXPECT_EQ(image->GetD3D(), nullptr);
    EXPECT_EQ(image->mApp, nullptr);
    EXPECT_FALSE(image->has_texture());
    EXPECT_EQ(image->GetWidth(), 8);
    image.reset();
    Fw::GetTextureLimits() = Fw::TextureLimits{};
}

TEST(ImageTextures, AnImageOutsideTheListJoinsItWhenItGetsATexture) {
    use_software_direct3d();
    auto app = std::make_unique<FakeHost>();
    app->width_ = 32;
    app->height_ = 32;
    Fw::D3DInterface* d3d = app->GetD3DInterface();
    ASSERT_TRUE(d3d->AttachWindow(1, false));
    {
        Fw::MemoryImage image(nullptr);
        const uint32_t bits[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
        image.SetBits(bits, 2, 2, true);
        ASSERT_TRUE(d3d->EnsureImageTexture(&image));
        EXPECT_NE(image.mApp, nullptr);
    }
    EXPECT_TRUE(d3d->GetTexturedImages().empty());
    app.reset();
    Fw::GetTextureLimits() = Fw::TextureLimits{};
}

}  // namespace
}  // namespace fw_test

namespace fw_test {
namespace {

class RTImageDrawing : public RTImageTest {};

TEST_F(RTImageDrawing, AHalfTransparentFillKeepsTheLargerAlphaOverTheClearedTarget) {
    RTImage image(d3d);
    image.Create(8, 8);
    {
        Graphics g(&image);
        g.SetColor(Color(255, 0, 0, 128));
        g.FillRect(0, 0, 8, 8);
    }
    const Color pixel(image.GetBits()[3 * 8 + 3]);
    EXPECT_EQ(pixel.mAlpha, 128);
    EXPECT_NEAR(pixel.mRed, 128, 1);
    EXPECT_EQ(pixel.mGreen, 0);
    EXPECT_EQ(pixel.mBlue, 0);

    // A second context starts from an empty picture again.
    {
        Graphics g(&image);
    }
    EXPECT_EQ(image.GetBits()[3 * 8 + 3], 0u);
}

TEST_F(RTImageDrawing, ATargetDrawnInOpaqueWhiteIsComposedAsPremultiplied) {
    RTImage source(d3d), dest(d3d);
    source.Create(4, 4);
    dest.Create(4, 4);
    {
        Graphics g(&source);
        g.SetColor(Color(255, 0, 0, 128));
        g.FillRect(0, 0, 4, 4);
    }
    {
        Graphics g(&dest);
        g.DrawImage(&source, 0, 0);
    }
    const Color pixel(dest.GetBits()[5]);
    // Source factor one: the stored (already weighted) red is taken as it is.
    EXPECT_NEAR(pixel.mRed, 128, 1);
    EXPECT_EQ(pixel.mAlpha, 128);
    EXPECT_EQ(d3d->GetDevice()->render_state(kolta::g::d3d::D3DRS_SRCBLEND),
              kolta::g::d3d::DWORD(kolta::g::d3d::D3DBLEND_SRCALPHA));
}

}  // namespace
}  // namespace fw_test

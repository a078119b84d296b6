// Textures and surfaces of the layer on the software device: the system copy, upload,
// release on loss and restore, palettes and the raster-library view of surfaces.
#include "d3d/texture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "d3d/device.h"
#include "d3d/excd3d.h"
#include "d3d/soft_device.h"
#include "d3d/fakes.h"

namespace kolta::g::d3d {
namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        soft_api = std::make_shared<soft::SoftApi>();
        auto held = soft_api;
        set_direct3d_create([held](UINT) { return held; });
        init();
        DeviceModeRequest r;
        r.full_screen = 0;
        r.depth_class = 0;
        DeviceMode mode;
        mode.create(r);
        device.create(mode);
        soft_device = soft_api->last_device();
    }
    void TearDown() override {
        device.free();
        exit();
    }
    void fill(Texture& t, uint32_t argb) {
        std::unique_ptr<Surface> s = t.surface(0);
        kolta::g::Image::Lock lock(s.get(), kolta::g::Image::lock_write);
        s->lock(lock, nullptr, kolta::g::Image::lock_write);
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x)
                std::memcpy(lock.bits + y * lock.pitch + 4 * x, &argb, 4);
        s->unlock(lock);
        t.mark_changed();
    }
    uint32_t device_texel(Texture& t) {
        std::shared_ptr<dev::Surface> s;
        t.device_texture()->GetSurfaceLevel(0, &s);
        D3DLOCKED_RECT lr;
        s->LockRect(&lr, nullptr, D3DLOCK_READONLY);
        uint32_t v;
        std::memcpy(&v, lr.pBits, 4);
        s->UnlockRect();
        return v;
    }

    std::shared_ptr<soft::SoftApi> soft_api;
    std::shared_ptr<soft::SoftDevice> soft_device;
    Device device;
};

TEST_F(TextureTest, DefaultPoolTextureUploadsItsSystemCopy) {
    Texture t(&device);
    t.create_exact(4, 4, D3DFMT_A8R8G8B8, 1, D3DPOOL_DEFAULT, 0, 0);
    ASSERT_NE(nullptr, t.system_copy());
    EXPECT_EQ(nullptr, t.device_texture());  // made by restore
    fill(t, 0xFF112233);
    t.set_to_stage(0);
    ASSERT_NE(nullptr, t.device_texture());
    EXPECT_EQ(t.device_texture(), device.texture(0));
    EXPECT_EQ(0xFF112233u, device_texel(t));
    EXPECT_EQ(64u, t.video_mem_size());
}

TEST_F(TextureTest, LossReleasesAndRestoresTheDeviceTexture) {
    Texture t(&device);
    t.create_exact(2, 2, D3DFMT_A8R8G8B8, 1, D3DPOOL_DEFAULT, 0, 0);
    fill(t, 0xFF445566);
    t.set_to_stage(0);
    auto vb = device.dynamic_vertex_buffer(0, 40, 10, 0);
    vb->lock(0, 40, D3DLOCK_DISCARD);
    vb->unlock();
    soft_device->simulate_loss();
    device.present();
    EXPECT_TRUE(device.lost());
    soft_device->simulate_restorable();
    device.present();  // meets the loss again, finds the device resettable and restores it
    EXPECT_FALSE(device.lost());
    EXPECT_EQ(nullptr, t.device_texture());
    EXPECT_TRUE(t.changed());
    EXPECT_EQ(nullptr, device.texture(0));
    t.set_to_stage(0);
    EXPECT_EQ(0xFF445566u, device_texel(t));
    device.present();
    EXPECT_EQ(1, soft_device->presented_frames());
}

TEST_F(TextureTest, ManagedTextureIsOneObject) {
    Texture t(&device);
    t.create_exact(2, 2, D3DFMT_R5G6B5, 1, D3DPOOL_MANAGED, 0, 0);
    EXPECT_EQ(t.device_texture(), t.system_copy());
    t.release();
    EXPECT_NE(nullptr, t.device_texture());
    std::unique_ptr<Surface> s = t.surface(0);
    EXPECT_EQ(2, s->width());
    EXPECT_EQ(4, s->format().type());  // 5-6-5
}

TEST_F(TextureTest, CreateFitsSizeAndFormat) {
    Texture t(&device);
    t.create(0, 0, D3DFMT_X1R5G5B5, 1, D3DPOOL_MANAGED, 0, 0);
    EXPECT_EQ(4u, t.width());
    EXPECT_EQ(D3DFMT_R5G6B5, t.d3d_format());  // the first supported candidate
    Texture bad(&device);
    EXPECT_THROW(bad.create(4, 4, D3DFMT_L8, 1, D3DPOOL_MANAGED, 0, 0), ExcD3d);
}

TEST_F(TextureTest, MipmapsHalveDownToOne) {
    Texture t(&device);
    t.create_exact(8, 2, D3DFMT_A8R8G8B8, 0, D3DPOOL_MANAGED, 0, kolta::g::clamp);
    ASSERT_EQ(4u, t.levels());
    fill(t, 0xFF808080);
    t.generate_mipmaps();
    std::unique_ptr<Surface> last = t.surface(3);
    EXPECT_EQ(1, last->width());
    EXPECT_EQ(1, last->height());
}

TEST(TexturePalette, PaletteEntriesPastTheColoursAreWhite) {
    auto api = std::make_shared<fake::FakeApi>();
    fake::FakeAdapter a;
    a.modes = {{640, 480, 60, D3DFMT_X8R8G8B8}};
    a.desktop = {640, 480, 60, D3DFMT_X8R8G8B8};
    api->adapters = {a};
    set_direct3d_create([api](UINT) { return api; });
    init();
    {
        Device device;
        DeviceModeRequest r;
        r.full_screen = 0;
        r.depth_class = 0;
        DeviceMode mode;
        mode.create(r);
        device.create(mode);
        kolta::g::Palette palette(3, 16);  // 16 entries of 4-byte ARGB
        Texture t(&device);
        t.create_exact(4, 4, D3DFMT_P8, 1, D3DPOOL_MANAGED, 0, 0, &palette);
        ASSERT_EQ(0, t.palette_slot());
        const auto& entries = device.texture_context().palettes[0];
        EXPECT_EQ(0xFF, entries[16].peRed);
        EXPECT_EQ(0xFF, entries[255].peFlags);
        t.release_all();
        EXPECT_FALSE(device.texture_context().palettes_in_use[0]);
        device.free();
    }
    exit();
    fake::use_software_direct3d();
}

}  // namespace
}  // namespace kolta::g::d3d

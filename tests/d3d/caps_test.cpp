// Start-up and the capability database over scripted adapters.
#include "d3d/caps.h"

#include <gtest/gtest.h>

#include "d3d/excd3d.h"
#include "d3d/soft_device.h"
#include "d3d/fakes.h"

namespace kolta::g::d3d {
namespace {

class CapsTest : public ::testing::Test {
protected:
    void use(std::shared_ptr<fake::FakeApi> api) {
        fake_api = api;
        set_direct3d_create([api](UINT) { return api; });
    }
    void TearDown() override {
        exit();
        set_direct3d_create([](UINT) -> std::shared_ptr<dev::Api> {
            return std::make_shared<soft::SoftApi>();
        });
    }
    std::vector<DeviceKind> kinds(const AdapterCaps& a) {
        std::vector<DeviceKind> out;
        for (auto& d : a.devices)
            out.push_back(d->kind);
        return out;
    }
    std::shared_ptr<fake::FakeApi> fake_api;
};

TEST_F(CapsTest, NullSystemObjectIsReported) {
    set_direct3d_create([](UINT) -> std::shared_ptr<dev::Api> { return nullptr; });
    try {
        init();
        ADD_FAILURE();
    } catch (const kolta::Exception& e) {
        EXPECT_STREQ("d3d::init. Direct3D 9 cannot be created.", e.what());
    }
    EXPECT_EQ(nullptr, d3d_p());
}

TEST_F(CapsTest, NoAdapterFails) {
    use(std::make_shared<fake::FakeApi>());
    try {
        init();
        ADD_FAILURE();
    } catch (const kolta::Exception& e) {
        EXPECT_STREQ("d3d::init. No one adapters can be found.", e.what());
    }
}

TEST_F(CapsTest, DeviceRecordsByCapability) {
    auto api = std::make_shared<fake::FakeApi>();
    fake::FakeAdapter plain;  // HAL without transform and lighting
    fake::FakeAdapter tnl;
    tnl.hal_dev_caps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    fake::FakeAdapter none;
    none.hal_back_buffers.clear();
    api->adapters = {plain, tnl, none};
    use(api);
    init();
    ASSERT_EQ(3u, adapters().size());
    EXPECT_EQ(2u, adapters().front()->ordinal);  // examined last, listed first
    EXPECT_EQ((std::vector<DeviceKind>{HAL_SOFTWARE_VP, REF}), kinds(*find_adapter(0)));
    EXPECT_EQ((std::vector<DeviceKind>{HAL_MIXED_VP, HAL_HARDWARE_VP, HAL_SOFTWARE_VP, REF}),
              kinds(*find_adapter(1)));
    EXPECT_EQ((std::vector<DeviceKind>{REF}), kinds(*find_adapter(2)));
    // The software record hides hardware transform and lighting.
    const DeviceCaps* sw = find_adapter(1)->device(HAL_SOFTWARE_VP);
    EXPECT_EQ(0u, sw->caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
    EXPECT_EQ(0u, sw->caps.VertexProcessingCaps);
    EXPECT_EQ(0u, sw->caps.MaxActiveLights);
    EXPECT_NE(0u, find_adapter(1)->device(HAL_HARDWARE_VP)->caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
}

TEST_F(CapsTest, ModesAndBackBuffers) {
    auto api = std::make_shared<fake::FakeApi>();
    fake::FakeAdapter a;
    a.modes = {{800, 600, 60, D3DFMT_R5G6B5}, {640, 480, 60, D3DFMT_X8R8G8B8}, {800, 600, 75, D3DFMT_X8R8G8B8}};
    a.hal_back_buffers = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    a.depth_formats = {D3DFMT_D16, D3DFMT_D24X8};
    a.multisample_types = {0, 2, 4};
    api->adapters = {a};
    use(api);
    init();
    const AdapterCaps& caps = *find_adapter(0);
    ASSERT_EQ(3u, caps.modes.size());
    EXPECT_EQ(D3DFMT_X8R8G8B8, caps.modes[0]->format);  // X8R8G8B8 modes come first
    EXPECT_EQ(640u, caps.modes[0]->width);
    EXPECT_EQ(D3DFMT_R5G6B5, caps.modes[2]->format);
    const DeviceCaps& hal = *caps.device(HAL_SOFTWARE_VP);
    ASSERT_EQ(2u, hal.back_buffers.size());
    EXPECT_EQ(D3DFMT_X8R8G8B8, hal.back_buffers[0]->format);  // in the examined order
    EXPECT_EQ(D3DFMT_R5G6B5, hal.back_buffers[1]->format);
    EXPECT_EQ((std::vector<D3DFORMAT>{D3DFMT_D24X8, D3DFMT_D16}), hal.back_buffers[0]->depth_formats);
    EXPECT_EQ((std::vector<D3DMULTISAMPLE_TYPE>{D3DMULTISAMPLE_TYPE(0), D3DMULTISAMPLE_TYPE(2),
                                                D3DMULTISAMPLE_TYPE(4)}),
              hal.back_buffers[0]->multisample_types);
    EXPECT_EQ(1024u, caps.display_width);
}

TEST_F(CapsTest, FormatSubstitution) {
    auto api = std::make_shared<fake::FakeApi>();
    fake::FakeAdapter a;
    a.texture_formats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8};
    api->adapters = {a};
    use(api);
    init();
    BackBufferCaps& b = *find_adapter(0)->device(HAL_SOFTWARE_VP)->back_buffers[0];
    b.update_pel_equs();
    EXPECT_EQ(D3DFMT_A8R8G8B8, b.pel_equ(D3DFMT_A4R4G4B4, 0));
    EXPECT_EQ(D3DFMT_X8R8G8B8, b.pel_equ(D3DFMT_R5G6B5, 0));
    EXPECT_EQ(D3DFMT_A8R8G8B8, b.pel_equ(D3DFMT_DXT5, 0));
    EXPECT_EQ(D3DFMT_UNKNOWN, b.pel_equ(D3DFMT_L8, 0));         // no candidate fits
    EXPECT_EQ(D3DFMT_UNKNOWN, b.pel_equ(D3DFMT_A8B8G8R8, 0));   // no row
    EXPECT_EQ(D3DFMT_UNKNOWN, b.pel_equ(D3DFMT_A8R8G8B8, D3DUSAGE_DYNAMIC));
    EXPECT_EQ(D3DFMT_A8R8G8B8, b.pel_equ(D3DFMT_A4R4G4B4, D3DUSAGE_RENDERTARGET));
    EXPECT_EQ(D3DFMT_UNKNOWN, b.pel_equ(D3DFMT_D16, D3DUSAGE_DEPTHSTENCIL));
}

TEST_F(CapsTest, SoftwareDeviceDatabase) {
    set_direct3d_create([](UINT) -> std::shared_ptr<dev::Api> { return std::make_shared<soft::SoftApi>(); });
    init();
    ASSERT_NE(nullptr, d3d_p());
    const AdapterCaps& a = *find_adapter(0);
    EXPECT_EQ((std::vector<DeviceKind>{HAL_SOFTWARE_VP, REF}), kinds(a));
    EXPECT_NE(nullptr, a.device(HAL_SOFTWARE_VP)->back_buffer(D3DFMT_X8R8G8B8));
    EXPECT_TRUE(a.device(REF)->back_buffers.empty());
    exit();
    EXPECT_EQ(nullptr, d3d_p());
    EXPECT_TRUE(adapters().empty());
}

}  // namespace
}  // namespace kolta::g::d3d

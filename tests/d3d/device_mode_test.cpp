// Device-mode selection over scripted adapters.
#include "d3d/device_mode.h"

#include <gtest/gtest.h>

#include "d3d/excd3d.h"
#include "d3d/soft_device.h"
#include "d3d/fakes.h"

namespace kolta::g::d3d {
namespace {

class DeviceModeTest : public ::testing::Test {
protected:
    void start(const fake::FakeAdapter& a) {
        auto api = std::make_shared<fake::FakeApi>();
        api->adapters = {a};
        set_direct3d_create([api](UINT) { return api; });
        init();
    }
    void TearDown() override {
        exit();
        fake::use_software_direct3d();
    }
    static std::string failure(const DeviceModeRequest& r) {
        DeviceMode m;
        try {
            m.create(r);
        } catch (const kolta::Exception& e) {
            return e.what();
        }
        return "";
    }
};

fake::FakeAdapter adapter_800_565() {
    fake::FakeAdapter a;
    a.modes = {{800, 600, 60, D3DFMT_R5G6B5}, {800, 600, 85, D3DFMT_R5G6B5}, {1024, 768, 60, D3DFMT_X8R8G8B8}};
    a.hal_back_buffers = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    return a;
}

TEST_F(DeviceModeTest, UnknownAdapter) {
    start(adapter_800_565());
    DeviceModeRequest r;
    r.adapter = 3;
    EXPECT_EQ("d3d::DeviceMode::create. Invalid adapter number.", failure(r));
}

TEST_F(DeviceModeTest, FullScreenColourClass) {
    start(adapter_800_565());
    DeviceModeRequest r;
    r.width = 800;
    r.height = 600;
    r.depth_class = 0;
    r.colour_class = 3;  // X8R8G8B8 or R8G8B8 only: not listed at 800x600
    EXPECT_EQ("d3d::DeviceMode::create. No one valid Direct3D devices can be found.", failure(r));
    r.colour_class = 2;
    r.refresh_policy = 1;
    DeviceMode m;
    m.create(r);
    EXPECT_EQ(D3DFMT_R5G6B5, m.format);
    EXPECT_EQ(85, m.refresh_rate);
    EXPECT_EQ(HAL_SOFTWARE_VP, m.kind);
}

TEST_F(DeviceModeTest, WindowedTakesTheDesktopFormat) {
    start(adapter_800_565());
    DeviceModeRequest r;
    r.full_screen = 0;
    r.depth_class = 0;
    r.refresh_policy = 1;
    r.colour_class = 2;
    DeviceMode m;
    m.create(r);
    EXPECT_EQ(D3DFMT_X8R8G8B8, m.format);
    EXPECT_EQ(0, m.refresh_rate);
    D3DPRESENT_PARAMETERS pp;
    DWORD flags = 0;
    m.back_buffer_count = 3;
    make_present_parameters(m.kind, nullptr, m, pp, flags);
    EXPECT_EQ(1u, pp.BackBufferCount);
    EXPECT_EQ(1, pp.Windowed);
    EXPECT_EQ(0u, pp.FullScreen_RefreshRateInHz);
    EXPECT_EQ(D3DCREATE_SOFTWARE_VERTEXPROCESSING, flags);
    EXPECT_EQ(D3DSWAPEFFECT_FLIP, pp.SwapEffect);
    EXPECT_EQ(D3DPRESENT_INTERVAL_IMMEDIATE, pp.PresentationInterval);
    EXPECT_EQ(0, pp.EnableAutoDepthStencil);
}

TEST_F(DeviceModeTest, DepthAndMultisample) {
    fake::FakeAdapter a = adapter_800_565();
    a.depth_formats = {D3DFMT_D16, D3DFMT_D24X8};
    a.multisample_types = {0, 2, 4};
    start(a);
    DeviceModeRequest r;
    r.full_screen = 0;
    r.depth_class = 1;
    r.stencil_row = 3;  // D24S8 only
    EXPECT_EQ("d3d::DeviceMode::create. No one valid Direct3D devices can be found.", failure(r));
    r.stencil_row = 0;
    r.multisample = 1;
    DeviceMode m;
    m.create(r);
    EXPECT_EQ(D3DFMT_D16, m.depth_format);
    EXPECT_EQ(D3DMULTISAMPLE_TYPE(4), m.multisample_type);
}

TEST_F(DeviceModeTest, DeviceTypeFilterAndPureDevice) {
    fake::FakeAdapter a = adapter_800_565();
    a.hal_dev_caps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE;
    start(a);
    DeviceModeRequest r;
    r.full_screen = 0;
    r.depth_class = 0;
    DeviceMode m;
    m.create(r);
    EXPECT_EQ(HAL_MIXED_VP, m.kind);
    EXPECT_FALSE(m.pure_device);
    r.pure_device = true;
    r.device_type = 3;
    m.create(r);
    EXPECT_EQ(HAL_HARDWARE_VP, m.kind);
    EXPECT_TRUE(m.pure_device);
    r.device_type = 4;  // the reference device has no back buffers here
    EXPECT_EQ("d3d::DeviceMode::create. No one valid Direct3D devices can be found.", failure(r));
    m.multithreaded = 1;
    D3DPRESENT_PARAMETERS pp;
    DWORD flags = 0;
    make_present_parameters(HAL_HARDWARE_VP, nullptr, m, pp, flags);
    EXPECT_EQ(D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED | D3DCREATE_PUREDEVICE,
              flags);
}

}  // namespace
}  // namespace kolta::g::d3d

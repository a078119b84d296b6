#pragma once
// A test whose device layer starts on the fake Direct3D with one 640x480 adapter; the
// software Direct3D is put back when the test ends.
#include <gtest/gtest.h>

#include <memory>

#include "d3d/d3d.h"
#include "d3d/device.h"
#include "d3d/soft_device.h"
#include "d3d/fakes.h"

namespace kolta::g::d3d::fake {

class FakeDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        api = std::make_shared<FakeApi>();
        FakeAdapter a;
        a.modes = {{640, 480, 60, D3DFMT_X8R8G8B8}};
        a.desktop = {640, 480, 60, D3DFMT_X8R8G8B8};
        api->adapters = {a};
        auto held = api;
        set_direct3d_create([held](UINT) { return held; });
        init();
    }
    void TearDown() override {
        device.free();
        exit();
        fake::use_software_direct3d();
    }
    // A windowed device without a depth buffer.
    void create_device() {
        DeviceModeRequest r;
        r.full_screen = 0;
        r.depth_class = 0;
        DeviceMode mode;
        mode.create(r);
        device.create(mode);
    }
    std::shared_ptr<FakeApi> api;
    Device device;
};

}  // namespace kolta::g::d3d::fake

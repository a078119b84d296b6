// The application's start-up with its display device: no Direct3D is a start-up failure,
// frames reach the window, and a full-screen mode no device fits falls back to a window.
#include <gtest/gtest.h>

#include <memory>

#include "d3d/d3d.h"
#include "d3d/device.h"
#include "d3d/fakes.h"
#include "d3d/soft_device.h"
#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"

namespace fw_test {
using kolta::g::d3d::fake::use_software_direct3d;
}  // namespace fw_test

namespace fw_test {
namespace {

TEST(D3DStartUp, NoSystemObjectIsAStartUpFailure) {
    kolta::g::d3d::set_direct3d_create([](kolta::g::d3d::UINT) { return std::shared_ptr<kolta::g::d3d::dev::Api>(); });
    {
        TestApp app;
        app.Init();
        EXPECT_TRUE(app.IsShutDown());
        EXPECT_FALSE(app.IsInitialised());
        ASSERT_EQ(app.windows.boxes.size(), 1u);
        EXPECT_EQ(app.windows.boxes[0], "You need 3D Acceleration: This application requires 3D Acceleration to run.");
    }
    use_software_direct3d();
}

TEST(D3DStartUp, FramesReachTheWindowAndTheScreenImageIsTheWidgetManagers) {
    use_software_direct3d();
    TestApp app;
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    Fw::D3DInterface* d3d = app.GetD3DInterface();
    ASSERT_TRUE(d3d->HasDevice());
    EXPECT_EQ(d3d->GetLogicalWidth(), app.GetWidth());
    EXPECT_TRUE(Fw::Graphics(d3d->GetScreenImage()).mIsDrawingScreen);
    const int before = app.windows.presents;
    app.Redraw();
    EXPECT_EQ(app.windows.presents, before + 1);
    EXPECT_EQ(app.GetRedrawCount(), 1);
}

}  // namespace
}  // namespace fw_test

namespace fw_test {
namespace {

TEST(D3DStartUp, AFullScreenModeThatNoDeviceFitsFallsBackToAWindow) {
    // The adapter lists no 640 x 480 mode: only a window can have that size.
    auto api = std::make_shared<kolta::g::d3d::fake::FakeApi>();
    kolta::g::d3d::fake::FakeAdapter adapter;
    adapter.desktop = {1024, 768, 60, kolta::g::d3d::D3DFMT_X8R8G8B8};
    adapter.modes = {{1024, 768, 60, kolta::g::d3d::D3DFMT_X8R8G8B8}};
    api->adapters = {adapter};
    kolta::g::d3d::set_direct3d_create([api](kolta::g::d3d::UINT) { return api; });
    {
        TestApp app;
        app.windowed_ = false;
        app.Init();
        EXPECT_FALSE(app.IsShutDown());
        EXPECT_TRUE(app.IsInitialised());
        EXPECT_TRUE(app.IsActuallyWindowed());
        EXPECT_TRUE(app.windows.boxes.empty());
        EXPECT_EQ(app.windows.created.size(), 2u);
        EXPECT_TRUE(app.GetD3DInterface()->HasDevice());
    }
    use_software_direct3d();
}

}  // namespace
}  // namespace fw_test

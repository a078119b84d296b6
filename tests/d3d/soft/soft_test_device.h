#pragma once
// A software device for the device's tests: an X8R8G8B8 back buffer of the given size,
// its api kept beside it, frames handed to the presenter if one is given.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "d3d/soft_device.h"

namespace kolta::g::d3d::soft {

struct TestDevice {
    std::shared_ptr<SoftApi> api = std::make_shared<SoftApi>();
    std::shared_ptr<SoftDevice> device;

    TestDevice(UINT width, UINT height, std::shared_ptr<Presenter> presenter = nullptr) {
        if (presenter)
            api->set_presenter(std::move(presenter));
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = width;
        pp.BackBufferHeight = height;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.Windowed = 1;
        std::shared_ptr<dev::Device> made;
        EXPECT_EQ(D3D_OK, api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &made));
        device = std::static_pointer_cast<SoftDevice>(made);
    }
};

}  // namespace kolta::g::d3d::soft

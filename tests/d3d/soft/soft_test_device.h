#pragma once
// What the software device's tests share: the layer's vertex layouts, and a device with an
// X8R8G8B8 back buffer of the given size, its api kept beside it, frames handed to the
// presenter if one is given.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

#include "d3d/soft_device.h"
#include "d3d/vertices.h"

namespace kolta::g::d3d::soft {

// The layer's own vertex layouts: screen-space (40 bytes) and untransformed (36 bytes).
using TLVertex = _D3DTLVERTEX;
constexpr DWORD kTLFVF = _D3DTLVERTEX::fvf;
using Vertex3 = _D3DVERTEX;
constexpr DWORD kFVF3 = _D3DVERTEX::fvf;

// A float render state's value, as the device takes it: the float's bits.
inline DWORD float_dword(float f) {
    DWORD d;
    std::memcpy(&d, &f, 4);
    return d;
}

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

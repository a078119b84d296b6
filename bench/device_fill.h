#pragma once
// The yardstick of full-frame overlays: the software device's own fill of a whole frame
// with one colour at half alpha (a screen-space quad blended over the back buffer, through
// the device's row kernels), drawn on the calling thread.
#include <cstdint>
#include <memory>

#include "d3d/soft_device.h"
#include "d3d/vertices.h"

namespace bench {

class DeviceHalfAlphaFill {
public:
    DeviceHalfAlphaFill(int width, int height) : width_(float(width)), height_(float(height)) {
        using namespace kolta::g::d3d;
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = UINT(width);
        pp.BackBufferHeight = UINT(height);
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.Windowed = 1;
        std::shared_ptr<dev::Device> made;
        if (api_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &made) != D3D_OK)
            return;
        device_ = std::static_pointer_cast<soft::SoftDevice>(made);
        device_->set_worker_count(1);
        device_->SetRenderState(D3DRS_LIGHTING, 0);
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device_->SetFVF(_D3DTLVERTEX::fvf);
    }

    // One fill, drawn before it returns; the colour changes from one to the next.
    void operator()() {
        using namespace kolta::g::d3d;
        if (!device_) return;
        color_ ^= 0x00010101u;
        const float w = width_, h = height_;
        _D3DTLVERTEX q[4] = {{0, 0, 0, 1, color_, 0, 0, 0, 0, 0},
                             {w, 0, 0, 1, color_, 0, 0, 0, 0, 0},
                             {0, h, 0, 1, color_, 0, 0, 0, 0, 0},
                             {w, h, 0, 1, color_, 0, 0, 0, 0, 0}};
        device_->BeginScene();
        device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof q[0]);
        device_->EndScene();
        device_->Present(nullptr, nullptr, nullptr, nullptr);
    }

private:
    std::shared_ptr<kolta::g::d3d::soft::SoftApi> api_ = std::make_shared<kolta::g::d3d::soft::SoftApi>();
    std::shared_ptr<kolta::g::d3d::soft::SoftDevice> device_;
    float width_, height_;
    std::uint32_t color_ = 0x80204060u;
};

}  // namespace bench

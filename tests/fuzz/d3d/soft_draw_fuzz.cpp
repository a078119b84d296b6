// Arbitrary states and vertices drawn by the software device: any input must draw
// without reading or writing outside the target, the textures or the vertex data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "d3d/soft_device.h"

using namespace kolta::g::d3d;

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    uint8_t byte() {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    uint32_t word() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(byte()) << (8 * i);
        return v;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::shared_ptr<soft::SoftApi> api = std::make_shared<soft::SoftApi>();
    Reader in{data, size};
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 1 + in.byte() % 64;
    pp.BackBufferHeight = 1 + in.byte() % 64;
    pp.BackBufferFormat = (in.byte() & 1) ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    pp.Windowed = 1;
    std::shared_ptr<dev::Device> device;
    if (api->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                          &device) != D3D_OK)
        return 0;
    const D3DFORMAT formats[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_A4R4G4B4};
    std::shared_ptr<dev::Texture> textures[2];
    for (int i = 0; i < 2; ++i) {
        UINT w = 1 + in.byte() % 16, h = 1 + in.byte() % 16;
        device->CreateTexture(w, h, 1, 0, formats[in.byte() % 4], D3DPOOL_MANAGED, &textures[i]);
        D3DLOCKED_RECT lr;
        if (textures[i] && textures[i]->LockRect(0, &lr, nullptr, 0) == D3D_OK) {
            std::memset(lr.pBits, in.byte(), size_t(lr.Pitch) * (h - 1) + w * 2);
            textures[i]->UnlockRect(0);
        }
        if (in.byte() & 1)
            device->SetTexture(DWORD(i), textures[i].get());
    }
    int states = in.byte() % 24;
    for (int i = 0; i < states; ++i) {
        uint8_t kind = in.byte() % 3;
        uint8_t which = in.byte();
        uint32_t value = in.word();
        if (kind == 0)
            device->SetRenderState(D3DRENDERSTATETYPE(which), value % 16 == 15 ? value : value % 16);
        else if (kind == 1)
            device->SetTextureStageState(which % 2, D3DTEXTURESTAGESTATETYPE(which % 33), value % 12);
        else
            device->SetSamplerState(which % 2, D3DSAMPLERSTATETYPE(which % 14), value % 5);
    }
    D3DMATRIX m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            uint32_t w = in.word();
            std::memcpy(&m.m[r][c], &w, 4);
        }
    device->SetTransform(D3DTRANSFORMSTATETYPE((in.byte() & 1) ? D3DTS_PROJECTION : D3DTS_WORLD), &m);
    const DWORD fvfs[] = {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2,
                          D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2,
                          D3DFVF_XYZRHW | D3DFVF_DIFFUSE, D3DFVF_XYZ | D3DFVF_TEX1};
    DWORD fvf = fvfs[in.byte() % 4];
    device->SetFVF(fvf);
    D3DPRIMITIVETYPE type = D3DPRIMITIVETYPE(1 + in.byte() % 6);
    const UINT stride = 40;
    UINT vertices = UINT(in.size / stride);
    UINT count = 0;
    switch (type) {
    case D3DPT_POINTLIST: count = vertices; break;
    case D3DPT_LINELIST: count = vertices / 2; break;
    case D3DPT_LINESTRIP: count = vertices > 1 ? vertices - 1 : 0; break;
    case D3DPT_TRIANGLELIST: count = vertices / 3; break;
    default: count = vertices > 2 ? vertices - 2 : 0; break;
    }
    if (count > 0)
        device->DrawPrimitiveUP(type, count, in.data, stride);
    device->Present(nullptr, nullptr, nullptr, nullptr);
    return 0;
}

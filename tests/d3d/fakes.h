#pragma once
// A scripted, recording fake of the device interface: adapters described by tables,
// devices that write every call into a shared journal and answer scripted results.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "d3d/d3d.h"
#include "d3d/device_api.h"
#include "d3d/soft_device.h"

namespace kolta::g::d3d::fake {

using Journal = std::vector<std::string>;

struct FakeAdapter {
    std::string description = "fake adapter";
    D3DDISPLAYMODE desktop{1024, 768, 60, D3DFMT_X8R8G8B8};
    std::vector<D3DDISPLAYMODE> modes;  // every format's modes
    std::set<D3DFORMAT> hal_back_buffers{D3DFMT_X8R8G8B8};
    std::set<D3DFORMAT> ref_back_buffers;
    DWORD hal_dev_caps = 0;
    std::set<D3DFORMAT> texture_formats{D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    std::set<D3DFORMAT> render_target_formats{D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8};
    std::set<D3DFORMAT> depth_formats;
    std::set<UINT> multisample_types{0};
    DWORD max_texture_blend_stages = 2;
    DWORD max_streams = 2;
    DWORD vertex_shader_version = 0;
    DWORD max_texture_width = 2048;
    DWORD max_texture_height = 2048;
    DWORD max_texture_aspect_ratio = 0;
    DWORD texture_caps = 0;
};

class FakeTexture : public dev::Texture {
public:
    FakeTexture(UINT w, UINT h, UINT levels, D3DFORMAT f, D3DPOOL p) : w(w), h(h), levels(levels), format(f), pool(p) {}
    DWORD GetLevelCount() override { return levels; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* d) override {
        d->Width = std::max(1u, w >> level);
        d->Height = std::max(1u, h >> level);
        d->Format = format;
        d->Pool = pool;
        return D3D_OK;
    }
    HRESULT GetSurfaceLevel(UINT, std::shared_ptr<dev::Surface>*) override { return E_NOTIMPL; }
    // Level 0 only, in memory: pitch = width x texel size, padded to 4 bytes. Scripted
    // lock and unlock results fail the next call.
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD) override {
        if (level != 0 || !lockable)
            return E_NOTIMPL;
        if (lock_result < 0)
            return lock_result;
        if (bits.empty())
            bits.assign(size_t(pitch()) * h, 0);
        int texel = texel_size();
        locked->Pitch = pitch();
        locked->pBits = bits.data() + (rect ? size_t(rect->top) * pitch() + size_t(rect->left) * texel : 0);
        ++locks;
        return D3D_OK;
    }
    HRESULT UnlockRect(UINT) override { return unlock_result; }
    int texel_size() const { return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 ? 4 : 2; }
    int pitch() const { return (int(w) * texel_size() + 3) & ~3; }
    bool lockable = false;
    HRESULT lock_result = D3D_OK;
    HRESULT unlock_result = D3D_OK;
    std::vector<uint8_t> bits;
    int locks = 0;
    HRESULT AddDirtyRect(const RECT*) override { return D3D_OK; }
    UINT w, h, levels;
    D3DFORMAT format;
    D3DPOOL pool;
};

class FakeVertexBuffer : public dev::VertexBuffer {
public:
    explicit FakeVertexBuffer(UINT size) : bytes(size) {}
    HRESULT Lock(UINT offset, UINT, void** data, DWORD) override {
        *data = bytes.data() + offset;
        return D3D_OK;
    }
    HRESULT Unlock() override { return D3D_OK; }
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* d) override {
        d->Size = UINT(bytes.size());
        return D3D_OK;
    }
    std::vector<uint8_t> bytes;
};

class FakeDevice : public dev::Device {
public:
    FakeDevice(std::shared_ptr<Journal> journal, D3DCAPS9 caps) : journal(std::move(journal)), caps(caps) {}

    // Scripted results, taken front first; D3D_OK when empty.
    std::deque<HRESULT> present_results, cooperative_results, reset_results;
    std::shared_ptr<Journal> journal;
    D3DCAPS9 caps;
    BOOL software_vp = 0;
    // Textures made from now on can be locked (level 0, in memory); every one made is kept.
    bool lockable_textures = false;
    std::vector<std::shared_ptr<FakeTexture>> textures;

    void note(const std::string& s) { journal->push_back(s); }
    static HRESULT next(std::deque<HRESULT>& q) {
        if (q.empty())
            return D3D_OK;
        HRESULT r = q.front();
        q.pop_front();
        return r;
    }
    static std::string n(uint64_t v) { return std::to_string(v); }

    HRESULT TestCooperativeLevel() override {
        note("TestCooperativeLevel");
        return next(cooperative_results);
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override {
        note("Reset");
        return next(reset_results);
    }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override {
        note("Present");
        return next(present_results);
    }
    HRESULT GetDeviceCaps(D3DCAPS9* c) override {
        *c = caps;
        return D3D_OK;
    }
    HRESULT GetSoftwareVertexProcessing() override { return software_vp; }
    HRESULT SetSoftwareVertexProcessing(BOOL s) override {
        note("SetSoftwareVertexProcessing(" + n(s) + ")");
        software_vp = s;
        return D3D_OK;
    }
    HRESULT CreateTexture(UINT w, UINT h, UINT levels, DWORD usage, D3DFORMAT f, D3DPOOL p,
                          std::shared_ptr<dev::Texture>* t) override {
        note("CreateTexture(" + n(w) + "," + n(h) + "," + n(levels) + "," + n(usage) + "," + n(f) + "," + n(p) + ")");
        if (f == D3DFMT_UNKNOWN)
            return D3DERR_INVALIDCALL;
        auto made = std::make_shared<FakeTexture>(w, h, levels == 0 ? 1 : levels, f, p);
        made->lockable = lockable_textures;
        textures.push_back(made);
        *t = made;
        return D3D_OK;
    }
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               std::shared_ptr<dev::VertexBuffer>* b) override {
        note("CreateVertexBuffer(" + n(length) + "," + n(usage) + "," + n(fvf) + "," + n(pool) + ")");
        *b = std::make_shared<FakeVertexBuffer>(length);
        return D3D_OK;
    }
    HRESULT UpdateTexture(dev::Texture*, dev::Texture*) override {
        note("UpdateTexture");
        return D3D_OK;
    }
    HRESULT UpdateSurface(dev::Surface*, const RECT*, dev::Surface*, const POINT*) override {
        note("UpdateSurface");
        return D3D_OK;
    }
    HRESULT GetRenderTargetData(dev::Surface*, dev::Surface*) override {
        note("GetRenderTargetData");
        return D3D_OK;
    }
    HRESULT StretchRect(dev::Surface*, const RECT*, dev::Surface*, const RECT*, D3DTEXTUREFILTERTYPE) override {
        note("StretchRect");
        return D3D_OK;
    }
    HRESULT SetPaletteEntries(UINT slot, const PALETTEENTRY*) override {
        note("SetPaletteEntries(" + n(slot) + ")");
        return D3D_OK;
    }
    HRESULT SetCurrentTexturePalette(UINT slot) override {
        note("SetCurrentTexturePalette(" + n(slot) + ")");
        return D3D_OK;
    }
    HRESULT SetRenderTarget(DWORD i, dev::Surface* s) override {
        note("SetRenderTarget(" + n(i) + "," + (s ? "surface" : "null") + ")");
        return D3D_OK;
    }
    HRESULT GetRenderTarget(DWORD, std::shared_ptr<dev::Surface>* s) override {
        *s = nullptr;
        return D3D_OK;
    }
    HRESULT SetDepthStencilSurface(dev::Surface* s) override {
        note(std::string("SetDepthStencilSurface(") + (s ? "surface" : "null") + ")");
        return D3D_OK;
    }
    HRESULT GetDepthStencilSurface(std::shared_ptr<dev::Surface>* s) override {
        *s = nullptr;
        return D3DERR_NOTFOUND;
    }
    HRESULT GetBackBuffer(UINT, UINT, std::shared_ptr<dev::Surface>* s) override {
        *s = nullptr;
        return D3D_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE s, DWORD v) override {
        note("RS(" + n(s) + "," + n(v) + ")");
        return D3D_OK;
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE s, DWORD v) override {
        note("TSS(" + n(stage) + "," + n(s) + "," + n(v) + ")");
        return D3D_OK;
    }
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE s, DWORD v) override {
        note("SS(" + n(sampler) + "," + n(s) + "," + n(v) + ")");
        return D3D_OK;
    }
    HRESULT SetTexture(DWORD stage, dev::Texture* t) override {
        note("SetTexture(" + n(stage) + "," + (t ? "texture" : "null") + ")");
        return D3D_OK;
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE s, const D3DMATRIX*) override {
        note("SetTransform(" + n(s) + ")");
        return D3D_OK;
    }
    HRESULT SetViewport(const D3DVIEWPORT9* v) override {
        note("SetViewport(" + n(v->X) + "," + n(v->Y) + "," + n(v->Width) + "," + n(v->Height) + ")");
        return D3D_OK;
    }
    HRESULT GetViewport(D3DVIEWPORT9* v) override {
        *v = D3DVIEWPORT9{};
        return D3D_OK;
    }
    HRESULT SetScissorRect(const RECT* r) override {
        note("SetScissorRect(" + n(r->left) + "," + n(r->top) + "," + n(r->right) + "," + n(r->bottom) + ")");
        return D3D_OK;
    }
    HRESULT SetFVF(DWORD fvf) override {
        note("SetFVF(" + n(fvf) + ")");
        return D3D_OK;
    }
    HRESULT SetVertexShader(dev::VertexShader* s) override {
        note(std::string("SetVertexShader(") + (s ? "shader" : "null") + ")");
        return D3D_OK;
    }
    HRESULT SetPixelShader(dev::PixelShader* s) override {
        note(std::string("SetPixelShader(") + (s ? "shader" : "null") + ")");
        return D3D_OK;
    }
    HRESULT SetStreamSource(UINT stream, dev::VertexBuffer* b, UINT offset, UINT stride) override {
        note("SetStreamSource(" + n(stream) + "," + (b ? "buffer" : "null") + "," + n(offset) + "," + n(stride) + ")");
        return D3D_OK;
    }
    HRESULT BeginScene() override {
        note("BeginScene");
        return D3D_OK;
    }
    HRESULT EndScene() override {
        note("EndScene");
        return D3D_OK;
    }
    HRESULT Clear(DWORD count, const D3DRECT*, DWORD flags, D3DCOLOR color, float, DWORD) override {
        note("Clear(" + n(count) + "," + n(flags) + "," + n(color) + ")");
        return D3D_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE t, UINT start, UINT count) override {
        note("DrawPrimitive(" + n(t) + "," + n(start) + "," + n(count) + ")");
        return D3D_OK;
    }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE t, UINT count, const void* v, UINT stride) override {
        note("DrawPrimitiveUP(" + n(t) + "," + n(count) + "," + n(stride) + ")");
        UINT vertices = t == D3DPT_TRIANGLELIST ? count * 3
                        : t == D3DPT_LINELIST   ? count * 2
                        : t == D3DPT_POINTLIST  ? count
                        : t == D3DPT_LINESTRIP  ? count + 1
                                                : count + 2;
        const auto* bytes = static_cast<const uint8_t*>(v);
        up_vertices.emplace_back(bytes, bytes + size_t(vertices) * stride);
        return D3D_OK;
    }
    // The vertex bytes of every DrawPrimitiveUP, in order.
    std::vector<std::vector<uint8_t>> up_vertices;
};

class FakeApi : public dev::Api {
public:
    std::vector<FakeAdapter> adapters;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::deque<HRESULT> create_results;
    std::shared_ptr<FakeDevice> last_device;

    FakeAdapter* at(UINT a) { return a < adapters.size() ? &adapters[a] : nullptr; }

    UINT GetAdapterCount() override { return UINT(adapters.size()); }
    HRESULT GetAdapterIdentifier(UINT a, DWORD, D3DADAPTER_IDENTIFIER9* id) override {
        if (!at(a))
            return D3DERR_INVALIDCALL;
        *id = D3DADAPTER_IDENTIFIER9{};
        snprintf(id->Description, sizeof id->Description, "%s", adapters[a].description.c_str());
        return D3D_OK;
    }
    std::vector<D3DDISPLAYMODE> modes(UINT a, D3DFORMAT f) {
        std::vector<D3DDISPLAYMODE> out;
        if (at(a))
            for (auto& m : adapters[a].modes)
                if (m.Format == f)
                    out.push_back(m);
        return out;
    }
    UINT GetAdapterModeCount(UINT a, D3DFORMAT f) override { return UINT(modes(a, f).size()); }
    HRESULT EnumAdapterModes(UINT a, D3DFORMAT f, UINT i, D3DDISPLAYMODE* m) override {
        auto list = modes(a, f);
        if (i >= list.size())
            return D3DERR_INVALIDCALL;
        *m = list[i];
        return D3D_OK;
    }
    HRESULT GetAdapterDisplayMode(UINT a, D3DDISPLAYMODE* m) override {
        if (!at(a))
            return D3DERR_INVALIDCALL;
        *m = adapters[a].desktop;
        return D3D_OK;
    }
    HRESULT CheckDeviceType(UINT a, D3DDEVTYPE t, D3DFORMAT, D3DFORMAT bb, BOOL) override {
        if (!at(a))
            return D3DERR_INVALIDCALL;
        const auto& set = t == D3DDEVTYPE_HAL ? adapters[a].hal_back_buffers : adapters[a].ref_back_buffers;
        return set.count(bb) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT CheckDeviceFormat(UINT a, D3DDEVTYPE, D3DFORMAT, DWORD usage, D3DRESOURCETYPE,
                              D3DFORMAT f) override {
        if (!at(a))
            return D3DERR_INVALIDCALL;
        const FakeAdapter& ad = adapters[a];
        const auto& set = (usage & D3DUSAGE_DEPTHSTENCIL)    ? ad.depth_formats
                          : (usage & D3DUSAGE_RENDERTARGET) ? ad.render_target_formats
                                                            : ad.texture_formats;
        return set.count(f) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT CheckDeviceMultiSampleType(UINT a, D3DDEVTYPE, D3DFORMAT, BOOL, D3DMULTISAMPLE_TYPE m,
                                       DWORD*) override {
        return at(a) && adapters[a].multisample_types.count(m) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT CheckDepthStencilMatch(UINT a, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT d) override {
        return at(a) && adapters[a].depth_formats.count(d) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT GetDeviceCaps(UINT a, D3DDEVTYPE t, D3DCAPS9* caps) override {
        if (!at(a))
            return D3DERR_INVALIDCALL;
        *caps = D3DCAPS9{};
        caps->DeviceType = t;
        if (t == D3DDEVTYPE_REF && adapters[a].ref_back_buffers.empty())
            return D3DERR_NOTAVAILABLE;
        caps->DevCaps = adapters[a].hal_dev_caps;
        caps->VertexProcessingCaps = 0x3F;
        caps->MaxActiveLights = 8;
        caps->MaxTextureBlendStages = adapters[a].max_texture_blend_stages;
        caps->MaxStreams = adapters[a].max_streams;
        caps->MaxTextureWidth = adapters[a].max_texture_width;
        caps->MaxTextureHeight = adapters[a].max_texture_height;
        caps->MaxTextureAspectRatio = adapters[a].max_texture_aspect_ratio;
        caps->TextureCaps = adapters[a].texture_caps;
        caps->VertexShaderVersion = adapters[a].vertex_shader_version;
        return D3D_OK;
    }
    HRESULT CreateDevice(UINT a, D3DDEVTYPE t, HWND, DWORD flags, D3DPRESENT_PARAMETERS* pp,
                         std::shared_ptr<dev::Device>* device) override {
        journal->push_back("CreateDevice(" + std::to_string(a) + "," + std::to_string(t) + "," +
                           std::to_string(flags) + ")");
        HRESULT r = FakeDevice::next(create_results);
        if (r < 0)
            return r;
        D3DCAPS9 caps;
        GetDeviceCaps(a, t, &caps);
        last_device = std::make_shared<FakeDevice>(journal, caps);
        *device = last_device;
        return D3D_OK;
    }
};

// Puts the software Direct3D back as the layer's system object, as a test that swapped in
// a fake must before it ends.
inline void use_software_direct3d() {
    set_direct3d_create([](UINT) -> std::shared_ptr<dev::Api> { return std::make_shared<soft::SoftApi>(); });
}

}  // namespace kolta::g::d3d::fake

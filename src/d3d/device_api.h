#pragma once
// The graphics device interface that the Direct3D layer drives: a small abstract mirror
// of the Direct3D 9 objects the layer uses (the system object, the device, textures,
// surfaces and vertex buffers), with the same methods, arguments and result codes.
//
// Ownership: objects are handed out as shared pointers; holding one is holding a
// reference. Setters that bind an object (SetTexture, SetStreamSource,
// SetRenderTarget) take a plain pointer and the device keeps its own reference while it
// is bound, as a Direct3D device does. Every method answers an HRESULT from d3d9_types.h;
// callers pass them to check_res.
//
// Threads: an Api and the devices it made are used from one thread at a time.
//
// Implementations: the software device (soft_device.h) and the scripted fakes of the
// tests. A hardware back end may follow behind the same interface.
#include <memory>
#include <vector>

#include "d3d/d3d9_types.h"

namespace kolta::g::d3d::dev {

class Surface : public std::enable_shared_from_this<Surface> {
public:
    virtual ~Surface() = default;
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    // rect null: the whole surface. pBits addresses the rectangle's first pixel.
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture() = default;
    virtual DWORD GetLevelCount() = 0;
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT GetSurfaceLevel(UINT level, std::shared_ptr<Surface>* surface) = 0;
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
    // Marks a region as changed for the next UpdateTexture (rect null: everything).
    virtual HRESULT AddDirtyRect(const RECT* rect) = 0;
};

class VertexBuffer : public std::enable_shared_from_this<VertexBuffer> {
public:
    virtual ~VertexBuffer() = default;
    // size 0 locks from offset to the end.
    virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};

// Shader objects are only ever passed through by this program (none is created here).
class VertexShader {
public:
    virtual ~VertexShader() = default;
};

class PixelShader {
public:
    virtual ~PixelShader() = default;
};

class Device {
public:
    virtual ~Device() = default;

    // Life and loss: D3D_OK, D3DERR_DEVICELOST (wait) or D3DERR_DEVICENOTRESET (Reset now).
    virtual HRESULT TestCooperativeLevel() = 0;
    // Fails with D3DERR_INVALIDCALL while default-pool resources are still alive.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual HRESULT Present(const RECT* source, const RECT* destination, HWND window_override,
                            const void* dirty_region) = 0;
    // Whether the back buffer holds anything other than what the last Present showed (what
    // was drawn is drawn first); a device that cannot tell answers true.
    virtual bool BackBufferChanged() { return true; }
    // A stamp of what the surface holds (what was drawn is drawn first): a new one whenever
    // its pixels change, the same while they do not. False where the device cannot tell.
    virtual bool SurfaceStamp(Surface* surface, std::uint64_t* stamp) { return false; }
    // A part of the target is to be drawn over what it shows, the rest left as it is:
    // whether the device can tell what such a part changed (it keeps the last whole frame
    // drawn into the target and the target is as that frame and the parts since left it);
    // when it can, fills waiting on the target are dropped (the next draws cover them).
    virtual bool ReadyForPart(Surface* target) { return false; }
    // The rectangles in which the last whole frame drawn into the target differed from the
    // one before it (none when the same); false where the device cannot tell. Draws nothing
    // that waits.
    virtual bool LastFrameChanges(Surface* target, std::vector<RECT>& rects) { return false; }
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
    virtual HRESULT GetSoftwareVertexProcessing() = 0;  // answers 0 or 1
    virtual HRESULT SetSoftwareVertexProcessing(BOOL software) = 0;

    // Resources.
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                  D3DFORMAT format, D3DPOOL pool,
                                  std::shared_ptr<Texture>* texture) = 0;
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       std::shared_ptr<VertexBuffer>* buffer) = 0;
    // System-memory texture into a default-pool texture of the same size and format.
    virtual HRESULT UpdateTexture(Texture* source, Texture* destination) = 0;
    virtual HRESULT UpdateSurface(Surface* source, const RECT* source_rect, Surface* destination,
                                  const POINT* destination_point) = 0;
    // Render target into a system-memory surface of the same size and format.
    virtual HRESULT GetRenderTargetData(Surface* render_target, Surface* destination) = 0;
    virtual HRESULT StretchRect(Surface* source, const RECT* source_rect, Surface* destination,
                                const RECT* destination_rect, D3DTEXTUREFILTERTYPE filter) = 0;
    virtual HRESULT SetPaletteEntries(UINT slot, const PALETTEENTRY* entries) = 0;
    virtual HRESULT SetCurrentTexturePalette(UINT slot) = 0;

    // Targets.
    virtual HRESULT SetRenderTarget(DWORD index, Surface* surface) = 0;
    virtual HRESULT GetRenderTarget(DWORD index, std::shared_ptr<Surface>* surface) = 0;
    virtual HRESULT SetDepthStencilSurface(Surface* surface) = 0;
    virtual HRESULT GetDepthStencilSurface(std::shared_ptr<Surface>* surface) = 0;
    virtual HRESULT GetBackBuffer(UINT swap_chain, UINT index, std::shared_ptr<Surface>* surface) = 0;

    // State.
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state,
                                         DWORD value) = 0;
    virtual HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT SetTexture(DWORD stage, Texture* texture) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT SetScissorRect(const RECT* rect) = 0;
    virtual HRESULT SetFVF(DWORD fvf) = 0;
    virtual HRESULT SetVertexShader(VertexShader* shader) = 0;
    virtual HRESULT SetPixelShader(PixelShader* shader) = 0;
    virtual HRESULT SetStreamSource(UINT stream, VertexBuffer* buffer, UINT offset,
                                    UINT stride) = 0;

    // Drawing.
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // rects null (count 0): the whole viewport.
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex,
                                  UINT primitive_count) = 0;
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitive_count,
                                    const void* vertices, UINT stride) = 0;
    // strips triangle strips of primitive_count triangles each, their vertices one strip after
    // the other: drawn as that many DrawPrimitiveUP calls would draw them (a device may take
    // them as one draw).
    virtual HRESULT DrawStripsUP(UINT strips, UINT primitive_count, const void* vertices, UINT stride) {
        const auto* bytes = static_cast<const unsigned char*>(vertices);
        const size_t step = size_t(primitive_count + 2) * stride;
        for (UINT i = 0; i < strips; ++i)
            if (const HRESULT r = DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, primitive_count, bytes + i * step, stride);
                FAILED(r))
                return r;
        return D3D_OK;
    }
};

class Api {
public:
    virtual ~Api() = default;

    virtual UINT GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags,
                                         D3DADAPTER_IDENTIFIER9* identifier) = 0;
    virtual UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) = 0;
    virtual HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode,
                                     D3DDISPLAYMODE* out) = 0;
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapter_format,
                                    D3DFORMAT back_buffer_format, BOOL windowed) = 0;
    virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapter_format,
                                      DWORD usage, D3DRESOURCETYPE resource_type,
                                      D3DFORMAT format) = 0;
    virtual HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT format,
                                               BOOL windowed, D3DMULTISAMPLE_TYPE multisample,
                                               DWORD* quality_levels) = 0;
    virtual HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type,
                                           D3DFORMAT adapter_format,
                                           D3DFORMAT render_target_format,
                                           D3DFORMAT depth_format) = 0;
    virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus_window,
                                 DWORD behaviour_flags, D3DPRESENT_PARAMETERS* parameters,
                                 std::shared_ptr<Device>* device) = 0;
};

}  // namespace kolta::g::d3d::dev

#pragma once
// The software implementation of the device interface: one adapter, one device kind
// (a HAL without hardware transform and lighting), drawing into memory with the
// Direct3D 9 pixel rules:
// - pixel (x, y) has its centre at the integer coordinates (x, y); vertex positions are
//   snapped to 1/256 pixel;
// - a pixel is covered when its centre lies inside the triangle, or on a top or left
//   edge (top-left rule), so triangles sharing an edge cover each pixel once;
// - texel (i, j) of a w x h texture has its centre at ((i + 0.5) / w, (j + 0.5) / h).
// It does exactly what the program asks of a device: the blend factors and operations
// (MAX and MIN included, separate alpha blending), the texture-stage operations
// SELECTARG1, SELECTARG2, MODULATE(2X, 4X) and ADD on two or more stages, alpha test,
// scissor, culling, wireframe, EXP fog, world-view-projection with the viewport,
// texture transforms, point and linear sampling with wrap, mirror and clamp, and the
// texture formats A8R8G8B8, X8R8G8B8, R5G6B5 and A4R4G4B4 (render targets A8R8G8B8 and
// X8R8G8B8). Lighting, depth buffers, mipmap selection and shaders are not emulated:
// the program draws with lighting and depth off, from level 0.
//
// Loss is simulated: simulate_loss() makes the device lost until
// simulate_restorable() lets Reset succeed; Reset fails while default-pool resources
// live, like a real device.
#include <functional>
#include <memory>
#include <vector>

#include "d3d/device_api.h"
#include "d3d/presenter.h"

namespace kolta::g::d3d::soft {

struct AdapterConfig {
    const char* description = "Verdane software rasterizer";
    const char* driver = "vdsoft";
    D3DDISPLAYMODE desktop{1024, 768, 60, D3DFMT_X8R8G8B8};
    // Display modes listed for X8R8G8B8 (and, when r5g6b5_modes is set, R5G6B5).
    std::vector<D3DDISPLAYMODE> modes;
    bool r5g6b5_modes = false;
    // Largest texture side and the reported texture caps.
    DWORD max_texture_size = 4096;
    DWORD texture_caps = D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_PERSPECTIVE;
};

// The configuration used by default: the desktop above and the common window sizes.
AdapterConfig default_adapter_config();

class SoftDevice;

class SoftApi : public dev::Api {
public:
    explicit SoftApi(AdapterConfig config = default_adapter_config());
    ~SoftApi() override;

    // The presenter given to devices created from now on (default: a null presenter).
    void set_presenter(std::shared_ptr<Presenter> presenter);
    // The device made by the last successful CreateDevice (tests reach it this way).
    std::shared_ptr<SoftDevice> last_device() const;

    UINT GetAdapterCount() override;
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags,
                                 D3DADAPTER_IDENTIFIER9* identifier) override;
    UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override;
    HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode,
                             D3DDISPLAYMODE* out) override;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapter_format,
                            D3DFORMAT back_buffer_format, BOOL windowed) override;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapter_format, DWORD usage,
                              D3DRESOURCETYPE resource_type, D3DFORMAT format) override;
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT format,
                                       BOOL windowed, D3DMULTISAMPLE_TYPE multisample,
                                       DWORD* quality_levels) override;
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapter_format,
                                   D3DFORMAT render_target_format,
                                   D3DFORMAT depth_format) override;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus_window, DWORD behaviour_flags,
                         D3DPRESENT_PARAMETERS* parameters,
                         std::shared_ptr<dev::Device>* device) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether the software device can make a texture of format (A8R8G8B8, X8R8G8B8,
// R5G6B5, A4R4G4B4), and a render target (A8R8G8B8, X8R8G8B8).
bool texture_format_supported(D3DFORMAT format);
bool render_target_format_supported(D3DFORMAT format);

class SoftDevice : public dev::Device {
public:
    struct Impl;

    SoftDevice(const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters,
               std::shared_ptr<Presenter> presenter);
    ~SoftDevice() override;

    // Loss simulation: lost (TestCooperativeLevel answers D3DERR_DEVICELOST, Present
    // fails, drawing does nothing) until simulate_restorable(), after which
    // TestCooperativeLevel answers D3DERR_DEVICENOTRESET and Reset may succeed.
    void simulate_loss();
    void simulate_restorable();
    // The next Reset answers this result (and changes nothing) instead of resetting.
    void fail_next_reset(HRESULT result);
    // Frames presented so far.
    int presented_frames() const;
    // Threads a frame's drawing or a large copy may be shared out over (at least 1;
    // default: the cores, at most 4). The picture does not depend on it.
    void set_worker_count(int count);
    int worker_count() const;
    // Frames covering fewer pixels are drawn on the calling thread (default: about half a
    // millisecond of drawing; tests lower it to share small frames out).
    void set_pool_min_pixels(int64_t pixels);
    int64_t pool_min_pixels() const;
    // Off: every primitive takes the general per-pixel path (for comparisons).
    void set_fast_paths(bool on);
    // Draws and clears are recorded and drawn together when their pixels are needed (the
    // end of the scene, a present, a lock, a copy); a frame equal to the last one drawn
    // into an untouched target is not drawn again. Frames drawn, and frames found unchanged.
    int frames_drawn() const;
    int frames_unchanged() const;
    // Frames drawn over more than one thread.
    int frames_shared() const;
    // A frame that begins by covering the whole target draws again only the rectangles in
    // which it differs from the last frame drawn into the unchanged target: the rows they
    // span in the last frame drawn, and all rows drawn so far.
    int64_t last_frame_rows() const;
    // The pixels in the rectangles the last frame drawn drew.
    int64_t last_frame_pixels() const;
    int64_t rows_drawn() const;
    // The horizontal bands the last frame drawn was shared out in (1: one thread drew it).
    int last_frame_bands() const;

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const RECT* source, const RECT* destination, HWND window_override,
                    const void* dirty_region) override;
    bool BackBufferChanged() override;
    bool SurfaceStamp(dev::Surface* surface, std::uint64_t* stamp) override;
    bool ReadyForPart(dev::Surface* target) override;
    bool LastFrameChanges(dev::Surface* target, std::vector<RECT>& rects) override;
    // Frames drawn as parts over a kept whole frame (for tests).
    int parts_drawn() const;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT GetSoftwareVertexProcessing() override;
    HRESULT SetSoftwareVertexProcessing(BOOL software) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool, std::shared_ptr<dev::Texture>* texture) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               std::shared_ptr<dev::VertexBuffer>* buffer) override;
    HRESULT UpdateTexture(dev::Texture* source, dev::Texture* destination) override;
    HRESULT UpdateSurface(dev::Surface* source, const RECT* source_rect, dev::Surface* destination,
                          const POINT* destination_point) override;
    HRESULT GetRenderTargetData(dev::Surface* render_target, dev::Surface* destination) override;
    HRESULT StretchRect(dev::Surface* source, const RECT* source_rect, dev::Surface* destination,
                        const RECT* destination_rect, D3DTEXTUREFILTERTYPE filter) override;
    HRESULT SetPaletteEntries(UINT slot, const PALETTEENTRY* entries) override;
    HRESULT SetCurrentTexturePalette(UINT slot) override;
    HRESULT SetRenderTarget(DWORD index, dev::Surface* surface) override;
    HRESULT GetRenderTarget(DWORD index, std::shared_ptr<dev::Surface>* surface) override;
    HRESULT SetDepthStencilSurface(dev::Surface* surface) override;
    HRESULT GetDepthStencilSurface(std::shared_ptr<dev::Surface>* surface) override;
    HRESULT GetBackBuffer(UINT swap_chain, UINT index,
                          std::shared_ptr<dev::Surface>* surface) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state,
                                 DWORD value) override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) override;
    HRESULT SetTexture(DWORD stage, dev::Texture* texture) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetScissorRect(const RECT* rect) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT SetVertexShader(dev::VertexShader* shader) override;
    HRESULT SetPixelShader(dev::PixelShader* shader) override;
    HRESULT SetStreamSource(UINT stream, dev::VertexBuffer* buffer, UINT offset,
                            UINT stride) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex,
                          UINT primitive_count) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitive_count, const void* vertices,
                            UINT stride) override;
    // The strips recorded as one draw.
    HRESULT DrawStripsUP(UINT strips, UINT primitive_count, const void* vertices, UINT stride) override;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::g::d3d::soft

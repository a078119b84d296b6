#include "d3d/soft_device.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "d3d/soft/soft_frame.h"
#include "d3d/soft/soft_raster.h"
#include "d3d/soft/soft_resources.h"
#include "d3d/soft/soft_workers.h"

namespace kolta::g::d3d::soft {

bool texture_format_supported(D3DFORMAT format) { return stored_pixel_size(format) != 0; }

bool render_target_format_supported(D3DFORMAT format) {
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}

AdapterConfig default_adapter_config() {
    AdapterConfig c;
    const UINT sizes[][2] = {{640, 480},  {800, 600},   {1024, 768},  {1280, 720},
                             {1280, 800}, {1280, 1024}, {1366, 768},  {1600, 900},
                             {1680, 1050}, {1920, 1080}};
    for (const auto& s : sizes)
        c.modes.push_back({s[0], s[1], 60, D3DFMT_X8R8G8B8});
    return c;
}

namespace {

D3DCAPS9 software_caps(const AdapterConfig& config, D3DDEVTYPE type) {
    D3DCAPS9 caps;
    caps.DeviceType = type;
    caps.DevCaps = 0;  // no hardware transform and lighting, no pure device
    caps.TextureCaps = config.texture_caps;
    caps.MaxTextureWidth = config.max_texture_size;
    caps.MaxTextureHeight = config.max_texture_size;
    caps.MaxTextureRepeat = 8192;
    caps.MaxTextureAspectRatio = 0;
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.MaxStreams = 16;
    caps.MaxStreamStride = 255;
    caps.VertexShaderVersion = D3DVS_VERSION(0, 0);
    caps.PixelShaderVersion = D3DPS_VERSION(0, 0);
    caps.NumSimultaneousRTs = 1;
    return caps;
}

}  // namespace

struct SoftApi::Impl {
    AdapterConfig config;
    std::shared_ptr<Presenter> presenter = std::make_shared<NullPresenter>();
    std::weak_ptr<SoftDevice> last;

    std::vector<D3DDISPLAYMODE> modes(D3DFORMAT format) const {
        std::vector<D3DDISPLAYMODE> out;
        if (format == D3DFMT_X8R8G8B8 || (format == D3DFMT_R5G6B5 && config.r5g6b5_modes)) {
            for (D3DDISPLAYMODE m : config.modes) {
                m.Format = format;
                out.push_back(m);
            }
        }
        return out;
    }
};

SoftApi::SoftApi(AdapterConfig config) : impl_(std::make_unique<Impl>()) {
    impl_->config = std::move(config);
}

SoftApi::~SoftApi() = default;

void SoftApi::set_presenter(std::shared_ptr<Presenter> presenter) {
    impl_->presenter = presenter ? std::move(presenter) : std::make_shared<NullPresenter>();
}

std::shared_ptr<SoftDevice> SoftApi::last_device() const { return impl_->last.lock(); }

UINT SoftApi::GetAdapterCount() { return 1; }

HRESULT SoftApi::GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER9* id) {
    if (adapter != 0 || !id)
        return D3DERR_INVALIDCALL;
    *id = D3DADAPTER_IDENTIFIER9{};
    std::snprintf(id->Description, sizeof id->Description, "%s", impl_->config.description);
    std::snprintf(id->Driver, sizeof id->Driver, "%s", impl_->config.driver);
    std::snprintf(id->DeviceName, sizeof id->DeviceName, "%s", "soft0");
    id->DriverVersion = 0x0001000000000001ll;
    return D3D_OK;
}

UINT SoftApi::GetAdapterModeCount(UINT adapter, D3DFORMAT format) {
    return adapter == 0 ? UINT(impl_->modes(format).size()) : 0;
}

HRESULT SoftApi::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* out) {
    if (adapter != 0 || !out)
        return D3DERR_INVALIDCALL;
    auto list = impl_->modes(format);
    if (mode >= list.size())
        return D3DERR_INVALIDCALL;
    *out = list[mode];
    return D3D_OK;
}

HRESULT SoftApi::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    if (adapter != 0 || !mode)
        return D3DERR_INVALIDCALL;
    *mode = impl_->config.desktop;
    return D3D_OK;
}

// The reference rasterizer is absent, as on most machines: only the HAL answers.
HRESULT SoftApi::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapter_format,
                                 D3DFORMAT back_buffer_format, BOOL) {
    if (adapter != 0 || type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    if (adapter_format != D3DFMT_X8R8G8B8 && adapter_format != D3DFMT_R5G6B5)
        return D3DERR_NOTAVAILABLE;
    if (back_buffer_format != D3DFMT_X8R8G8B8 && back_buffer_format != D3DFMT_A8R8G8B8)
        return D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT SoftApi::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT, DWORD usage,
                                   D3DRESOURCETYPE resource_type, D3DFORMAT format) {
    if (adapter != 0 || type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return D3DERR_NOTAVAILABLE;  // no depth buffers
    if (resource_type == D3DRTYPE_TEXTURE || resource_type == D3DRTYPE_SURFACE) {
        if (usage & D3DUSAGE_RENDERTARGET)
            return render_target_format_supported(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
        return texture_format_supported(format) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    if (resource_type == D3DRTYPE_VERTEXBUFFER && format == D3DFMT_VERTEXDATA)
        return D3D_OK;
    return D3DERR_NOTAVAILABLE;
}

HRESULT SoftApi::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT, BOOL,
                                            D3DMULTISAMPLE_TYPE multisample, DWORD* quality) {
    if (adapter != 0 || type != D3DDEVTYPE_HAL || multisample != D3DMULTISAMPLE_NONE)
        return D3DERR_NOTAVAILABLE;
    if (quality)
        *quality = 1;
    return D3D_OK;
}

HRESULT SoftApi::CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT) {
    return D3DERR_NOTAVAILABLE;
}

HRESULT SoftApi::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) {
    if (adapter != 0 || !caps)
        return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    *caps = software_caps(impl_->config, type);
    return D3D_OK;
}

HRESULT SoftApi::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND, DWORD flags,
                              D3DPRESENT_PARAMETERS* pp, std::shared_ptr<dev::Device>* device) {
    if (!device || !pp)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (adapter != 0 || type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    if (flags & (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING |
                 D3DCREATE_PUREDEVICE))
        return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS p = *pp;
    if (p.Windowed && p.BackBufferFormat == D3DFMT_UNKNOWN)
        p.BackBufferFormat = impl_->config.desktop.Format;
    if (p.Windowed && (p.BackBufferWidth == 0 || p.BackBufferHeight == 0)) {
        p.BackBufferWidth = impl_->config.desktop.Width;
        p.BackBufferHeight = impl_->config.desktop.Height;
    }
    if (!render_target_format_supported(p.BackBufferFormat) || p.BackBufferWidth == 0 ||
        p.BackBufferHeight == 0 || p.BackBufferWidth > 16384 || p.BackBufferHeight > 16384)
        return D3DERR_INVALIDCALL;
    if (p.EnableAutoDepthStencil || p.MultiSampleType != D3DMULTISAMPLE_NONE)
        return D3DERR_NOTAVAILABLE;
    auto made = std::make_shared<SoftDevice>(software_caps(impl_->config, type), p,
                                             impl_->presenter);
    impl_->last = made;
    *device = made;
    return D3D_OK;
}

enum class Loss { none, lost, not_reset };

struct SoftDevice::Impl {
    D3DCAPS9 caps;
    D3DPRESENT_PARAMETERS parameters;
    std::shared_ptr<Presenter> presenter;
    RasterState state;
    std::shared_ptr<SoftSurface> back_buffer;
    std::shared_ptr<SoftSurface> target;
    std::shared_ptr<SoftTexture> textures[8];
    struct Stream {
        std::shared_ptr<SoftVertexBuffer> buffer;
        UINT offset = 0, stride = 0;
    } streams[16];
    std::vector<std::weak_ptr<void>> default_pool;
    std::vector<std::array<PALETTEENTRY, 256>> palettes;
    UINT current_palette = 0;
    Loss loss = Loss::none;
    HRESULT next_reset_result = D3D_OK;
    bool in_scene = false;
    BOOL software_vp = 1;
    int frames = 0;
    uint64_t presented_generation = 0;  // the back buffer's at the last present
    FrameRecorder::Rects drawn_since_present;  // the present's, kept for its buffer
    // The last StretchRect, and the generations of its surfaces just after it.
    struct LastCopy {
        SoftSurface* source = nullptr;
        SoftSurface* destination = nullptr;
        RECT source_rect{}, destination_rect{};
        bool linear = false;
        uint64_t source_generation = 0, destination_generation = 0;
    } last_copy;
    // Last, so that it is gone (its frame drawn) before the surfaces it draws into.
    FrameRecorder recorder;

    void make_back_buffer() {
        back_buffer = std::make_shared<SoftSurface>(parameters.BackBufferWidth,
                                                    parameters.BackBufferHeight,
                                                    parameters.BackBufferFormat,
                                                    D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
        bind_target(back_buffer);
    }

    void bind_target(std::shared_ptr<SoftSurface> surface) {
        target = std::move(surface);
        state.changed();
        state.target = target.get();
        // Setting a render target resets the viewport and scissor rectangle to it.
        state.viewport = D3DVIEWPORT9{0, 0, DWORD(target->width()), DWORD(target->height()), 0.0f, 1.0f};
        state.scissor = RECT{0, 0, target->width(), target->height()};
    }

    void reset_state() {
        state.set_defaults(parameters.EnableAutoDepthStencil != 0);
        for (auto& t : textures)
            t.reset();
        for (auto& s : streams)
            s = Stream{};
    }

    bool lost() const { return loss != Loss::none; }
};

SoftDevice::SoftDevice(const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters,
                       std::shared_ptr<Presenter> presenter)
    : impl_(std::make_unique<Impl>()) {
    impl_->caps = caps;
    impl_->parameters = parameters;
    impl_->presenter = presenter ? std::move(presenter) : std::make_shared<NullPresenter>();
    impl_->state.workers = default_worker_count();
    impl_->reset_state();
    impl_->make_back_buffer();
}

SoftDevice::~SoftDevice() = default;

void SoftDevice::simulate_loss() { impl_->loss = Loss::lost; }

void SoftDevice::simulate_restorable() {
    if (impl_->loss == Loss::lost)
        impl_->loss = Loss::not_reset;
}

void SoftDevice::fail_next_reset(HRESULT result) { impl_->next_reset_result = result; }

int SoftDevice::presented_frames() const { return impl_->frames; }

void SoftDevice::set_worker_count(int count) {
    impl_->recorder.flush();
    impl_->state.workers = std::max(1, count);
}

int SoftDevice::worker_count() const { return impl_->state.workers; }

void SoftDevice::set_pool_min_pixels(int64_t pixels) {
    impl_->recorder.flush();
    impl_->state.pool_min_pixels = std::max<int64_t>(0, pixels);
}

void SoftDevice::set_fast_paths(bool on) {
    impl_->recorder.flush();
    impl_->state.fast_paths = on;
    impl_->state.changed();
}

int SoftDevice::frames_drawn() const { return impl_->recorder.frames_drawn(); }

int SoftDevice::frames_unchanged() const { return impl_->recorder.frames_unchanged(); }

int SoftDevice::frames_shared() const { return impl_->recorder.frames_shared(); }

bool SoftDevice::BackBufferChanged() {
    impl_->recorder.flush();
    return !impl_->back_buffer || impl_->back_buffer->generation() != impl_->presented_generation;
}

bool SoftDevice::SurfaceStamp(dev::Surface* surface, std::uint64_t* stamp) {
    SoftSurface* target = dynamic_cast<SoftSurface*>(surface);
    if (!target || !stamp) return false;
    // Only when the surface has draws waiting: a flush would cut a frame being recorded
    // into another target in two, and two halves are not compared with the last frame.
    if (impl_->recorder.has_waiting(target))
        impl_->recorder.flush();
    // A frame found the same as the last one drawn into the surface leaves its generation.
    *stamp = target->generation();
    return true;
}

bool SoftDevice::ReadyForPart(dev::Surface* surface) {
    SoftSurface* target = dynamic_cast<SoftSurface*>(surface);
    return target && impl_->recorder.ready_for_part(target);
}

bool SoftDevice::LastFrameChanges(dev::Surface* surface, std::vector<RECT>& rects) {
    const SoftSurface* target = dynamic_cast<SoftSurface*>(surface);
    // What waits is not flushed: the next frame's clear waits there after a present.
    return target && impl_->recorder.last_frame_changes(target, rects);
}

int SoftDevice::parts_drawn() const { return impl_->recorder.parts_drawn(); }

int64_t SoftDevice::last_frame_rows() const { return impl_->recorder.last_frame_rows(); }

int64_t SoftDevice::rows_drawn() const { return impl_->recorder.rows_drawn(); }

int64_t SoftDevice::last_frame_pixels() const { return impl_->recorder.last_frame_pixels(); }

int64_t SoftDevice::pool_min_pixels() const { return impl_->state.pool_min_pixels; }

int SoftDevice::last_frame_bands() const { return impl_->recorder.last_frame_bands(); }

HRESULT SoftDevice::TestCooperativeLevel() {
    switch (impl_->loss) {
    case Loss::lost:
        return D3DERR_DEVICELOST;
    case Loss::not_reset:
        return D3DERR_DEVICENOTRESET;
    default:
        return D3D_OK;
    }
}

HRESULT SoftDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
    if (!parameters)
        return D3DERR_INVALIDCALL;
    if (impl_->next_reset_result != D3D_OK) {
        HRESULT r = impl_->next_reset_result;
        impl_->next_reset_result = D3D_OK;
        return r;
    }
    if (impl_->loss == Loss::lost)
        return D3DERR_DEVICELOST;
    // Like a real device, a reset needs every default-pool resource released first.
    auto& pool = impl_->default_pool;
    pool.erase(std::remove_if(pool.begin(), pool.end(), [](auto& w) { return w.expired(); }),
               pool.end());
    if (!pool.empty())
        return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS p = *parameters;
    if (!render_target_format_supported(p.BackBufferFormat) || p.BackBufferWidth == 0 ||
        p.BackBufferHeight == 0 || p.BackBufferWidth > 16384 || p.BackBufferHeight > 16384)
        return D3DERR_INVALIDCALL;
    impl_->recorder.flush();
    impl_->recorder.forget_last_frame();
    impl_->parameters = p;
    impl_->loss = Loss::none;
    impl_->reset_state();
    impl_->make_back_buffer();
    impl_->in_scene = false;
    return D3D_OK;
}

HRESULT SoftDevice::Present(const RECT*, const RECT*, HWND, const void*) {
    if (impl_->lost())
        return D3DERR_DEVICELOST;
    if (impl_->in_scene)
        return D3DERR_INVALIDCALL;
    impl_->recorder.flush();
    SoftSurface& b = *impl_->back_buffer;
    // The device's first frame is new everywhere to its window: sent whole, not kept to
    // compare the next one with (a whole frame's copy the first frame waited for).
    const bool renewed = b.renewed() || impl_->frames == 0;
    const auto written = b.take_written_rows();
    const auto* pixels = reinterpret_cast<const uint32_t*>(b.row(0));
    auto& drawn = impl_->drawn_since_present;
    if (renewed)
        impl_->presenter->present_renewed(pixels, b.width(), b.height(), b.pitch());
    else if (impl_->recorder.rects_changed_since(&b, impl_->presented_generation, drawn) && !drawn.empty())
        // One frame drawn since the last present, and nothing else written.
        impl_->presenter->present_drawn(pixels, b.width(), b.height(), b.pitch(), written.first, written.second,
                                        drawn.data(), int(drawn.size()));
    else
        impl_->presenter->present_rows(pixels, b.width(), b.height(), b.pitch(), written.first, written.second);
    impl_->presented_generation = b.generation();
    ++impl_->frames;
    return D3D_OK;
}

HRESULT SoftDevice::GetDeviceCaps(D3DCAPS9* caps) {
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = impl_->caps;
    return D3D_OK;
}

HRESULT SoftDevice::GetSoftwareVertexProcessing() { return impl_->software_vp; }

HRESULT SoftDevice::SetSoftwareVertexProcessing(BOOL software) {
    impl_->software_vp = software ? 1 : 0;
    return D3D_OK;
}

HRESULT SoftDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                  D3DFORMAT format, D3DPOOL pool,
                                  std::shared_ptr<dev::Texture>* texture) {
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (width == 0 || height == 0 || width > impl_->caps.MaxTextureWidth ||
        height > impl_->caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return D3DERR_INVALIDCALL;
    if ((usage & D3DUSAGE_RENDERTARGET) &&
        (pool != D3DPOOL_DEFAULT || !render_target_format_supported(format)))
        return D3DERR_INVALIDCALL;
    if (!texture_format_supported(format))
        return D3DERR_INVALIDCALL;
    if (pool == D3DPOOL_MANAGED && (usage & D3DUSAGE_DYNAMIC))
        return D3DERR_INVALIDCALL;
    auto made = std::make_shared<SoftTexture>(width, height, levels, usage, format, pool);
    if (pool == D3DPOOL_DEFAULT)
        impl_->default_pool.push_back(made);
    *texture = made;
    return D3D_OK;
}

HRESULT SoftDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       std::shared_ptr<dev::VertexBuffer>* buffer) {
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0 || length > (1u << 28))
        return D3DERR_INVALIDCALL;
    auto made = std::make_shared<SoftVertexBuffer>(length, usage, fvf, pool);
    if (pool == D3DPOOL_DEFAULT)
        impl_->default_pool.push_back(made);
    *buffer = made;
    return D3D_OK;
}

namespace {

SoftTexture* soft(dev::Texture* t) { return dynamic_cast<SoftTexture*>(t); }
SoftSurface* soft(dev::Surface* s) { return dynamic_cast<SoftSurface*>(s); }

void copy_rect(SoftSurface& src, const RECT& r, SoftSurface& dst, int dx, int dy) {
    const int size = stored_pixel_size(src.format());
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(dst.row(dy + y - r.top) + dx * size, src.row(y) + r.left * size,
                    size_t(r.right - r.left) * size);
    dst.touch(dy, dy + (r.bottom - r.top));
}

bool same_shape(const SoftSurface& a, const SoftSurface& b) {
    return a.width() == b.width() && a.height() == b.height() && a.format() == b.format();
}

}  // namespace

HRESULT SoftDevice::UpdateTexture(dev::Texture* source, dev::Texture* destination) {
    impl_->recorder.flush();
    SoftTexture *s = soft(source), *d = soft(destination);
    if (!s || !d || s->pool() != D3DPOOL_SYSTEMMEM || d->pool() != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    if (s->GetLevelCount() < d->GetLevelCount() || !same_shape(s->level(0), d->level(0)))
        return D3DERR_INVALIDCALL;
    for (UINT i = 0; i < d->GetLevelCount(); ++i) {
        SoftSurface& from = s->level(i);
        copy_rect(from, RECT{0, 0, from.width(), from.height()}, d->level(i), 0, 0);
    }
    return D3D_OK;
}

HRESULT SoftDevice::UpdateSurface(dev::Surface* source, const RECT* source_rect,
                                  dev::Surface* destination, const POINT* point) {
    impl_->recorder.flush();
    SoftSurface *s = soft(source), *d = soft(destination);
    if (!s || !d || s->format() != d->format())
        return D3DERR_INVALIDCALL;
    RECT r = source_rect ? *source_rect : RECT{0, 0, s->width(), s->height()};
    POINT at = point ? *point : POINT{r.left, r.top};
    if (r.left < 0 || r.top < 0 || r.right > s->width() || r.bottom > s->height() ||
        r.left >= r.right || r.top >= r.bottom || at.x < 0 || at.y < 0 ||
        at.x + (r.right - r.left) > d->width() || at.y + (r.bottom - r.top) > d->height())
        return D3DERR_INVALIDCALL;
    copy_rect(*s, r, *d, at.x, at.y);
    return D3D_OK;
}

HRESULT SoftDevice::GetRenderTargetData(dev::Surface* render_target, dev::Surface* destination) {
    impl_->recorder.flush();
    SoftSurface *s = soft(render_target), *d = soft(destination);
    if (!s || !d || !same_shape(*s, *d))
        return D3DERR_INVALIDCALL;
    if (impl_->lost())
        return D3DERR_DEVICELOST;
    copy_rect(*s, RECT{0, 0, s->width(), s->height()}, *d, 0, 0);
    return D3D_OK;
}

HRESULT SoftDevice::StretchRect(dev::Surface* source, const RECT* source_rect,
                                dev::Surface* destination, const RECT* destination_rect,
                                D3DTEXTUREFILTERTYPE filter) {
    SoftSurface *s = soft(source), *d = soft(destination);
    if (!s || !d || s == d)
        return D3DERR_INVALIDCALL;
    RECT sr = source_rect ? *source_rect : RECT{0, 0, s->width(), s->height()};
    RECT dr = destination_rect ? *destination_rect : RECT{0, 0, d->width(), d->height()};
    if (sr.left < 0 || sr.top < 0 || sr.right > s->width() || sr.bottom > s->height() ||
        dr.left < 0 || dr.top < 0 || dr.right > d->width() || dr.bottom > d->height() ||
        sr.left >= sr.right || sr.top >= sr.bottom || dr.left >= dr.right || dr.top >= dr.bottom)
        return D3DERR_INVALIDCALL;
    // The copy writes every pixel of its destination rectangle: fills waiting there (the
    // frame end's clear of the back buffer) are never seen.
    impl_->recorder.drop_fills_covered(d, dr);
    impl_->recorder.flush();
    if (impl_->lost())
        return D3D_OK;
    // A copy made again of a source that did not change into a destination that did not
    // either is there already; after one frame drawn into the source, an unscaled copy
    // needs only the rows that frame drew.
    const bool linear = filter == D3DTEXF_LINEAR;
    Impl::LastCopy& last = impl_->last_copy;
    auto same_rect = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    const bool again = last.source == s && last.destination == d && same_rect(last.source_rect, sr) &&
                       same_rect(last.destination_rect, dr) && last.linear == linear &&
                       d->generation() == last.destination_generation;
    if (again && s->generation() == last.source_generation)
        return D3D_OK;
    FrameRecorder::Rects rects;
    if (again && sr.right - sr.left == dr.right - dr.left && sr.bottom - sr.top == dr.bottom - dr.top &&
        impl_->recorder.rects_changed_since(s, last.source_generation, rects)) {
        for (const RECT& r : rects) {
            const int32_t top = std::max(r.top, sr.top), bottom = std::min(r.bottom, sr.bottom);
            const int32_t left = std::max(r.left, sr.left), right = std::min(r.right, sr.right);
            if (top >= bottom || left >= right)
                continue;
            stretch_copy(*s, RECT{left, top, right, bottom}, *d,
                         RECT{dr.left + (left - sr.left), dr.top + (top - sr.top), dr.left + (right - sr.left),
                              dr.top + (bottom - sr.top)},
                         linear, impl_->state.workers);
        }
    } else {
        stretch_copy(*s, sr, *d, dr, linear, impl_->state.workers);
    }
    last = Impl::LastCopy{s, d, sr, dr, linear, s->generation(), d->generation()};
    return D3D_OK;
}

HRESULT SoftDevice::SetPaletteEntries(UINT slot, const PALETTEENTRY* entries) {
    if (!entries || slot >= 65536)
        return D3DERR_INVALIDCALL;
    if (slot >= impl_->palettes.size())
        impl_->palettes.resize(slot + 1);
    std::copy(entries, entries + 256, impl_->palettes[slot].begin());
    return D3D_OK;
}

HRESULT SoftDevice::SetCurrentTexturePalette(UINT slot) {
    if (slot >= impl_->palettes.size())
        return D3DERR_INVALIDCALL;
    impl_->current_palette = slot;
    return D3D_OK;
}

HRESULT SoftDevice::SetRenderTarget(DWORD index, dev::Surface* surface) {
    impl_->recorder.leave_target();
    if (index != 0)
        return D3DERR_INVALIDCALL;
    SoftSurface* s = soft(surface);
    if (!s || !(s->desc().Usage & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    impl_->bind_target(std::static_pointer_cast<SoftSurface>(s->shared_from_this()));
    return D3D_OK;
}

HRESULT SoftDevice::GetRenderTarget(DWORD index, std::shared_ptr<dev::Surface>* surface) {
    if (index != 0 || !surface)
        return D3DERR_INVALIDCALL;
    *surface = impl_->target;
    return D3D_OK;
}

HRESULT SoftDevice::SetDepthStencilSurface(dev::Surface* surface) {
    return surface ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT SoftDevice::GetDepthStencilSurface(std::shared_ptr<dev::Surface>* surface) {
    if (surface)
        *surface = nullptr;
    return D3DERR_NOTFOUND;
}

HRESULT SoftDevice::GetBackBuffer(UINT swap_chain, UINT index,
                                  std::shared_ptr<dev::Surface>* surface) {
    if (swap_chain != 0 || index != 0 || !surface)
        return D3DERR_INVALIDCALL;
    *surface = impl_->back_buffer;
    return D3D_OK;
}

HRESULT SoftDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (state >= 256)
        return D3DERR_INVALIDCALL;
    DWORD& now = impl_->state.render[state];
    if (now != value) {
        now = value;
        impl_->state.changed();
    }
    return D3D_OK;
}

HRESULT SoftDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state,
                                         DWORD value) {
    if (stage >= 8 || state >= 33)
        return D3DERR_INVALIDCALL;
    DWORD& now = impl_->state.stage[stage][state];
    if (now != value) {
        now = value;
        impl_->state.changed();
    }
    return D3D_OK;
}

HRESULT SoftDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) {
    if (sampler >= 8 || state >= 14)
        return D3DERR_INVALIDCALL;
    DWORD& now = impl_->state.sampler[sampler][state];
    if (now != value) {
        now = value;
        impl_->state.changed();
    }
    return D3D_OK;
}

HRESULT SoftDevice::SetTexture(DWORD stage, dev::Texture* texture) {
    if (stage >= 8)
        return D3DERR_INVALIDCALL;
    SoftTexture* t = texture ? soft(texture) : nullptr;
    if (texture && !t)
        return D3DERR_INVALIDCALL;
    impl_->textures[stage] =
        t ? std::static_pointer_cast<SoftTexture>(t->shared_from_this()) : nullptr;
    if (impl_->state.texture[stage] != t) {
        impl_->state.texture[stage] = t;
        impl_->state.changed();
    }
    return D3D_OK;
}

HRESULT SoftDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    if (!matrix)
        return D3DERR_INVALIDCALL;
    RasterState& s = impl_->state;
    if (state == D3DTS_WORLD)
        s.world = *matrix;
    else if (state == D3DTS_VIEW)
        s.view = *matrix;
    else if (state == D3DTS_PROJECTION)
        s.projection = *matrix;
    else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7)
        s.texture_transform[state - D3DTS_TEXTURE0] = *matrix;
    else
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT SoftDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    const SoftSurface& t = *impl_->target;
    if (uint64_t(viewport->X) + viewport->Width > uint64_t(t.width()) ||
        uint64_t(viewport->Y) + viewport->Height > uint64_t(t.height()))
        return D3DERR_INVALIDCALL;
    D3DVIEWPORT9& now = impl_->state.viewport;
    if (std::memcmp(&now, viewport, sizeof now) != 0) {
        now = *viewport;
        impl_->state.changed();
    }
    return D3D_OK;
}

HRESULT SoftDevice::GetViewport(D3DVIEWPORT9* viewport) {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = impl_->state.viewport;
    return D3D_OK;
}

HRESULT SoftDevice::SetScissorRect(const RECT* rect) {
    if (!rect)
        return D3DERR_INVALIDCALL;
    RECT& now = impl_->state.scissor;
    if (now.left != rect->left || now.top != rect->top || now.right != rect->right || now.bottom != rect->bottom) {
        now = *rect;
        impl_->state.changed();
    }
    return D3D_OK;
}

HRESULT SoftDevice::SetFVF(DWORD fvf) {
    impl_->state.fvf = fvf;
    return D3D_OK;
}

HRESULT SoftDevice::SetVertexShader(dev::VertexShader* shader) {
    return shader ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT SoftDevice::SetPixelShader(dev::PixelShader* shader) {
    return shader ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT SoftDevice::SetStreamSource(UINT stream, dev::VertexBuffer* buffer, UINT offset,
                                    UINT stride) {
    if (stream >= 16)
        return D3DERR_INVALIDCALL;
    auto* b = buffer ? dynamic_cast<SoftVertexBuffer*>(buffer) : nullptr;
    if (buffer && !b)
        return D3DERR_INVALIDCALL;
    impl_->streams[stream] = {
        b ? std::static_pointer_cast<SoftVertexBuffer>(b->shared_from_this()) : nullptr, offset,
        stride};
    return D3D_OK;
}

HRESULT SoftDevice::BeginScene() {
    if (impl_->in_scene)
        return D3DERR_INVALIDCALL;
    impl_->in_scene = true;
    return D3D_OK;
}

HRESULT SoftDevice::EndScene() {
    if (!impl_->in_scene)
        return D3DERR_INVALIDCALL;
    impl_->in_scene = false;
    impl_->recorder.flush();
    return D3D_OK;
}

HRESULT SoftDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float,
                          DWORD) {
    if (count != 0 && !rects)
        return D3DERR_INVALIDCALL;
    if (impl_->lost())
        return D3D_OK;
    if (flags & D3DCLEAR_TARGET)
        impl_->recorder.clear(impl_->state, count, rects, color);
    return D3D_OK;
}

HRESULT SoftDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex, UINT count) {
    const auto& s = impl_->streams[0];
    if (!s.buffer || s.stride == 0)
        return D3DERR_INVALIDCALL;
    if (impl_->lost())
        return D3D_OK;
    uint64_t first = uint64_t(s.offset) + uint64_t(start_vertex) * s.stride;
    if (first > s.buffer->size())
        return D3DERR_INVALIDCALL;
    UINT available = UINT((s.buffer->size() - first) / s.stride);
    impl_->recorder.draw(impl_->state, impl_->textures, type, count, s.buffer->data() + first, s.stride, available);
    return D3D_OK;
}

HRESULT SoftDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices,
                                    UINT stride) {
    if (!vertices || stride == 0)
        return D3DERR_INVALIDCALL;
    // Drawing from memory leaves stream 0 unbound, as on a real device.
    impl_->streams[0] = Impl::Stream{};
    if (impl_->lost())
        return D3D_OK;
    impl_->recorder.draw(impl_->state, impl_->textures, type, count, static_cast<const uint8_t*>(vertices), stride,
                         0xFFFFFFFFu);
    return D3D_OK;
}

HRESULT SoftDevice::DrawStripsUP(UINT strips, UINT count, const void* vertices, UINT stride) {
    if (!vertices || stride == 0)
        return D3DERR_INVALIDCALL;
    impl_->streams[0] = Impl::Stream{};
    if (impl_->lost())
        return D3D_OK;
    impl_->recorder.draw(impl_->state, impl_->textures, D3DPT_TRIANGLESTRIP, count,
                         static_cast<const uint8_t*>(vertices), stride, 0xFFFFFFFFu, strips);
    return D3D_OK;
}

}  // namespace kolta::g::d3d::soft

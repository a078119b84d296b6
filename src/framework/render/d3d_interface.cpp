#include "framework/render/d3d_interface.h"

#include <cstring>
#include <string>
#include <vector>

#include "d3d/batch_renderer.h"
#include "d3d/caps.h"
#include "d3d/device.h"
#include "d3d/device_mode.h"
#include "d3d/excd3d.h"
#include "d3d/soft_device.h"
#include "d3d/window_presenter.h"
#include "framework/render/d3d_image.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/render/d3d_states.h"
#include "framework/app_host.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/texture_data.h"
#include "kolta/exception.h"
#include "kolta/log_channels.h"
#include "platform/window_system.h"

namespace Fw {

using namespace kolta::g::d3d;
namespace st = d3d_states;

namespace {

TextureLimits g_texture_limits;
// The device layer's system object and capability database are process-wide: the
// first interface makes them, the last one frees them.
int g_live_interfaces = 0;
bool g_linear_filtering = false;
std::string g_last_error_text;
HRESULT g_last_error_code = D3D_OK;

bool is_pow2(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

DWORD float_bits(float f) {
    DWORD d;
    std::memcpy(&d, &f, 4);
    return d;
}

DWORD address_mode(bool wrap) { return wrap ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP; }

}  // namespace

TextureLimits& GetTextureLimits() { return g_texture_limits; }

D3DCOLOR ToD3DColor(const Color& c) {
    return (D3DCOLOR(c.mAlpha) << 24) | (D3DCOLOR(c.mRed) << 16) | (D3DCOLOR(c.mGreen) << 8) |
           D3DCOLOR(c.mBlue);
}

D3DInterface::D3DInterface(AppHost* host)
    : host_(host),
      device_(std::make_unique<Device>()),
      batch_renderer_(std::make_unique<BatchRenderer<_D3DTLVERTEX>>()) {
    device_->set_video_mem_handler([this] { ReleaseAllTextures(); });
    Graphics::SetScreenTest(
        [](const Image* image) { return dynamic_cast<const D3dScreenImage*>(image) != nullptr; });
    try {
        if (g_live_interfaces++ == 0 || !d3d_p()) kolta::g::d3d::init();
        direct3d_ = d3d_p();
    } catch (const kolta::Exception&) {
        // No system object or no adapter: CreateDevice then reports the failure.
        direct3d_ = nullptr;
    }
}

D3DInterface::~D3DInterface() {
    EndOpenScene();
    device_->free();
    if (--g_live_interfaces == 0) kolta::g::d3d::exit();
    direct3d_ = nullptr;
    batch_renderer_.reset();
    screen_image_.reset();
    cursor_drawer_.reset();
    device_.reset();
}

bool D3DInterface::HasDevice() const { return device_ && device_->device() != nullptr; }

bool D3DInterface::AttachWindow(platform::WindowHandle window, bool full_screen) {
    g_last_error_text.clear();
    window_ = window;
    if (host_) {
        // The window's client rectangle is the size the application gave it.
        client_width_ = host_->GetWindowWidth();
        client_height_ = host_->GetWindowHeight();
        logical_width_ = host_->GetWidth();
        logical_height_ = host_->GetHeight();
    }
    full_screen_ = full_screen ? 1 : 0;
    return CreateDevice();
}

void D3DInterface::ReleaseDevice() {
    EndOpenScene();
    device_->free();
}

void D3DInterface::EndOpenScene() {
    // The batch's vertex buffer lives in the device's video memory: it ends first.
    if (batch_renderer_ && batch_renderer_->active() && HasDevice()) batch_renderer_->end();
    scene_count_ = 0;
    in_scene_ = 0;
}

bool D3DInterface::CreateDevice() {
    if (!direct3d_) return false;

    UINT adapter = 0;
    bool perf_hud = false;
    for (UINT i = 0; i < direct3d_->GetAdapterCount(); ++i) {
        D3DADAPTER_IDENTIFIER9 identifier{};
        if (direct3d_->GetAdapterIdentifier(i, 0, &identifier) < 0) continue;
        identifier.Description[sizeof identifier.Description - 1] = 0;
        if (std::strstr(identifier.Description, "PerfHUD")) {
            adapter = i;
            perf_hud = true;
            break;
        }
    }

    DeviceModeRequest request;
    request.window = reinterpret_cast<HWND>(uintptr_t(window_));
    request.width = client_width_;
    request.height = client_height_;
    request.colour_class = 3;
    request.full_screen = full_screen_;
    request.device_type = perf_hud ? 4 : 0;
    request.depth_class = 0;
    DeviceMode mode;
    mode.create(request);
    mode.adapter = int32_t(adapter);
    if (perf_hud) mode.kind = REF;
    mode.multithreaded = 1;

    // The software device's finished frames go to the application's window.
    platform::WindowSystem* windows = host_ ? host_->GetWindowSystem() : nullptr;
    presenter_ = windows ? std::make_shared<WindowPresenter>(*windows, window_) : nullptr;
    // A device is only as good as its window: one that cannot show a frame is none.
    if (windows && !windows->present(window_, nullptr, 0, 0)) return false;
    if (auto* soft = dynamic_cast<soft::SoftApi*>(direct3d_)) soft->set_presenter(presenter_);
    device_->create(mode);

    D3DDISPLAYMODE display{};
    if (CheckDXError(direct3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &display), "") ||
        display.Format == D3DFMT_UNKNOWN)
        return false;
    refresh_rate_ = display.RefreshRate > 0 ? int(display.RefreshRate) : kDefaultRefreshRate;
    milliseconds_per_frame_ = 1000 / refresh_rate_;

    D3DCAPS9 caps{};
    if (CheckDXError(device_->device()->GetDeviceCaps(&caps), "")) return false;
    TextureLimits& limits = g_texture_limits;
    if (caps.MaxTextureWidth != 0) {
        limits.max_width = int(std::min<DWORD>(caps.MaxTextureWidth, 2048));
        limits.max_height = int(std::min<DWORD>(caps.MaxTextureHeight, 2048));
        limits.min_width = 2;
        limits.min_height = 2;
        limits.max_aspect_ratio = caps.MaxTextureAspectRatio == 0 ? 65536 : int(caps.MaxTextureAspectRatio);
        limits.pow2_required =
            (caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL)) != 0;
    } else {
        limits = TextureLimits{};
    }
    limits.usable_formats = TEXTURE_FORMAT_A8R8G8B8 | TEXTURE_FORMAT_A4R4G4B4 | TEXTURE_FORMAT_R5G6B5;

    ResetViewport();
    device_->clear(0, nullptr, D3DCLEAR_TARGET, 0, 0, 1.0f);

    screen_image_ = std::make_unique<D3dScreenImage>(this);
    screen_image_->Create(logical_width_, logical_height_);
    screen_rect_ = Rect{screen_image_->mLetterboxLeft, screen_image_->mLetterboxTop,
                        screen_image_->mLetterboxRight - screen_image_->mLetterboxLeft,
                        screen_image_->mLetterboxBottom - screen_image_->mLetterboxTop};
    return true;
}

void D3DInterface::ResetViewport() {
    // The client rectangle's corners in screen coordinates, subtracted: its size.
    viewport_ = Viewport{0, 0, client_width_, client_height_, 0.0f, 1.0f};
    if (!HasDevice()) return;
    D3DVIEWPORT9 vp;
    vp.X = DWORD(viewport_.x);
    vp.Y = DWORD(viewport_.y);
    vp.Width = DWORD(viewport_.width);
    vp.Height = DWORD(viewport_.height);
    vp.MinZ = viewport_.min_z;
    vp.MaxZ = viewport_.max_z;
    device_->set_viewport(vp);
}

bool D3DInterface::ApplyDrawState(Graphics* g) {
    if (host_ && host_->IsMinimised()) return false;
    // Nothing can be drawn before a device exists (or after it was freed).
    if (!HasDevice()) return false;
    Device* d = device_.get();

    st::render(d, D3DRS_CLIPPING, st::TRUE);

    if (g && g->mFogEnabled) {
        st::render(d, D3DRS_FOGENABLE, st::TRUE);
        st::render(d, D3DRS_FOGVERTEXMODE, D3DFOG_EXP);
        st::render(d, D3DRS_FOGTABLEMODE, D3DFOG_EXP);
        st::render(d, D3DRS_FOGCOLOR, ToD3DColor(g->mFogColor));
        st::render(d, D3DRS_FOGDENSITY, float_bits(g->mFogDensity));
        st::render(d, D3DRS_RANGEFOGENABLE, st::TRUE);
    } else {
        st::render(d, D3DRS_FOGENABLE, st::FALSE);
    }

    if (g && g->mMaskImage) {
        auto* mask = dynamic_cast<MemoryImage*>(g->mMaskImage);
        if (!mask || !EnsureImageTexture(mask)) return false;
        TextureData* data = mask->mTextureData;
        st::texture(d, 1, data && !data->pieces.empty() ? data->pieces[0].texture.get() : nullptr);
        st::stage(d, 1, D3DTSS_TEXCOORDINDEX, 1);
        st::stage(d, 1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        st::stage(d, 1, D3DTSS_COLORARG2, D3DTA_CURRENT);
        st::stage(d, 1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        st::stage(d, 1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
        st::stage(d, 1, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
        st::stage(d, 1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    } else {
        st::stage(d, 1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        st::stage(d, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        st::texture(d, 1, nullptr);
    }

    if (g) {
        st::stage(d, 0, D3DTSS_COLOROP, DWORD(g->mColorOp));
        st::stage(d, 0, D3DTSS_ALPHAOP, DWORD(g->mAlphaOp));
        st::render(d, D3DRS_SRCBLEND, DWORD(g->mSrcBlend));
        st::render(d, D3DRS_DESTBLEND, DWORD(g->mDestBlend));
        st::render(d, D3DRS_SCISSORTESTENABLE, st::TRUE);
        const Rect& clip = g->mClipRect;
        d->set_scissor_rect(RECT{clip.mX, clip.mY, clip.mX + clip.mWidth, clip.mY + clip.mHeight});
        st::render(d, D3DRS_CULLMODE, g->mTwoSided ? D3DCULL_NONE : D3DCULL_CCW);
        st::sampler(d, 0, D3DSAMP_ADDRESSU, address_mode(g->mWrapU));
        st::sampler(d, 0, D3DSAMP_ADDRESSV, address_mode(g->mWrapV));
        st::sampler(d, 1, D3DSAMP_ADDRESSU, address_mode(g->mMaskWrapU));
        st::sampler(d, 1, D3DSAMP_ADDRESSV, address_mode(g->mMaskWrapV));
        if (g->mAlphaTest) {
            st::render(d, D3DRS_ALPHATESTENABLE, st::TRUE);
            st::render(d, D3DRS_ALPHAREF, DWORD(g->mAlphaRef));
            st::render(d, D3DRS_ALPHAFUNC, DWORD(g->mAlphaFunc));
        } else {
            st::render(d, D3DRS_ALPHATESTENABLE, st::FALSE);
        }
    } else {
        st::render(d, D3DRS_CULLMODE, D3DCULL_NONE);
        st::stage(d, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        st::stage(d, 0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        st::render(d, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        st::render(d, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        st::render(d, D3DRS_ALPHATESTENABLE, st::FALSE);
        st::sampler(d, 0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        st::sampler(d, 0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        st::sampler(d, 1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        st::sampler(d, 1, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        st::render(d, D3DRS_SCISSORTESTENABLE, st::FALSE);
    }
    return true;
}

bool D3DInterface::PrepareDraw(Graphics* g) {
    if (!ApplyDrawState(g)) return false;
    if (in_scene_) return true;
    OpenScene();
    Device* d = device_.get();
    st::render(d, D3DRS_ALPHABLENDENABLE, st::TRUE);
    st::render(d, D3DRS_LIGHTING, st::FALSE);
    st::sampler(d, 0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    st::sampler(d, 0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    st::sampler(d, 0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
    st::stage(d, 0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    st::stage(d, 0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    st::stage(d, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    st::stage(d, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    st::stage(d, 0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    st::sampler(d, 0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    st::sampler(d, 0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    st::render(d, D3DRS_DITHERENABLE, st::TRUE);
    st::render(d, D3DRS_SPECULARENABLE, st::FALSE);
    st::render(d, D3DRS_ZWRITEENABLE, st::FALSE);
    st::render(d, D3DRS_ZENABLE, st::FALSE);
    st::render(d, D3DRS_FILLMODE, D3DFILL_SOLID);
    // Fully transparent pixels are never written.
    st::render(d, D3DRS_ALPHATESTENABLE, st::TRUE);
    st::render(d, D3DRS_ALPHAREF, 0);
    st::render(d, D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    if (g) {
        g->mViewport[0] = 0;
        g->mViewport[1] = 0;
        g->mViewport[2] = float(logical_width_);
        g->mViewport[3] = float(logical_height_);
    }
    in_scene_ = 1;
    g_linear_filtering = false;
    return true;
}

void D3DInterface::ApplyBlendForDraw(int32_t draw_mode, const Color& color, Image* image,
                                     Graphics* g) {
    if (!HasDevice()) return;
    Device* d = device_.get();
    switch (draw_mode) {
        case 0:
            if (g) {
                st::render(d, D3DRS_SRCBLEND, DWORD(g->mSrcBlend));
                st::render(d, D3DRS_DESTBLEND, DWORD(g->mDestBlend));
            } else {
                st::render(d, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
                st::render(d, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            }
            break;
        case 1:
            st::render(d, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            st::render(d, D3DRS_DESTBLEND, D3DBLEND_ONE);
            break;
        case 2:
            st::render(d, D3DRS_SRCBLEND, D3DBLEND_ZERO);
            st::render(d, D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
            break;
        default:
            break;
    }
    if (!image) return;
    // Wrapping is only ever used on power-of-two images.
    if (is_pow2(image->GetWidth()) && is_pow2(image->GetHeight())) {
        const bool wrap_u = g && g->mWrapU, wrap_v = g && g->mWrapV;
        const bool mask_u = g && g->mMaskWrapU, mask_v = g && g->mMaskWrapV;
        st::sampler(d, 0, D3DSAMP_ADDRESSU, address_mode(wrap_u));
        st::sampler(d, 0, D3DSAMP_ADDRESSV, address_mode(wrap_v));
        st::sampler(d, 1, D3DSAMP_ADDRESSU, address_mode(mask_u));
        st::sampler(d, 1, D3DSAMP_ADDRESSV, address_mode(mask_v));
    } else {
        st::sampler(d, 0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        st::sampler(d, 0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        st::sampler(d, 1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        st::sampler(d, 1, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    }
}

void D3DInterface::set_linear_filtering(Device* device, bool on) {
    if (g_linear_filtering == on || !device) return;
    const DWORD filter = on ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    st::sampler(device, 0, D3DSAMP_MINFILTER, filter);
    st::sampler(device, 0, D3DSAMP_MAGFILTER, filter);
    st::sampler(device, 0, D3DSAMP_MIPFILTER, filter);
    g_linear_filtering = on;
}

bool D3DInterface::linear_filtering() { return g_linear_filtering; }

D3DInterface::SavedRenderState::SavedRenderState(Device* device, D3DRENDERSTATETYPE state)
    : device_(device), state_(state), value_(device ? device->render_state(state) : 0) {}

D3DInterface::SavedRenderState::~SavedRenderState() {
    if (device_ && device_->device()) st::render(device_, state_, value_);
}

bool D3DInterface::CheckDXError(HRESULT result, const char* message) {
    if (result >= 0) return false;
    std::string text = std::string(message ? message : "") + ": " + result_name(result);
    g_last_error_text = text;
    g_last_error_code = result;
    if (host_) host_->RegistryWriteString("Zido3V\\RuntimeError", text);
    kolta::channels::error().stream_named("CheckDXError") << text << '\n';
    return true;
}

const std::string& D3DInterface::LastErrorText() { return g_last_error_text; }
HRESULT D3DInterface::LastErrorCode() { return g_last_error_code; }

void D3DInterface::ClearLastErrorText() { g_last_error_text.clear(); }

void D3DInterface::AddRenderTarget(RTImage* image) { render_targets_.insert(image); }
void D3DInterface::RemoveRenderTarget(RTImage* image) { render_targets_.erase(image); }

void D3DInterface::ReleaseAllTextures() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    for (MemoryImage* image : textured_images_) FreeTextureData(*image);
    textured_images_.clear();
    // cleanup may leave the set: walk a copy.
    std::set<RTImage*> targets;
    targets.swap(render_targets_);
    for (RTImage* image : targets) {
        FreeTextureData(*image);
        image->cleanup();
    }
    render_targets_.clear();
    if (screen_image_) screen_image_->release_surfaces();
}

}  // namespace Fw

#include "framework/render/d3d_image.h"

#include <algorithm>
#include <cstring>

#include "d3d/device.h"
#include "d3d/excd3d.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_states.h"
#include "framework/app_host.h"
#include "framework/images/graphics.h"
#include "framework/render/texture_data.h"
#include "kolta/profiler.h"

namespace Fw {

using namespace kolta::g::d3d;
namespace st = d3d_states;

namespace {

D3DVIEWPORT9 to_d3d(int x, int y, int w, int h, float min_z, float max_z) {
    D3DVIEWPORT9 vp;
    vp.X = DWORD(x);
    vp.Y = DWORD(y);
    vp.Width = DWORD(w);
    vp.Height = DWORD(h);
    vp.MinZ = min_z;
    vp.MaxZ = max_z;
    return vp;
}

D3DInterface* app_interface() {
    AppHost* host = GetAppHost();
    return host ? host->GetD3DInterface() : nullptr;
}

}  // namespace

D3DImage::D3DImage(MemoryImageList* app, D3DInterface* d3d) : D3dDrawnImage<MemoryImage>(d3d, app) {}

void D3DImage::OnDisplayChanged() { mD3D = app_interface(); }

RTImage::RTImage() : RTImage(app_interface()) {}

RTImage::RTImage(D3DInterface* d3d) : D3DImage(GetMemoryImageList(), d3d) { SetPremultiplied(true); }

RTImage::~RTImage() {
    ReleaseResources();
    if (mD3D) mD3D->RemoveRenderTarget(this);
    // The single piece made from the target is this image's own business.
    FreeTextureData(*this);
}

void RTImage::ReleaseResources() {
    if (mSystemSurface && mSystemSurfaceLocked) {
        const HRESULT result = mSystemSurface->UnlockRect();
        mSystemSurfaceLocked = false;
        if (mD3D) mD3D->CheckDXError(result, "");
    }
    mSurface.reset();
    mSavedTarget.reset();
    mSystemSurface.reset();
    mSystemCopy.reset();
    mTexture.reset();
    mDrawDepth = 0;
}

void RTImage::cleanup() {
    kolta::ProfileBlock block("RTImage:cleanup");
    ReleaseResources();
}

bool RTImage::HasDeviceNow() const { return mD3D && mD3D->HasDevice(); }

void RTImage::Create(int32_t width, int32_t height) {
    kolta::ProfileBlock block("RTImage:Create");
    mWidth = width;
    mHeight = height;
    if (HasDeviceNow() && width > 0 && height > 0) {
        // A new target: the piece made from the old one must not be drawn again.
        FreeTextureData(*this);
        mTexture = mD3D->GetDevice()->create_direct3d_texture(
            UINT(width), UINT(height), D3DFMT_A8R8G8B8, 1, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
        mViewport = {0, 0, width, height, 0.0f, 1.0f};
    }
    MemoryImage::Create(width, height);
    if (mTexture && mD3D) mD3D->AddRenderTarget(this);
    MemoryImage::GetBits();
}

bool RTImage::has_texture() { return mTexture != nullptr; }

void* RTImage::get_texture() { return mTexture.get(); }

void RTImage::set_viewport(int x, int y, int width, int height, float min_z, float max_z) {
    if (!HasDeviceNow() || !mTexture) return;
    mViewport = {x, y, width, height, min_z, max_z};
    mD3D->GetDevice()->set_viewport(to_d3d(x, y, width, height, min_z, max_z));
}

bool RTImage::ContentStamp(std::uint64_t* stamp) {
    if (!stamp || !HasDeviceNow() || !mTexture) return false;
    std::shared_ptr<kolta::g::d3d::dev::Surface> surface;
    if (FAILED(mTexture->GetSurfaceLevel(0, &surface)) || !surface) return false;
    return mD3D->GetDevice()->device()->SurfaceStamp(surface.get(), stamp);
}

void RTImage::begin_draw() {
    kolta::ProfileBlock block("RTImage:begin_draw");
    if (!HasDeviceNow()) return;
    if (!mTexture) Create(mWidth, mHeight);
    if (!mTexture) return;
    // A context opened inside another on the same target draws into the open target.
    if (mDrawDepth++ > 0) return;
    Device* device = mD3D->GetDevice();
    check_res(mTexture->GetSurfaceLevel(0, &mSurface));
    device->get_viewport(mSavedViewport);
    mSavedTarget = device->render_target(0);
    device->set_render_target(mSurface.get(), nullptr);
    device->set_viewport(to_d3d(mViewport.x, mViewport.y, mViewport.width, mViewport.height,
                                mViewport.min_z, mViewport.max_z));
    mD3D->ApplyDrawState(GetDrawingContext());
    mD3D->OpenScene();
    // Every drawing context opened on a render target starts from an empty picture.
    device->clear(0, nullptr, D3DCLEAR_TARGET, 0, 0, 1.0f);
    mSavedSeparateAlpha = device->render_state(D3DRS_SEPARATEALPHABLENDENABLE);
    mSavedBlendOpAlpha = device->render_state(D3DRS_BLENDOPALPHA);
    mSavedBlendOp = device->render_state(D3DRS_BLENDOP);
    // Colours blend with the draw's factors; the target keeps the larger alpha.
    st::render(device, D3DRS_SEPARATEALPHABLENDENABLE, st::TRUE);
    st::render(device, D3DRS_BLENDOPALPHA, D3DBLENDOP_MAX);
    st::render(device, D3DRS_BLENDOP, D3DBLENDOP_ADD);
}

void RTImage::end_draw() {
    kolta::ProfileBlock block("RTImage:end_draw");
    if (!HasDeviceNow() || mDrawDepth == 0 || --mDrawDepth > 0) return;
    Device* device = mD3D->GetDevice();
    st::render(device, D3DRS_SEPARATEALPHABLENDENABLE, mSavedSeparateAlpha);
    st::render(device, D3DRS_BLENDOPALPHA, mSavedBlendOpAlpha);
    st::render(device, D3DRS_BLENDOP, mSavedBlendOp);
    mD3D->CloseScene();
    device->set_render_target(mSavedTarget.get(), nullptr);
    device->set_viewport(mSavedViewport);
    mSurface.reset();
    mSavedTarget.reset();
    OnBitsChanged();
}

void RTImage::do_lock(Lock& lock, const Rect& rect, int32_t mode) {
    kolta::ProfileBlock block("RTImage:do_lock");
    // Without a target the memory bits are all there is.
    if (!HasDeviceNow() || !mTexture) {
        MemoryImage::do_lock(lock, rect, mode);
        return;
    }
    Device* device = mD3D->GetDevice();
    if (!mSystemCopy)
        mSystemCopy = device->create_direct3d_texture(UINT(mWidth), UINT(mHeight), D3DFMT_A8R8G8B8, 1,
                                                      0, D3DPOOL_SYSTEMMEM);
    std::shared_ptr<dev::Surface> target;
    check_res(mTexture->GetSurfaceLevel(0, &target));
    check_res(mSystemCopy->GetSurfaceLevel(0, &mSystemSurface));
    {
        kolta::ProfileBlock copy("RTImage:do_lock:CopyRects");
        check_res(device->device()->GetRenderTargetData(target.get(), mSystemSurface.get()));
    }
    // Writes through the lock go back to the target when it ends.
    mLockWrites = mode != 1;
    mLockRect = rect;
    {
        kolta::ProfileBlock lock_rect("RTImage:do_lock:LockRect");
        RECT r{rect.mX, rect.mY, rect.mX + rect.mWidth, rect.mY + rect.mHeight};
        D3DLOCKED_RECT locked;
        check_res(mSystemSurface->LockRect(&locked, &r, mLockWrites ? 0 : D3DLOCK_READONLY));
        mSystemSurfaceLocked = true;
        lock.Set(rect, static_cast<uint32_t*>(locked.pBits), locked.Pitch);
    }
    target.reset();
    mSystemCopy.reset();
}

void RTImage::do_unlock(Lock& lock) {
    if (!mSystemSurface) {
        MemoryImage::do_unlock(lock);
        return;
    }
    if (mSystemSurfaceLocked) {
        const HRESULT result = mSystemSurface->UnlockRect();
        mSystemSurfaceLocked = false;
        if (mD3D) mD3D->CheckDXError(result, "");
    }
    if (mLockWrites && mTexture && HasDeviceNow() && mLockRect.mWidth > 0 && mLockRect.mHeight > 0) {
        std::shared_ptr<dev::Surface> target;
        check_res(mTexture->GetSurfaceLevel(0, &target));
        RECT r{mLockRect.mX, mLockRect.mY, mLockRect.mX + mLockRect.mWidth,
               mLockRect.mY + mLockRect.mHeight};
        POINT at{mLockRect.mX, mLockRect.mY};
        check_res(mD3D->GetDevice()->device()->UpdateSurface(mSystemSurface.get(), &r, target.get(), &at));
        OnBitsChanged();
    }
    mLockWrites = false;
    mSystemSurface.reset();
}

Color RTImage::do_get_pixel(int32_t x, int32_t y) { return Image::do_get_pixel(x, y); }

uint32_t* RTImage::GetBits() {
    kolta::ProfileBlock block("RTImage:GetBits");
    if (!HasDeviceNow() || !mTexture) return MemoryImage::GetBits();
    uint32_t* bits = MemoryImage::GetBits();
    {
        Lock lock(this, Rect{0, 0, mWidth, mHeight}, 1);
        for (int32_t row = 0; row < mHeight && lock.mBits; ++row)
            std::memcpy(bits + size_t(row) * size_t(mWidth),
                        reinterpret_cast<const uint8_t*>(lock.mBits) + size_t(row) * size_t(lock.mPitch),
                        size_t(mWidth) * 4);
    }
    return bits;
}

}  // namespace Fw

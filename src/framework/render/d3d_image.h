#pragma once
// Memory images whose drawing goes to the Direct3D interface. A render-target image
// owns a texture: a drawing context opened on it binds the texture as the render
// target and clears it, everything drawn lands in the texture, and the pixels can be
// read back into the memory bits. Its colours are premultiplied by alpha.
//
// Threads: main thread only.
#include <memory>

#include "d3d/d3d9_types.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_drawn_image.h"

namespace kolta::g::d3d::dev {
class Texture;
class Surface;
}  // namespace kolta::g::d3d::dev

namespace Fw {

extern template class D3dDrawnImage<MemoryImage>;

class D3DImage : public D3dDrawnImage<MemoryImage> {
public:
    D3DImage(MemoryImageList* app, D3DInterface* d3d);

    void OnDisplayChanged() override;

    D3DInterface* GetD3D() const { return mD3D; }
};

class RTImage : public D3DImage {
public:
    // On the application's Direct3D interface.
    RTImage();
    explicit RTImage(D3DInterface* d3d);
    ~RTImage() override;

    void do_lock(Lock& lock, const Rect& rect, int32_t mode) override;
    void do_unlock(Lock& lock) override;
    Color do_get_pixel(int32_t x, int32_t y) override;
    void Create(int32_t width, int32_t height) override;
    bool has_texture() override;
    void begin_draw() override;
    void end_draw() override;
    void* get_texture() override;
    uint32_t* GetBits() override;
    // Gives back every Direct3D resource (device loss); the size and bits stay.
    virtual void cleanup();

    void set_viewport(int x, int y, int width, int height, float min_z, float max_z);
    // A stamp of the target's pixels on the device, the same while they stay as they are;
    // false without a target or where the device cannot tell.
    bool ContentStamp(std::uint64_t* stamp);
    std::shared_ptr<kolta::g::d3d::dev::Texture> GetTextureRef() const { return mTexture; }

private:
    void ReleaseResources();
    bool HasDeviceNow() const;

    std::shared_ptr<kolta::g::d3d::dev::Texture> mTexture;
    std::shared_ptr<kolta::g::d3d::dev::Texture> mSystemCopy;
    struct {
        int x = 0, y = 0, width = 0, height = 0;
        float min_z = 0.0f, max_z = 1.0f;
    } mViewport;
    kolta::g::d3d::D3DVIEWPORT9 mSavedViewport;
    std::shared_ptr<kolta::g::d3d::dev::Surface> mSavedTarget;
    std::shared_ptr<kolta::g::d3d::dev::Surface> mSurface;
    std::shared_ptr<kolta::g::d3d::dev::Surface> mSystemSurface;
    bool mSystemSurfaceLocked = false;
    int mDrawDepth = 0;
    bool mLockWrites = false;
    Rect mLockRect;
    kolta::g::d3d::DWORD mSavedSeparateAlpha = 0;
    kolta::g::d3d::DWORD mSavedBlendOpAlpha = 0;
    kolta::g::d3d::DWORD mSavedBlendOp = 0;
};

}  // namespace Fw

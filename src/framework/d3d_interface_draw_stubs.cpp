// Stand-ins for the scene, primitive, screen-image and frame-end operations until the
// drawing files land: scenes open and close, primitives draw nothing, a frame end
// closes the scene and presents.
#include "d3d/batch_renderer.h"
#include "d3d/device.h"
#include "framework/d3d_interface.h"
#include "framework/d3d_screen_image.h"
#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/texture_data.h"

namespace Fw {

using namespace kolta::g::d3d;

void D3DInterface::OpenScene() {
    if (scene_count_ == 0 && HasDevice()) {
        device_->begin_scene();
        batch_renderer_->begin(device_.get(), 2);
    }
    ++scene_count_;
}

void D3DInterface::CloseScene() {
    if (--scene_count_ == 0 && HasDevice()) {
        batch_renderer_->end();
        device_->end_scene();
    }
}

void D3DInterface::DrawSolidLine(double, double, double, double, const Color&, int32_t, Graphics*) {}
void D3DInterface::FillSolidRect(const Rect&, const Color&, int32_t, Graphics*) {}
void D3DInterface::FillSolidPolygon(const Point*, int32_t, const Rect*, const Color&, int32_t, int32_t,
                                    int32_t, Graphics*) {}
void D3DInterface::DrawTexturedRect(Image*, float, float, const Rect&, const Color&, int32_t, Graphics*,
                                    bool) {}
void D3DInterface::DrawTexturedMatrix(Image*, const Rect*, const Color&, int32_t, const Rect&,
                                      const float*, bool, Graphics*, float, float, bool) {}
void D3DInterface::DrawTexturedMirrored(Image*, float, float, const Rect&, const Color&, int32_t,
                                        Graphics*, bool) {}
void D3DInterface::DrawTexturedClipped(Image*, float, float, const Rect&, const Rect&, const Color&,
                                       int32_t, Graphics*) {}
void D3DInterface::DrawTexturedStretched(Image*, const Rect&, const Rect&, const Rect&, const Color&,
                                         int32_t, bool, Graphics*, bool) {}
void D3DInterface::DrawTexturedRotated(Image*, float, float, const Rect&, const Color&, int32_t, double,
                                       float, float, const Rect&, Graphics*) {}
void D3DInterface::DrawTexturedTriangles(const TriVertex (*)[3], int32_t, const Color&, int32_t, Image*,
                                         Graphics*, float, float, bool, float, float, float, float,
                                         float, float, float, float) {}
void D3DInterface::DrawTexturedTriangles3D(const TriVertex* const*, int32_t, const Color&, int32_t,
                                           Image*, Graphics*, float, float, bool, float, float, float,
                                           float, float, float, float, float) {}

bool D3DInterface::FinishFrame() {
    if (in_scene_) {
        CloseScene();
        in_scene_ = 0;
        ClearLastErrorText();
    }
    if (HasDevice()) device_->present();
    return true;
}

bool D3DInterface::PresentWithCursor() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return FinishFrame();
}

bool D3DInterface::SetCursorDrawer(std::shared_ptr<BaseCursorDrawer> drawer) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (drawer == cursor_drawer_) return false;
    cursor_drawer_ = std::move(drawer);
    return true;
}

bool D3DInterface::SetCursorImage(std::shared_ptr<Image> image) {
    if (!image) SetCursorDrawer(nullptr);
    return SetCursorDrawer(std::make_shared<CursorImageDrawer>(std::move(image)));
}

D3dScreenImage::D3dScreenImage(D3DInterface* d3d) : mD3D(d3d) {}
D3dScreenImage::~D3dScreenImage() = default;

void D3dScreenImage::Create(int32_t width, int32_t height) {
    mWidth = width;
    mHeight = height;
    mClientWidth = mD3D ? mD3D->GetClientWidth() : width;
    mClientHeight = mD3D ? mD3D->GetClientHeight() : height;
    mLetterboxLeft = 0;
    mLetterboxTop = 0;
    mLetterboxRight = mClientWidth;
    mLetterboxBottom = mClientHeight;
}

void D3dScreenImage::begin_draw() {}
void D3dScreenImage::end_draw() {}
void D3dScreenImage::create_target() {}
void D3dScreenImage::copy_to_back_buffer() {}
void D3dScreenImage::release_surfaces() {}

void CursorImageDrawer::draw(Graphics* g, int x, int y) {
    if (image_) g->DrawImage(image_.get(), x - image_->GetWidth() / 2, y - image_->GetHeight() / 2);
}

void TextureData::draw(Device*, float, float, const Rect&, const Color&, Graphics*) {}
void TextureData::draw_matrix(Device*, const float*, const Rect&, const Color&, Graphics*, const Rect*,
                              float, float, bool) {}
void TextureData::draw_triangles(D3DInterface*, const TriVertex (*)[3], int32_t, const Color&, Graphics*,
                                 float, float, float, float, float, float, float, float, float, float) {}
void TextureData::draw_triangles_3d(D3DInterface*, const TriVertex* const*, int32_t, const Color&,
                                    Graphics*, float, float, float, float, float, float, float, float,
                                    float, float) {}

}  // namespace Fw
